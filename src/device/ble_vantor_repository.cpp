/*
 * Turns JSON requests into framed messages sent through the BluetoothManager and parses the reply
 * body back into a JSON object. An explicit designator chooses which kind of device a request
 * addresses; without one, it follows the manager's detected device type. Device-information
 * fetches send {"A":"?"} and merge the parsed connection status with the manager's device name and
 * battery level.
 */
#include "ble_vantor_repository.h"

#include "bluetooth_response_parser.h"
#include "device_logging.h"
#include "errors.h"
#include "message_protocol.h"
#include "reply_matching.h"

namespace vantor {

// The manager is not owned here but is used on every request, so it must stay alive as long as
// this repository.
BleVantorRepository::BleVantorRepository(BluetoothManager *bluetoothManager) : m_bluetoothManager(bluetoothManager) {}

int BleVantorRepository::designatorForCurrentDevice() const
{
    // Any other type, including unknown before the PnP ID has been read, gets the One designator.
    return m_bluetoothManager->deviceType() == VantorDeviceType::vantorConnect ? connectDesignator : oneDesignator;
}

MessageHeader BleVantorRepository::buildHeader(const QByteArray &body, std::optional<int> designator) const
{
    MessageHeader header;
    header.designator = designator.value_or(designatorForCurrentDevice());
    // Apart from the designator and the length, every field is fixed, so each request gets the
    // same header; splitMessage receives it carrying the whole body's length.
    header.sequenceNumber = 0;
    header.sourceId = 1;
    header.sourceAddress = 0;
    header.targetId = 2;
    header.targetAddress = 0;
    header.messageType = 0;
    header.messageLength = body.size();
    header.messagePart = 0;
    return header;
}

QCoro::Task<std::optional<Json>> BleVantorRepository::sendJsonRequest(Json request, std::optional<int> designator)
{
    // Checked only when a designator is given; the current device's designator is used unchecked.
    if (designator && (*designator < 0 || *designator > 255))
        throw ArgumentError(QStringLiteral("Invalid designator: %1, expected 0 to 255").arg(*designator));
    // Compact output with no indentation; invalid UTF-8 in strings is replaced instead of
    // throwing, and members keep insertion order because Json is ordered_json.
    const std::string text = request.dump(-1, ' ', false, Json::error_handler_t::replace);
    const QByteArray body = QByteArray::fromStdString(text);
    // The limit applies to the encoded bytes, before the body is split into parts.
    if (body.size() > maxMessageBodySize) {
        throw ArgumentError(QStringLiteral("Request body of %1 bytes exceeds the maximum of %2 bytes")
                                    .arg(body.size())
                                    .arg(maxMessageBodySize));
    }
    const QList<MessagePart> parts = splitMessage(buildHeader(body, designator), body);
    // Replies carry no reference to their request: one that cannot be this
    // request's answer is dropped and the exchange keeps waiting.
    const auto answersRequest = [request](const QByteArray &replyBody) { return replyBodyAnswersRequest(request, replyBody); };
    const QByteArray reply = co_await m_bluetoothManager->sendMessage(parts, answersRequest);

    // Malformed UTF-8 is replaced, not rejected.
    const QByteArray utf8 = QString::fromUtf8(reply).toUtf8();
    try {
        Json parsed = Json::parse(utf8.constBegin(), utf8.constEnd());
        // A reply that parses to something other than an object is logged with its first 120 bytes
        // and yields nullopt, as a parse error does; errors thrown by sendMessage still propagate.
        if (parsed.is_object())
            co_return parsed;
        qCDebug(lcDevice).noquote() << "BleVantorRepository: Failed to parse response JSON: not an object: "
                        + QString::fromUtf8(utf8.left(120));
    } catch (const std::exception &e) {
        qCDebug(lcDevice).noquote() << "BleVantorRepository: Failed to parse response JSON: " + QString::fromUtf8(e.what());
    }
    co_return std::nullopt;
}

QCoro::Task<DeviceInfo> BleVantorRepository::fetchVantorOneInfo()
{
    co_return co_await _fetchDeviceInfo(oneDesignator);
}

QCoro::Task<DeviceInfo> BleVantorRepository::fetchVantorConnectInfo()
{
    co_return co_await _fetchDeviceInfo(connectDesignator);
}

QCoro::Task<DeviceInfo> BleVantorRepository::_fetchDeviceInfo(int designator)
{
    Json request = Json::object();
    request["A"] = "?";
    const std::optional<Json> reply = co_await sendJsonRequest(request, designator);

    DeviceInfo info;
    // Name and battery level come from the manager even when the reply is missing, so a null reply
    // still returns partial info.
    if (const auto &device = m_bluetoothManager->connectedDevice())
        info.name = device->name;
    info.batteryLevel = m_bluetoothManager->batteryLevel();
    if (!reply)
        co_return info;

    // A status that does not parse leaves serial 0 and the optional fields empty.
    if (const auto status = parseConnectionStatus(*reply)) {
        info.serialNumber = status->serialNumber.value_or(0);
        info.firmwareVersion = status->firmwareVersion;
        info.outputDeviceStatus = status->outputDeviceStatus;
        info.bluetoothStatuses = status->bluetoothStatuses;
    }
    co_return info;
}

} // namespace vantor
