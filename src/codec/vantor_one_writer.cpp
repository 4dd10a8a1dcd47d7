/*
 * Builds a One's settings requests from its model and sends them through VantorSettingsWriter.
 * Gesture values go under {"DC": ...}, Bluetooth outputs under {"OD": {"BTn": ...}} and the jack
 * under {"OD": {"JCK": ...}}. The two gesture writes send different DC members, and both include
 * "BP". The _build functions turn each output's three action names into parallel AT/MA/KY arrays
 * through resolveActionCodes and clamp durations to the device's ranges.
 */
#include "vantor_one_writer.h"

#include "wire_requests.h"

#include "ble_value_constraints.h"

namespace vantor {

namespace {

Json group(const char *key, Json inner)
{
    Json request = Json::object();
    request[key] = std::move(inner);
    return request;
}

} // namespace

QCoro::Task<bool> VantorOneWriter::writeGestureSettings(VantorOneModel *model)
{
    Json dc = Json::object();
    dc["BP"] = model->bodyPart().index();
    dc["TM"] = BleValueConstraints::clampInt(25, 2000, model->gestureSpeed());
    // Without a gesture behavior, 1 is sent.
    dc["SG"] = model->gestureBehavior() ? model->gestureBehavior()->bleValue() : 1;
    co_return co_await m_writer->writeSettings(group("DC", std::move(dc)));
}

QCoro::Task<bool> VantorOneWriter::writeGestureAdvanced(VantorOneModel *model)
{
    Json dc = Json::object();
    dc["BP"] = model->bodyPart().index();
    // The motion type sent is the one stored for the current body part.
    dc["ST"] = model->getMotionType(model->bodyPart()).deviceValue();
    dc["AT"] = realList(model->gestureSensitivity().accelValues());
    dc["GT"] = realList(model->gestureSensitivity().gyroValues());
    co_return co_await m_writer->writeSettings(group("DC", std::move(dc)));
}

QCoro::Task<bool> VantorOneWriter::writeBtActions(VantorOneModel *model, int deviceIndex)
{
    // Checked here because _buildBtPayload indexes with at(); an out-of-range index gives false
    // with nothing sent.
    if (deviceIndex < 0 || deviceIndex >= model->bluetoothDevices().size())
        co_return false;
    Json od = Json::object();
    od["BT" + std::to_string(deviceIndex)] = _buildBtPayload(*model, deviceIndex);
    co_return co_await m_writer->writeSettings(group("OD", std::move(od)));
}

QCoro::Task<bool> VantorOneWriter::writeAllBtActions(VantorOneModel *model)
{
    for (int i = 0; i < VantorOneModel::bluetoothDeviceCount; ++i) {
        // Outputs are written in order, and the first false stops the loop.
        if (!co_await writeBtActions(model, i))
            co_return false;
    }
    co_return true;
}

QCoro::Task<bool> VantorOneWriter::writeJackActions(VantorOneModel *model)
{
    Json od = Json::object();
    od["JCK"] = _buildJackPayload(*model);
    co_return co_await m_writer->writeSettings(group("OD", std::move(od)));
}

Json VantorOneWriter::_buildBtPayload(const VantorOneModel &model, int deviceIndex)
{
    const BluetoothDeviceConfig &device = model.bluetoothDevices().at(deviceIndex);
    const ActionCodes codes[3] = {
        VantorSettingsWriter::resolveActionCodes(device.actions.singleAction),
        VantorSettingsWriter::resolveActionCodes(device.actions.doubleAction),
        VantorSettingsWriter::resolveActionCodes(device.actions.tripleAction),
    };
    Json payload = Json::object();
    // The three arrays are parallel by position: single, double, then triple action.
    payload["AT"] = {codes[0].actionType, codes[1].actionType, codes[2].actionType};
    payload["MA"] = {codes[0].mouseAction, codes[1].mouseAction, codes[2].mouseAction};
    payload["KY"] = {codes[0].keyCode, codes[1].keyCode, codes[2].keyCode};
    payload["CD"] = BleValueConstraints::clampInt(25, 500, device.singleClickDuration);
    payload["DD"] = BleValueConstraints::clampInt(100, 1000, device.doubleClickDuration);
    payload["KD"] = BleValueConstraints::clampInt(25, 500, device.keystrokeDuration);
    return payload;
}

Json VantorOneWriter::_buildJackPayload(const VantorOneModel &model)
{
    Json payload = Json::object();
    payload["AT"] = {model.jackSingleActivation().deviceValue(), model.jackDoubleActivation().deviceValue(),
                     model.jackTripleActivation().deviceValue()};
    // The ranges don't overlap, so the short duration always stays below the long one: 480 goes
    // out as 475, and 300 for the long as 500.
    payload["JS"] = BleValueConstraints::clampInt(25, 475, model.jackShortSwitchDuration());
    payload["JL"] = BleValueConstraints::clampInt(500, 5000, model.jackLongSwitchDuration());
    return payload;
}

} // namespace vantor
