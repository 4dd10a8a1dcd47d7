/*
 * Converts the 16-byte frame header to and from bytes at fixed offsets: one-byte designator,
 * sequence, ids, type and part fields, four-byte addresses and a two-byte length, all
 * little-endian. copyWith derives each part's header from one template header.
 */
#include "message_header.h"

#include "errors.h"

namespace vantor {

namespace {

quint32 readLe(const QByteArray &bytes, int offset, int width)
{
    quint32 value = 0;
    // Byte i fills bits 8i to 8i+7, so the bytes 0x34, 0x12 read with width 2 give 0x1234; the
    // quint8 cast keeps a byte such as 0xFF from sign-extending into the upper bits.
    for (int i = 0; i < width; ++i)
        value |= quint32(quint8(bytes[offset + i])) << (8 * i);
    return value;
}

void writeLe(QByteArray &bytes, int offset, int width, qint64 value)
{
    for (int i = 0; i < width; ++i)
        bytes[offset + i] = char(quint8((quint64(value) >> (8 * i)) & 0xFF));
}

} // namespace

MessageHeader MessageHeader::fromBytes(const QByteArray &bytes)
{
    // Only a minimum length is checked, and bytes after the sixteenth are ignored, so a whole
    // packet with its body can be passed.
    if (bytes.size() < size) {
        throw ArgumentError(QStringLiteral("Invalid header length: %1, expected %2").arg(bytes.size()).arg(size));
    }
    MessageHeader h;
    h.designator = readLe(bytes, 0, 1);
    h.sequenceNumber = readLe(bytes, 1, 1);
    h.sourceId = readLe(bytes, 2, 1);
    h.sourceAddress = readLe(bytes, 3, 4);
    h.targetId = readLe(bytes, 7, 1);
    h.targetAddress = readLe(bytes, 8, 4);
    h.messageType = readLe(bytes, 12, 1);
    h.messageLength = readLe(bytes, 13, 2);
    h.messagePart = readLe(bytes, 15, 1);
    return h;
}

QByteArray MessageHeader::toBytes() const
{
    QByteArray bytes(size, '\0');
    writeLe(bytes, 0, 1, designator);
    writeLe(bytes, 1, 1, sequenceNumber);
    writeLe(bytes, 2, 1, sourceId);
    writeLe(bytes, 3, 4, sourceAddress);
    writeLe(bytes, 7, 1, targetId);
    writeLe(bytes, 8, 4, targetAddress);
    writeLe(bytes, 12, 1, messageType);
    writeLe(bytes, 13, 2, messageLength);
    writeLe(bytes, 15, 1, messagePart);
    return bytes;
}

MessageHeader MessageHeader::copyWith(qint64 newSequenceNumber, qint64 newMessageLength, qint64 newMessagePart) const
{
    MessageHeader h = *this;
    h.sequenceNumber = newSequenceNumber;
    h.messageLength = newMessageLength;
    h.messagePart = newMessagePart;
    return h;
}

} // namespace vantor
