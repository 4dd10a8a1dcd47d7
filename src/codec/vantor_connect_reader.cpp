/*
 * Sends the Connect hub one query per group or item and hands each reply to the static apply
 * functions, in the fixed order of readAll. An item query is a JSON object whose item value is
 * "?", for example {"OD": {"BT0": "?"}}. The model can be destroyed while a request is awaited, so
 * every read that writes to it holds a QPointer and stops once it is cleared.
 */
#include "vantor_connect_reader.h"

#include "wire_requests.h"

#include <QPointer>

#include "connect_wire_keys.h"

namespace vantor {

namespace {

Json itemQuery(const char *group, const std::string &item)
{
    Json inner = Json::object();
    inner[item] = "?";
    Json request = Json::object();
    request[group] = inner;
    return request;
}

} // namespace

QCoro::Task<void> VantorConnectReader::readAll(VantorConnectModel *model)
{
    // Each step awaits the previous one, so requests go out one at a time in this order.
    co_await readAppState(model);
    co_await readHubSettings(model);
    co_await readCalibrationSettings(model);
    co_await readTracerMetadata(model);
    co_await readTracerGestureSettings(model);
    co_await readTracerProportionalSettings(model);
    co_await readOutputDeviceSettings(model);
    co_await readOutputMappings(model);
}

QCoro::Task<void> VantorConnectReader::readAppState(VantorConnectModel *)
{
    // The reply is awaited but not used, so the model is not changed by app state or calibration
    // reads.
    co_await m_sender->sendJsonRequest(groupQuery("A"));
}

QCoro::Task<void> VantorConnectReader::readCalibrationSettings(VantorConnectModel *)
{
    co_await m_sender->sendJsonRequest(groupQuery("C"));
}

QCoro::Task<void> VantorConnectReader::readHubSettings(VantorConnectModel *model)
{
    QPointer<VantorConnectModel> guard(model);
    const std::optional<Json> reply = co_await m_sender->sendJsonRequest(groupQuery("H"));
    // Skips the update when the model was destroyed during the request.
    if (guard)
        applyHubSettings(model, reply);
}

QCoro::Task<void> VantorConnectReader::readTracerMetadata(VantorConnectModel *model)
{
    co_await _readTracerGroup(model, TracerGroup::metadata);
}

QCoro::Task<void> VantorConnectReader::readTracerGestureSettings(VantorConnectModel *model)
{
    co_await _readTracerGroup(model, TracerGroup::gesture);
}

QCoro::Task<void> VantorConnectReader::readTracerProportionalSettings(VantorConnectModel *model)
{
    co_await _readTracerGroup(model, TracerGroup::proportional);
}

QCoro::Task<void> VantorConnectReader::_readTracerGroup(VantorConnectModel *model, TracerGroup which)
{
    QPointer<VantorConnectModel> guard(model);
    // The guard is tested before tracers() on every pass, so the size is never read from a
    // destroyed model. The tracer count is also read anew on each pass.
    for (int i = 0; guard && i < model->tracers().size(); ++i) {
        // The tracer index doubles as the item key: tracer 2 is queried as {"DC": {"T2": "?"}} for
        // gestures.
        const std::optional<Json> reply = co_await m_sender->sendJsonRequest(itemQuery(groupKey(which), tracerWireKey(i)));
        if (!guard)
            co_return;
        applyTracerGroup(model, which, i, reply);
    }
}

QCoro::Task<void> VantorConnectReader::readOutputDeviceSettings(VantorConnectModel *model)
{
    QPointer<VantorConnectModel> guard(model);
    for (int i = 0; i < VantorConnectModel::bluetoothDeviceKeys.size(); ++i) {
        // Relies on every Bluetooth device key having a wire key, since the optional is
        // dereferenced unchecked.
        const std::string key = *connectWireKey(VantorConnectModel::bluetoothDeviceKeys[i]);
        const std::optional<Json> reply = co_await m_sender->sendJsonRequest(itemQuery("OD", key));
        if (!guard)
            co_return;
        applyOutputDevice(model, i, reply);
    }
}

QCoro::Task<void> VantorConnectReader::readOutputMappings(VantorConnectModel *model)
{
    QPointer<VantorConnectModel> guard(model);
    // Mappings also cover the system output, which has no output device settings of its own, so
    // the list is the Bluetooth keys followed by the system key.
    const QStringList deviceKeys = VantorConnectModel::bluetoothDeviceKeys + QStringList{VantorConnectModel::systemDeviceKey};
    for (const QString &deviceKey : deviceKeys) {
        const std::optional<Json> reply = co_await m_sender->sendJsonRequest(itemQuery("OM", *connectWireKey(deviceKey)));
        if (!guard)
            co_return;
        applyOutputMapping(model, deviceKey, reply);
    }
}

} // namespace vantor
