/*
 * Builds the transport configuration for Vantor devices and the two body hooks it installs: one
 * turns a refusal result code into a DeviceError, the other drops the device's log lines.
 */
#include "bluetooth_constants.h"

#include "body_text.h"
#include "errors.h"
#include "reply_result.h"
#include "vantor_error_code.h"

namespace vantor {

BleTransportConfig vantorTransportConfig()
{
    BleTransportConfig config;
    config.serviceUuid = vantorServiceUuid;
    config.maxRetries = 3;
    config.responseTimeout = 1000ms;
    config.interPartDelay = 250ms;
    config.requestedMtu = 512;
    config.defaultMtu = 244;
    config.batteryServiceUuid = batteryServiceUuid;
    config.batteryLevelCharacteristicUuid = batteryLevelCharacteristicUuid;
    config.deviceInfoServiceUuid = deviceInfoServiceUuid;
    config.pnpIdCharacteristicUuid = pnpIdCharacteristicUuid;
    config.shouldSkipMessage = [](const MessageHeader &header) {
        return header.messageType == 2 || header.messageType == 3;
    };
    config.responseValidator = _vantorResponseValidator;
    config.shouldSkipBody = _vantorShouldSkipBody;
    config.deviceNamePrefixes = {QStringLiteral("Vantor")};
    return config;
}

std::exception_ptr _vantorResponseValidator(const QByteArray &body)
{
    // Only a refusal code yields an error; a body without one gives null and the reply is
    // accepted.
    const auto code = replyResultOf(body).refusalCode();
    if (!code)
        return nullptr;
    const QString text = VantorErrorCode::fromCode(*code).text();
    // Example: code 5 gives "Device error: <text for 5> (RSLT=5)", with code() returning 5.
    return std::make_exception_ptr(
            DeviceError(QStringLiteral("Device error: %1 (RSLT=%2)").arg(text).arg(*code), int(*code)));
}

bool _vantorShouldSkipBody(const QByteArray &body)
{
    static const QLatin1String markers[] = {QLatin1String("INFO:"), QLatin1String("WARN:"), QLatin1String("ERROR:"),
                                            QLatin1String("DEBUG:")};
    // The markers are matched anywhere in the decoded text and case-sensitively, so "info:" alone
    // does not cause a skip.
    const QString text = bodyAsText(body);
    for (const auto &marker : markers) {
        if (text.contains(marker))
            return true;
    }
    return false;
}

} // namespace vantor
