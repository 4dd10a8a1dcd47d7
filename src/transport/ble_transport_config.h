#pragma once

#include <chrono>
#include <exception>
#include <functional>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "message_header.h"

namespace vantor {

using namespace std::chrono_literals;

// The transport's configuration, fixed at construction. The first fields are
// the protocol's; the timing fields after them default to the protocol's
// values and exist so tests can run the same rules on shorter clocks.
struct BleTransportConfig {
    QString serviceUuid;
    int maxRetries = 3;
    std::chrono::milliseconds responseTimeout = 1000ms;
    std::chrono::milliseconds interPartDelay = 250ms;
    int requestedMtu = 512;
    int defaultMtu = 244;
    QString batteryServiceUuid;
    QString batteryLevelCharacteristicUuid;
    QString deviceInfoServiceUuid;
    QString pnpIdCharacteristicUuid;
    // Discards device-initiated messages.
    std::function<bool(const MessageHeader &)> shouldSkipMessage;
    // Turns a reply body into an error (null when the body is not an error); in
    // burst mode such a body ends the burst early.
    std::function<std::exception_ptr(const QByteArray &)> responseValidator;
    // Recognises device log lines in raw and burst mode.
    std::function<bool(const QByteArray &)> shouldSkipBody;
    QStringList deviceNamePrefixes;

    // Timing of the link lifecycle and raw modes.
    std::chrono::milliseconds refreshInterval = 1000ms;
    std::chrono::milliseconds livenessReadTimeout = 2000ms;
    std::chrono::milliseconds writeWithoutResponseDelay = 10ms;
    std::chrono::milliseconds burstInterWriteDelay = 15ms;
};

} // namespace vantor
