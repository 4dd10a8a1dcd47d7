#pragma once

#include <QByteArray>
#include <QList>

#include "message_header.h"

namespace vantor {

// Body bytes per part: 228 + 16 header bytes = 244, the default MTU.
inline constexpr int maxPartBodySize = 228;
// Most parts one message may have.
inline constexpr int maxMessageParts = 6;
// Largest body one message can carry.
inline constexpr int maxMessageBodySize = maxPartBodySize * maxMessageParts;

// One packet: a header and its body slice.
class MessagePart {
public:
    MessagePart(MessageHeader header, QByteArray body) : m_header(header), m_body(std::move(body)) {}
    const MessageHeader &header() const { return m_header; }
    const QByteArray &body() const { return m_body; }
    QByteArray toBytes() const { return m_header.toBytes() + m_body; }

private:
    MessageHeader m_header;
    QByteArray m_body;
};

// Cuts a body into at most six parts under the template header. An empty body
// yields one empty part. Bodies longer than maxMessageBodySize are refused by
// the repository before they get here; splitMessage itself never makes a
// seventh part.
QList<MessagePart> splitMessage(const MessageHeader &header, const QByteArray &body);

// Joins reply packets into one body by the frame rules: packets of 16 bytes or
// fewer are ignored, bodies are appended in arrival order, the expected total
// comes from the first part, and the whole buffer is delivered once complete.
class MessageJoiner {
public:
    void reset();
    // Appends one packet's body; returns true once the message is complete.
    bool append(const MessageHeader &header, const QByteArray &body);
    bool isComplete() const { return m_expectedLength > 0 && m_buffer.size() >= m_expectedLength; }
    qint64 expectedLength() const { return m_expectedLength; }
    const QByteArray &buffer() const { return m_buffer; }

private:
    QByteArray m_buffer;
    qint64 m_expectedLength = 0;
};

} // namespace vantor
