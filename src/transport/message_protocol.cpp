/*
 * Cuts outgoing bodies into header-plus-slice parts, and gathers reply bodies until the length
 * taken from the first part is reached.
 */
#include "message_protocol.h"

namespace vantor {

QList<MessagePart> splitMessage(const MessageHeader &header, const QByteArray &body)
{
    QList<MessagePart> parts;
    const qint64 length = body.size();
    qint64 offset = 0;
    while (offset < length && parts.size() < maxMessageParts) {
        const qint64 i = parts.size();
        // Each part gets its index as both sequence and part number, plus the whole body length;
        // 500 bytes give parts of 228, 228 and 44.
        parts.append(MessagePart(header.copyWith(i, length, i), body.mid(offset, maxPartBodySize)));
        offset += maxPartBodySize;
    }
    if (parts.isEmpty())
        parts.append(MessagePart(header.copyWith(0, 0, 0), QByteArray()));
    return parts;
}

void MessageJoiner::reset()
{
    m_buffer.clear();
    m_expectedLength = 0;
}

bool MessageJoiner::append(const MessageHeader &header, const QByteArray &body)
{
    m_buffer.append(body);
    if (m_expectedLength == 0)
        m_expectedLength = header.messageLength;
    return isComplete();
}

} // namespace vantor
