#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace vantor {

// The 16-byte frame header. Multi-byte fields are little-endian. Values wider
// than their field keep only their low bytes when serialised.
struct MessageHeader {
    static constexpr int size = 16;

    qint64 designator = 0;
    qint64 sequenceNumber = 0;
    qint64 sourceId = 0;
    qint64 sourceAddress = 0;
    qint64 targetId = 0;
    qint64 targetAddress = 0;
    qint64 messageType = 0;
    qint64 messageLength = 0;
    qint64 messagePart = 0;

    // Reads the first 16 bytes; throws ArgumentError for shorter input.
    static MessageHeader fromBytes(const QByteArray &bytes);
    QByteArray toBytes() const;
    MessageHeader copyWith(qint64 newSequenceNumber, qint64 newMessageLength, qint64 newMessagePart) const;

    bool operator==(const MessageHeader &) const = default;
};

} // namespace vantor
