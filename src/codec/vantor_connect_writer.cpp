/*
 * Builds JSON settings requests for a Connect hub and sends each through the shared
 * VantorSettingsWriter, completing with whatever that write returns. Most requests nest as {group:
 * {item: body}} under group keys such as "OM", "OD", "DC", "PR" and "M", while hub settings go out
 * as {"H": body}. Device keys are mapped by connectWireKey, and an unmapped key gives false
 * without sending; two writers also treat the system device key as already done. Numeric values
 * are clamped with BleValueConstraints before they reach the wire. The static _build methods hold
 * the body construction, so it can be checked without a sender.
 */
#include "vantor_connect_writer.h"

#include "ble_value_constraints.h"
#include "connect_wire_keys.h"
#include "vconnect_action_switch_input.h"
#include "vconnect_keyboard_action.h"
#include "vconnect_output_actions.h"
#include "wire_requests.h"

namespace vantor {

namespace {

// {group: {item: body}}
Json itemRequest(const char *group, const std::string &item, Json body)
{
    Json inner = Json::object();
    inner[item] = std::move(body);
    Json request = Json::object();
    request[group] = std::move(inner);
    return request;
}

// One output-mapping cell; "IDI", "RC" and "RP" are always 0 here, and only the tracer index,
// input, output and counter vary.
Json cell(int tracerIndex, int input, int output, int counter)
{
    Json c = Json::object();
    c["IDI"] = 0;
    c["SI"] = tracerIndex;
    c["II"] = input;
    c["OI"] = output;
    c["C"] = counter;
    c["RC"] = 0;
    c["RP"] = 0;
    return c;
}

// A proportional limit pair: negative limit first, magnitudes clamped to 2..90.
Json limitPair(double negative, double positive)
{
    // Expects magnitudes: (30, 100) gives [-30, 90], and a negative input such as -30 clamps to 2
    // and goes out as -2.
    return Json::array({-BleValueConstraints::clampInt(2, 90, negative), BleValueConstraints::clampInt(2, 90, positive)});
}

// Linear search for the first tracer with this name; an unknown name or an empty tracer list falls
// back to 0, so such an action is mapped to the first tracer.
int tracerIndexOf(const VantorConnectModel &model, const QString &name)
{
    const QList<TracerConfig> &tracers = model.tracers();
    for (qsizetype i = 0; i < tracers.size(); ++i) {
        if (tracers[i].name == name)
            return int(i);
    }
    return 0;
}

} // namespace

QList<Json> VantorConnectWriter::_buildMouseCursorCells(int tracerIndex, QString option)
{
    // Both options share the first two cells and differ only in the last two; any option other
    // than "Gyro", including the default "Tilt", gets the second set.
    if (option == QLatin1String("Gyro"))
        return {cell(tracerIndex, 1, 3, 0), cell(tracerIndex, 0, 2, 0), cell(tracerIndex, 5, 4, 0), cell(tracerIndex, 4, 5, 0)};
    return {cell(tracerIndex, 1, 3, 0), cell(tracerIndex, 0, 2, 0), cell(tracerIndex, 0, 0, 0), cell(tracerIndex, 1, 1, 0)};
}

Json VantorConnectWriter::_buildOutputMappingsRequest(const std::string &wireKey, const QList<ActionConfig> &actions,
                                                      const VantorConnectModel &model)
{
    // Cells follow the order of the actions, and a mouse-cursor action adds four of them; an empty
    // list still sends {"OM": {wireKey: []}}.
    Json cells = Json::array();
    for (const ActionConfig &action : actions) {
        const int tracerIndex = tracerIndexOf(model, action.source);
        if (action.actionName == VConnectOutputActions::mouseCursorName) {
            // A missing cursor option counts as "Tilt", which takes the non-Gyro cells.
            for (Json &c : _buildMouseCursorCells(tracerIndex, action.cursorOption.value_or(QStringLiteral("Tilt"))))
                cells.push_back(std::move(c));
            continue;
        }
        // The input is chosen in order of precedence: an explicit index, then a lookup by display
        // name, then discreteSingleAction.
        int input = VConnectActionSwitchInput::discreteSingleAction;
        if (action.inputIndex)
            input = *action.inputIndex;
        else if (const auto byName = VConnectActionSwitchInput::fromDisplayName(action.inputName))
            input = byName->id();
        // An explicit output index wins; otherwise the id comes from the action name, with 0 when
        // the name is unknown.
        const int output = action.outputIndex ? *action.outputIndex : VConnectOutputActions::idForName(action.actionName).value_or(0);
        cells.push_back(cell(tracerIndex, input, output, action.counter));
    }
    return itemRequest("OM", wireKey, std::move(cells));
}

QCoro::Task<bool> VantorConnectWriter::writeOutputMappings(QString deviceKey, QList<ActionConfig> actions,
                                                           VantorConnectModel *model)
{
    // An unmapped device key ends with false before anything is sent; model is dereferenced below,
    // so it must not be null.
    const auto wireKey = connectWireKey(deviceKey);
    if (!wireKey)
        co_return false;
    Json request = _buildOutputMappingsRequest(*wireKey, actions, *model);
    co_return co_await m_writer->writeSettings(std::move(request));
}

// Only actions carrying a keyboard key count, and an action whose slot or key code can't be
// resolved is skipped; slot 0 becomes "A1", slot 5 "A6".
Json VantorConnectWriter::_buildKeyboardCodes(const QList<ActionConfig> &actions)
{
    Json codes = Json::object();
    for (const ActionConfig &action : actions) {
        if (!action.keyboardKey)
            continue;
        const int id = VConnectOutputActions::idForName(action.actionName).value_or(0);
        const auto slot = VConnectOutputActions::switchSlot(id);
        const auto code = VConnectKeyboardAction::codeForName(*action.keyboardKey);
        if (slot && code)
            codes["A" + std::to_string(*slot + 1)] = *code; // a later action for the slot wins
    }
    return codes;
}

QCoro::Task<bool> VantorConnectWriter::writeKeyboardActions(QString deviceKey, QList<ActionConfig> actions)
{
    // The system device takes no keyboard codes, so it counts as success without a request.
    if (deviceKey == VantorConnectModel::systemDeviceKey)
        co_return true;
    const auto wireKey = connectWireKey(deviceKey);
    if (!wireKey)
        co_return false;
    Json codes = _buildKeyboardCodes(actions);
    // With no resolvable codes there is nothing to write, and that counts as success.
    if (codes.empty())
        co_return true;
    Json request = itemRequest("OD", *wireKey, std::move(codes));
    co_return co_await m_writer->writeSettings(std::move(request));
}

QCoro::Task<bool> VantorConnectWriter::writeKeyboardActionDefaults(int index)
{
    // Only Bluetooth outputs 0 to 2 exist, addressed as "BT0" to "BT2".
    if (index < 0 || index > 2)
        co_return false;
    // Keys A to F on switches 1 to 6.
    Json codes = Json::object();
    for (int slot = 0; slot < 6; ++slot)
        codes["A" + std::to_string(slot + 1)] = 4 + slot;
    Json request = itemRequest("OD", "BT" + std::to_string(index), std::move(codes));
    co_return co_await m_writer->writeSettings(std::move(request));
}

QCoro::Task<bool> VantorConnectWriter::writeOutputDeviceAdvanced(VantorConnectModel *model, QString deviceKey)
{
    if (deviceKey == VantorConnectModel::systemDeviceKey)
        co_return true;
    // The system key is checked first, so it is never looked up; a missing wire key or missing
    // device config gives false with nothing sent.
    const auto wireKey = connectWireKey(deviceKey);
    const OutputDeviceConfig *output = model->getDeviceActions(deviceKey);
    if (!wireKey || !output)
        co_return false;
    Json body = Json::object();
    // Each value is clamped to the device's range, so a double-click duration of 50 goes out as
    // 100 and a sensitivity of 20 as 15.
    body["MS"] = BleValueConstraints::clampInt(1, 15, model->mouseSensitivity());
    body["SS"] = BleValueConstraints::clampInt(1, 5, model->scrollSensitivity());
    body["OS"] = model->operatingSystem().index();
    body["CD"] = BleValueConstraints::clampInt(25, 500, output->singleClickDuration);
    body["DD"] = BleValueConstraints::clampInt(100, 1000, output->doubleClickDuration);
    body["KD"] = BleValueConstraints::clampInt(25, 500, output->keypressDuration);
    Json request = itemRequest("OD", *wireKey, std::move(body));
    co_return co_await m_writer->writeSettings(std::move(request));
}

QCoro::Task<bool> VantorConnectWriter::writeBluetoothOutputDevice(int index, OutputDeviceConfig output)
{
    // An out-of-range index gives false without sending.
    if (index < 0 || index > 2)
        co_return false;
    Json body = Json::object();
    body["SP"] = output.invertScroll ? 1 : 0;
    body["XC"] = realList(output.deadzones.xCenter);
    body["YC"] = realList(output.deadzones.yCenter);
    // The axis deadzones go out unclamped, as stored.
    body["XA"] = output.deadzones.xAxis;
    body["YA"] = output.deadzones.yAxis;
    Json request = itemRequest("OD", "BT" + std::to_string(index), std::move(body));
    co_return co_await m_writer->writeSettings(std::move(request));
}

QCoro::Task<bool> VantorConnectWriter::writeTracerGestureSettings(int index, TracerConfig tracer)
{
    // No range check on index here; tracerWireKey decides the item name.
    Json body = Json::object();
    body["SL"] = tracer.sensitivity.index();
    // Gesture speed is clamped to 25..2000, so 10 goes out as 25.
    body["TM"] = BleValueConstraints::clampInt(25, 2000, tracer.gestureSpeed);
    body["ST"] = tracer.motionType.deviceValue();
    body["GP"] = tracer.gestureProcessing.rawValue();
    body["AT"] = realList(tracer.presetThreshold.accelValues());
    body["GT"] = realList(tracer.presetThreshold.gyroValues());
    Json request = itemRequest("DC", tracerWireKey(index), std::move(body));
    co_return co_await m_writer->writeSettings(std::move(request));
}

QCoro::Task<bool> VantorConnectWriter::writeTracerProportionalSettings(int index, TracerConfig tracer)
{
    const RangeOfMotion &range = tracer.rangeOfMotion;
    Json body = Json::object();
    // Each pair is [-negative limit, positive limit], both magnitudes kept within 2..90.
    body["RB"] = limitPair(range.tiltLeft, range.tiltRight);
    body["PB"] = limitPair(range.tiltUp, range.tiltDown);
    body["YB"] = limitPair(range.yawNegative, range.yawPositive);
    Json request = itemRequest("PR", tracerWireKey(index), std::move(body));
    co_return co_await m_writer->writeSettings(std::move(request));
}

QCoro::Task<bool> VantorConnectWriter::writeTracerMetadata(int index, TracerConfig tracer)
{
    Json body = Json::object();
    body["TT"] = tracer.mode.rawValue();
    body["TL"] = tracer.location.index();
    Json request = itemRequest("M", tracerWireKey(index), std::move(body));
    co_return co_await m_writer->writeSettings(std::move(request));
}

QCoro::Task<bool> VantorConnectWriter::writeAllTracerMetadata(VantorConnectModel *model)
{
    // The loop works on a copy of the list taken before the first await, and the position i serves
    // as the tracer index.
    const QList<TracerConfig> tracers = model->tracers();
    for (qsizetype i = 0; i < tracers.size(); ++i) {
        if (!co_await writeTracerMetadata(int(i), tracers[i]))
            co_return false;
    }
    co_return true;
}

QCoro::Task<bool> VantorConnectWriter::writeHubSettings(VantorConnectModel *model)
{
    Json body = Json::object();
    // Without a known volume, medium is sent.
    body["VL"] = model->volumeLevel().value_or(VolumeLevel::medium).rawValue();
    // An unknown light setting is not sent: the hub keeps its own.
    if (const auto led = model->feedbackLed())
        body["FL"] = led->rawValue();
    // The hub group has no item level, so itemRequest is not used.
    Json request = Json::object();
    request["H"] = std::move(body);
    co_return co_await m_writer->writeSettings(std::move(request));
}

} // namespace vantor
