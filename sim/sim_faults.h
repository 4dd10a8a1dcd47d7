#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>

#include <QByteArray>
#include <QList>

namespace vantor::sim {

using namespace std::chrono_literals;

// Failure modes of a simulated device, each switchable on its own. Tests set
// the ones they need; the defaults describe a healthy device.
struct SimFaults {
    // Delay before the first reply packet (longer than the response timeout =
    // a reply that comes too late).
    std::chrono::milliseconds replyLatency = 0ms;
    // Pause between the packets of one multi-part reply.
    std::chrono::milliseconds interPacketDelay = 0ms;
    // The next N requests (JSON or firmware) get no reply at all.
    int dropReplies = 0;
    // Reply {"RSLT":code} to any request that names this top-level key.
    std::map<std::string, int> resultForKey;
    // Reply {"RSLT":code} to the next request, whatever it is.
    std::optional<int> resultForNextRequest;
    // Replace the next reply body by text that is not JSON / bytes that are not UTF-8.
    bool nonJsonReply = false;
    bool nonUtf8Reply = false;
    // Packets sent before each reply: device log lines (message type 0 bodies
    // such as "INFO: ...") and device-initiated messages (types 2 and 3).
    QList<QByteArray> logLinesBeforeReply;
    QList<int> deviceMessagesBeforeReply;
    // Settings replies that do not belong to the request they arrive for.
    // Each settings reply is sent once more, just before the reply to the
    // following request (a reply that came late, after a re-send, or twice).
    bool repeatRepliesLate = false;
    // Whole settings replies sent before each reply: values another client
    // read from the notify characteristic.
    QList<QByteArray> foreignRepliesBeforeReply;
    // Body bytes per reply packet (the device may cut replies finer than 228).
    int replyPartSize = 228;
    // Drop the link after this many further writes (-1: never). The write
    // that triggers it is not answered.
    int linkLossAfterWrites = -1;
    // A fault of a later JSON request: after `requestsBeforeFault` further
    // requests are answered, the next `requestFaultTimes` deliveries (a
    // re-sent request counts again) meet `requestFault`.
    enum class RequestFault {
        none,
        refused, // answered {"RSLT":8}, not carried out
        noReply, // neither carried out nor answered
        replyLost, // carried out, but the reply never arrives
    };
    RequestFault requestFault = RequestFault::none;
    int requestsBeforeFault = 0;
    int requestFaultTimes = 1;

    // Platform-level failures.
    bool refuseConnect = false;
    bool failMtu = false;
    bool failPnpRead = false;
    bool failBatteryRead = false;
    bool failNotifySubscribe = false;
    bool failIndicateSubscribe = false;
    bool failLivenessRead = false;
};

} // namespace vantor::sim
