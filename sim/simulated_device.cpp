/*
 * Plays the peripheral side of the frame protocol. Packets written by the central arrive in
 * receiveWrite, which applies the link-loss fault, sends type 1 packets to the firmware handler
 * and joins the other parts into one JSON request. _handleMessage applies the fault settings, then
 * tries the built-in device-information answer and the handler chain in _answer, and passes the
 * reply body to sendReply. sendReply puts any fault-injected extra packets ahead of the reply and
 * splits bodies into parts with _packetsFor. _deliver then schedules each packet as a delayed
 * notification signal. beginLink and loseLink reset the half-joined message and the MTU between
 * links.
 */
#include "simulated_device.h"

#include <QTimer>

#include "sim_logging.h"

namespace vantor::sim {

SimulatedDevice::SimulatedDevice(Kind kind, QString name, QString deviceId, QObject *parent)
    : QObject(parent), m_kind(kind), m_name(std::move(name)), m_deviceId(std::move(deviceId)),
      m_productId(kind == Kind::One ? 0xF121 : 0xF122)
{
    // A plausible factory state: two outputs paired (one connected), jack plugged.
    if (kind == Kind::One) {
        // The One's SN is a JSON number, while the Connect's in the other branch is a string.
        m_deviceInformation = Json{{"SN", 100200345}, {"V", "1.4.2"}, {"BT", {3, 2, 0}}, {"OD", 1}};
    } else {
        m_deviceInformation = Json{{"SN", "200300456"}, {"V", "2.1.0"}, {"BT", {3, 0, 0}}, {"OD", 0}};
    }
}

// The product id goes low byte first, so 0xF121 gives bytes[3] = 0x21 and bytes[4] = 0xF1. Bits
// above the lowest 16 are dropped.
QByteArray SimulatedDevice::pnpId() const
{
    // Vendor id source, vendor id (LE), product id (LE), product version (LE).
    QByteArray bytes(7, '\0');
    bytes[0] = 0x02;
    bytes[1] = char(0x34);
    bytes[2] = char(0x12);
    bytes[3] = char(m_productId & 0xFF);
    bytes[4] = char((m_productId >> 8) & 0xFF);
    bytes[5] = 0x00;
    bytes[6] = 0x01;
    return bytes;
}

// Returns an empty string when V is missing or is not a string, for example after a test stored a
// number there through deviceInformation().
QString SimulatedDevice::firmwareVersion() const
{
    const auto it = m_deviceInformation.find("V");
    return it != m_deviceInformation.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// Creates or overwrites V, so both firmwareVersion and the next device-information reply show the
// new value.
void SimulatedDevice::setFirmwareVersion(const QString &version)
{
    m_deviceInformation["V"] = version.toStdString();
}

// Handlers are tried in the order they were added, and the first one that returns a value answers
// (see _answer).
void SimulatedDevice::addRequestHandler(RequestHandler handler)
{
    m_handlers.append(std::move(handler));
}

void SimulatedDevice::setFirmwareHandler(FirmwareHandler handler)
{
    m_firmwareHandler = std::move(handler);
}

// Clears only the test logs; the half-joined message, the retry memory and the faults stay as they
// are.
void SimulatedDevice::clearLog()
{
    m_written.clear();
    m_requests.clear();
}

// Keeps m_lateReply and the last completed packet; only beginLink clears the late reply.
void SimulatedDevice::loseLink()
{
    qCDebug(lcSim).noquote() << "sim: link lost:" << m_name;
    m_incoming.clear();
    m_incomingLength = 0;
    m_negotiatedMtu = defaultMtu;
    Q_EMIT linkLost();
}

void SimulatedDevice::beginLink()
{
    m_incoming.clear();
    m_incomingLength = 0;
    m_lateReply.clear();
    m_negotiatedMtu = defaultMtu;
    Q_EMIT linkStarted();
}

// linkLossAfterWrites counts the writes still allowed. With 2, the first two writes are handled,
// and the third is logged, drops the link and is not handled. Then the fault turns off (-1).
void SimulatedDevice::receiveWrite(const QByteArray &packet)
{
    m_written.append(packet);
    if (m_faults.linkLossAfterWrites >= 0) {
        if (m_faults.linkLossAfterWrites == 0) {
            m_faults.linkLossAfterWrites = -1;
            loseLink();
            return;
        }
        --m_faults.linkLossAfterWrites;
    }
    // Packets shorter than a header are logged in m_written and otherwise ignored.
    if (packet.size() < MessageHeader::size)
        return;
    const MessageHeader header = MessageHeader::fromBytes(packet);
    const QByteArray body = packet.mid(MessageHeader::size);

    // Firmware packets are answered one by one and never joined.
    if (header.messageType == 1) {
        _handleFirmwarePacket(header, body);
        return;
    }

    // A retry re-sends only the last part of a message already handled: answer it again.
    if (m_incoming.isEmpty() && header.messagePart > 0 && packet == m_lastCompletedPacket) {
        _handleMessage(m_lastCompletedHeader, m_lastCompletedBody);
        return;
    }
    // Part 0 starts a new message: any unfinished one is discarded, and its header's messageLength
    // sets the total. A later part with no part 0 before it finds a total of 0, so it completes at
    // once with an empty body, which _handleMessage answers with RSLT 11.
    if (header.messagePart == 0) {
        m_incoming.clear();
        m_incomingLength = header.messageLength;
    }
    m_incoming.append(body);
    // With messageLength 300 sent as 200 + 100 bytes, the first part returns here (200 < 300) and
    // the second completes the message.
    if (m_incoming.size() < m_incomingLength)
        return;
    // Kept so that a re-sent last part can be recognised. The body is cut to the declared length,
    // which drops any surplus bytes.
    m_lastCompletedPacket = packet;
    m_lastCompletedHeader = header;
    m_lastCompletedBody = m_incoming.left(m_incomingLength);
    m_incoming.clear();
    m_incomingLength = 0;
    _handleMessage(m_lastCompletedHeader, m_lastCompletedBody);
}

// dropReplies wins over everything: the request is not even recorded. Next comes requestFault.
// With requestsBeforeFault 1 and requestFaultTimes 2, the first request passes, the second and
// third get the fault, and then the fault clears.
void SimulatedDevice::_handleMessage(const MessageHeader &lastHeader, const QByteArray &body)
{
    if (m_faults.dropReplies > 0) {
        --m_faults.dropReplies;
        return;
    }
    using RequestFault = SimFaults::RequestFault;
    RequestFault fault = RequestFault::none;
    if (m_faults.requestFault != RequestFault::none) {
        if (m_faults.requestsBeforeFault > 0) {
            --m_faults.requestsBeforeFault;
        } else {
            fault = m_faults.requestFault;
            if (--m_faults.requestFaultTimes <= 0)
                m_faults.requestFault = RequestFault::none;
        }
    }
    // noReply also skips recording the request.
    if (fault == RequestFault::noReply)
        return;
    Json reply;
    Json request = Json::parse(body.constBegin(), body.constEnd(), nullptr, false);
    // A body that does not parse, or is not a JSON object, gets RSLT 11 and is not recorded in
    // receivedRequests.
    if (request.is_discarded() || !request.is_object()) {
        reply = Json{{"RSLT", 11}};
    } else {
        m_requests.append(request);
        if (fault == RequestFault::refused) {
            reply = Json{{"RSLT", 8}};
        } else if (m_faults.resultForNextRequest) {
            // std::exchange makes this override one-shot.
            reply = Json{{"RSLT", *std::exchange(m_faults.resultForNextRequest, std::nullopt)}};
        } else {
            // The loop does not break, so when several keys match, the last one in resultForKey
            // sets the code.
            for (const auto &[key, code] : m_faults.resultForKey) {
                if (request.contains(key))
                    reply = Json{{"RSLT", code}};
            }
            if (reply.is_null())
                reply = _answer(request).value_or(Json{{"RSLT", 8}});
        }
    }

    // A discarded reply from a handler means silence. With replyLost, the request was recorded and
    // handled, but its answer is never sent.
    if (reply.is_discarded() || fault == RequestFault::replyLost)
        return;
    // error_handler_t::replace keeps dump from throwing on invalid UTF-8 in handler replies.
    QByteArray replyBody = QByteArray::fromStdString(reply.dump(-1, ' ', false, Json::error_handler_t::replace));
    // Both body faults are one-shot. The second is checked last, so it wins when both are set.
    if (std::exchange(m_faults.nonJsonReply, false))
        replyBody = QByteArrayLiteral("device busy, try later");
    if (std::exchange(m_faults.nonUtf8Reply, false))
        replyBody = QByteArrayLiteral("{\"A\":\"\xff\xfe\"}");
    sendReply(lastHeader, replyBody, 0);
}

std::optional<Json> SimulatedDevice::_answer(const Json &request)
{
    // Only the exact request {"A":"?"} with no other member gets the built-in answer; anything
    // else goes through the handlers.
    if (request.size() == 1 && request.contains("A") && request["A"] == "?")
        return Json{{"A", m_deviceInformation}};
    for (const RequestHandler &handler : m_handlers) {
        if (auto reply = handler(request))
            return reply;
    }
    return std::nullopt;
}

void SimulatedDevice::_handleFirmwarePacket(const MessageHeader &header, const QByteArray &body)
{
    // Firmware packets share dropReplies and resultForNextRequest with requests but not
    // requestFault. With no handler set, they get no reply.
    if (m_faults.dropReplies > 0) {
        --m_faults.dropReplies;
        return;
    }
    if (m_faults.resultForNextRequest) {
        const int code = *std::exchange(m_faults.resultForNextRequest, std::nullopt);
        sendReply(header, QByteArray::fromStdString(Json{{"RSLT", code}}.dump()), 1);
        return;
    }
    if (!m_firmwareHandler)
        return;
    // Each body the handler returns is sent as its own type 1 reply, split into parts if needed.
    for (const QByteArray &reply : m_firmwareHandler(header, body))
        sendReply(header, reply, 1);
}

QList<QByteArray> SimulatedDevice::_packetsFor(const MessageHeader &request, const QByteArray &body, int messageType) const
{
    // The reply swaps sourceId and targetId of the request and keeps its designator.
    MessageHeader header;
    header.designator = request.designator;
    header.sourceId = request.targetId;
    header.targetId = request.sourceId;
    header.messageType = messageType;
    header.messageLength = body.size();
    // Clamped to at least 1 so that a zero or negative part size cannot stop the loop from
    // advancing. A 10-byte body with part size 4 becomes parts 0, 1 and 2, holding 4, 4 and 2
    // bytes, each header saying length 10.
    const int partSize = std::max(1, m_faults.replyPartSize);
    QList<QByteArray> packets;
    // The i == 0 test still sends one header-only packet for an empty body.
    for (qsizetype offset = 0, i = 0; offset < body.size() || i == 0; offset += partSize, ++i) {
        header.sequenceNumber = i;
        header.messagePart = i;
        packets.append(header.toBytes() + body.mid(offset, partSize));
    }
    return packets;
}

void SimulatedDevice::sendReply(const MessageHeader &request, const QByteArray &body, int messageType)
{
    QList<QByteArray> packets;
    // Unsolicited messages and log lines use fixed ids 2 → 1 instead of the request's swapped ids.
    // Each goes out as a single packet that is never split.
    for (int type : m_faults.deviceMessagesBeforeReply) {
        MessageHeader unsolicited;
        unsolicited.designator = request.designator;
        unsolicited.sourceId = 2;
        unsolicited.targetId = 1;
        unsolicited.messageType = type;
        const QByteArray note = QByteArrayLiteral("{\"EVT\":1}");
        unsolicited.messageLength = note.size();
        packets.append(unsolicited.toBytes() + note);
    }
    for (const QByteArray &line : m_faults.logLinesBeforeReply) {
        MessageHeader log;
        log.designator = request.designator;
        log.sourceId = 2;
        log.targetId = 1;
        log.messageType = messageType;
        log.messageLength = line.size();
        packets.append(log.toBytes() + line);
    }
    if (messageType == 0) {
        for (const QByteArray &foreign : m_faults.foreignRepliesBeforeReply)
            packets.append(_packetsFor(request, foreign, messageType));
        // Sends the previous settings reply again, just before this one, and empties it so that it
        // is repeated only once.
        if (m_faults.repeatRepliesLate)
            packets.append(std::exchange(m_lateReply, {}));
    }
    const QList<QByteArray> reply = _packetsFor(request, body, messageType);
    packets.append(reply);
    if (messageType == 0 && m_faults.repeatRepliesLate)
        m_lateReply = reply;
    _deliver(packets);
}

void SimulatedDevice::_deliver(QList<QByteArray> packets)
{
    // Packets are staggered from replyLatency: with 50 ms latency and a 10 ms gap, three packets
    // leave at 50, 60 and 70 ms.
    std::chrono::milliseconds at = m_faults.replyLatency;
    for (const QByteArray &packet : packets) {
        sendPacket(packet, at);
        at += m_faults.interPacketDelay;
    }
}

void SimulatedDevice::sendPacket(const QByteArray &packet, std::chrono::milliseconds delay)
{
    // The device is the timer's context object, so notifications still pending when it is
    // destroyed never fire. Even a zero delay waits for the event loop.
    QTimer::singleShot(delay, Qt::PreciseTimer, this, [this, packet] { Q_EMIT notification(packet); });
}

} // namespace vantor::sim
