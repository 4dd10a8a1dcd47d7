/*
 * Builds and runs the writes for each Connect save and reset. Each operation first checks its
 * input (the link, a tracer index, an output key); when a check fails it returns through
 * _notStarted and nothing is sent. Otherwise it changes the model where a reset or the shared dead
 * zones require it, collects write_steps in the order the hub should take them, and passes them to
 * _writeOk. The resets save a backup through _backUpSettings first, and return _notBackedUp if
 * that fails. Deleting an action differs: it writes from a copy and changes the model only after
 * the hub has taken the write.
 */
#include "app_state.h"

#include <memory>

#include <QPointer>

#include "device_write_steps.h"
#include "model_settings_copy.h"

namespace vantor {

namespace {

// The output index of a Bluetooth output key ("bt1" is 0); -1 for others.
int bluetoothIndex(const QString &deviceKey)
{
    // QList::indexOf returns -1 when the key is not in the list, and callers use this to reject
    // outputs that are not Bluetooth outputs.
    return int(VantorConnectModel::bluetoothDeviceKeys.indexOf(deviceKey));
}

// The three Bluetooth outputs share the dead zones of "bt1".
void shareDeadzones(VantorConnectModel &model)
{
    // Without a "bt1" output, "bt2" and "bt3" get default dead zones.
    const OutputDeviceConfig *first = model.getDeviceActions(QStringLiteral("bt1"));
    const OutputDeviceDeadzones shared = first ? first->deadzones : OutputDeviceDeadzones{};
    for (const QString &key : {QStringLiteral("bt2"), QStringLiteral("bt3")}) {
        // An output that is missing from the model is skipped, not created.
        if (const OutputDeviceConfig *output = model.getDeviceActions(key)) {
            OutputDeviceConfig changed = *output;
            changed.deadzones = shared;
            model.setOutputDevice(key, changed);
        }
    }
}

void appendAllOutputDevices(VantorConnectModel *model, std::vector<DeviceWriteStep> &steps)
{
    // Adds one step for each Bluetooth output present in the model; the step's index is the
    // output's position in bluetoothDeviceKeys.
    for (int i = 0; i < VantorConnectModel::bluetoothDeviceKeys.size(); ++i) {
        if (model->getDeviceActions(VantorConnectModel::bluetoothDeviceKeys[i]))
            steps.push_back(write_steps::outputDevice(model, i));
    }
}

} // namespace

bool AppState::_validTracer(int tracerIndex) const
{
    // tracers().size() bounds the index, so an empty tracer list rejects every index, including 0.
    return tracerIndex >= 0 && tracerIndex < m_connectModel->tracers().size();
}

QCoro::Task<bool> AppState::saveVantorConnectHubSettings()
{
    // The hub group needs no index or key check; it is written as the model holds it.
    std::vector<DeviceWriteStep> steps{write_steps::hub(m_connectModel)};
    co_return co_await _writeOk(true, std::move(steps));
}

// The tracer saves refuse an index outside the list instead of reading past it.
QCoro::Task<bool> AppState::saveVantorConnectTracerMetadata(int tracerIndex)
{
    if (!_validTracer(tracerIndex))
        co_return _notStarted(true, QStringLiteral("no tracer %1").arg(tracerIndex));
    std::vector<DeviceWriteStep> steps{write_steps::tracerMetadata(m_connectModel, tracerIndex)};
    co_return co_await _writeOk(true, std::move(steps));
}

QCoro::Task<bool> AppState::saveVantorConnectTracerGesture(int tracerIndex)
{
    if (!_validTracer(tracerIndex))
        co_return _notStarted(true, QStringLiteral("no tracer %1").arg(tracerIndex));
    std::vector<DeviceWriteStep> steps{write_steps::tracerGesture(m_connectModel, tracerIndex)};
    co_return co_await _writeOk(true, std::move(steps));
}

QCoro::Task<bool> AppState::saveVantorConnectTracerProportional(int tracerIndex)
{
    if (!_validTracer(tracerIndex))
        co_return _notStarted(true, QStringLiteral("no tracer %1").arg(tracerIndex));
    std::vector<DeviceWriteStep> steps{write_steps::tracerProportional(m_connectModel, tracerIndex)};
    co_return co_await _writeOk(true, std::move(steps));
}

QCoro::Task<bool> AppState::saveVantorConnectOutputDevice(QString deviceKey)
{
    // The key must name a Bluetooth output, and that output must be in the model, because the step
    // is built from its configuration by index.
    const int index = bluetoothIndex(deviceKey);
    if (index < 0 || !m_connectModel->getDeviceActions(deviceKey))
        co_return _notStarted(true, QStringLiteral("no Bluetooth output %1").arg(deviceKey));
    std::vector<DeviceWriteStep> steps{write_steps::outputDevice(m_connectModel, index)};
    co_return co_await _writeOk(true, std::move(steps));
}

QCoro::Task<bool> AppState::saveVantorConnectOutputAdvanced(QString deviceKey)
{
    // This save checks no key itself; the steps for the given key also carry the hub-wide mouse
    // speed and scrolling.
    std::vector<DeviceWriteStep> steps = write_steps::outputAdvancedWithHubWide(m_connectModel, deviceKey);
    co_return co_await _writeOk(true, std::move(steps));
}

QCoro::Task<bool> AppState::saveVantorConnectOutputMappings(QString deviceKey)
{
    if (!m_connectModel->getDeviceActions(deviceKey))
        co_return _notStarted(true, QStringLiteral("no output %1").arg(deviceKey));
    // The step builder also gets the confirmed settings, the ones the hub last took, along with
    // the edited model.
    std::vector<DeviceWriteStep> steps = write_steps::outputMappingsAndKeys(m_connectModel, deviceKey, *m_connectConfirmed);
    co_return co_await _writeOk(true, std::move(steps));
}

QCoro::Task<bool> AppState::saveVantorConnectDeadzones()
{
    // This save checks the link itself because shareDeadzones changes the model before any write;
    // with no device linked, the model is left as it was.
    if (!isConnected())
        co_return _notStarted(true, tr("No device is connected."));
    // Copies the "bt1" dead zones onto "bt2" and "bt3" in the model, so the steps below write the
    // same values to all three outputs.
    shareDeadzones(*m_connectModel);
    std::vector<DeviceWriteStep> steps;
    appendAllOutputDevices(m_connectModel, steps);
    co_return co_await _writeOk(true, std::move(steps));
}

QCoro::Task<bool> AppState::saveVantorConnectOutputParts(QString deviceKey, QList<OutputPart> parts)
{
    // The link is checked before anything else because the deadzones part changes the model while
    // the steps are being collected.
    if (!isConnected())
        co_return _notStarted(true, tr("No device is connected."));
    if (!m_connectModel->getDeviceActions(deviceKey))
        co_return _notStarted(true, QStringLiteral("no output %1").arg(deviceKey));
    std::vector<DeviceWriteStep> steps;
    // Parts are added in the caller's order, and a part listed twice adds its steps twice; an
    // empty list gives an empty step list.
    for (const OutputPart part : std::as_const(parts)) {
        switch (part) {
        case OutputPart::mappings:
            for (DeviceWriteStep &step : write_steps::outputMappingsAndKeys(m_connectModel, deviceKey, *m_connectConfirmed))
                steps.push_back(std::move(step));
            break;
        case OutputPart::advanced:
            for (DeviceWriteStep &step : write_steps::outputAdvancedWithHubWide(m_connectModel, deviceKey))
                steps.push_back(std::move(step));
            break;
        case OutputPart::outputDevice:
            // The system output has none: a step that fails.
            steps.push_back(write_steps::outputDevice(m_connectModel, bluetoothIndex(deviceKey)));
            break;
        case OutputPart::deadzones:
            // As in saveVantorConnectDeadzones, the model first gets the "bt1" dead zones on all
            // three Bluetooth outputs, at the point where this part is reached.
            shareDeadzones(*m_connectModel);
            appendAllOutputDevices(m_connectModel, steps);
            break;
        }
    }
    co_return co_await _writeOk(true, std::move(steps));
}

QCoro::Task<bool> AppState::deleteVantorConnectAction(QString deviceKey, QString actionName)
{
    if (!isConnected())
        co_return _notStarted(true, tr("No device is connected."));
    if (!m_connectModel->getDeviceActions(deviceKey))
        co_return _notStarted(true, QStringLiteral("no output %1").arg(deviceKey));
    // Written from a copy: the model keeps the action (and the screens show
    // it) until the hub took the output without it.
    auto without = std::make_shared<VantorConnectModel>();
    // The copy lives in this coroutine's frame until the write has ended, so the raw pointers held
    // by the steps stay valid across the await.
    copySettings(*m_connectModel, *without);
    without->removeAction(deviceKey, actionName);
    // Only this output's mappings and keyboard actions are written, both built from the copy
    // without the action.
    std::vector<DeviceWriteStep> steps{write_steps::outputMappings(without.get(), deviceKey),
                                       write_steps::outputKeyboardActions(without.get(), deviceKey)};
    // The AppState may be destroyed while the write is awaited; the guard lets the model be
    // changed afterwards only if the object still exists.
    QPointer<AppState> self(this);
    const bool ok = co_await _writeOk(true, std::move(steps));
    // After a failed write the model keeps the action, which matches what the hub still holds.
    if (ok && self)
        m_connectModel->removeAction(deviceKey, actionName);
    co_return ok;
}

QCoro::Task<bool> AppState::resetVantorConnectActions(QString deviceKey)
{
    if (!isConnected())
        co_return _notStarted(true, tr("No device is connected."));
    const OutputDeviceConfig *current = m_connectModel->getDeviceActions(deviceKey);
    if (!current)
        co_return _notStarted(true, QStringLiteral("no output %1").arg(deviceKey));
    // The backup is taken before the model changes, and its reason names the output (for example
    // "before resetting the actions of bt2").
    if (!_backUpSettings(true, QStringLiteral("before resetting the actions of %1").arg(deviceKey)))
        co_return _notBackedUp(true);
    const bool system = deviceKey == VantorConnectModel::systemDeviceKey;
    const int index = bluetoothIndex(deviceKey);
    // Only the system output and the Bluetooth outputs can be reset; any other key stops here.
    if (!system && index < 0)
        co_return _notStarted(true, QStringLiteral("no output %1").arg(deviceKey));
    // Works on a copy of the current configuration: every action is removed, and the durations
    // return to their defaults for either kind of output.
    OutputDeviceConfig output = *current;
    output.actions.clear();
    // Only a Bluetooth output also gets inverted scrolling and the default keyboard codes, and
    // only its reset sets the model-wide mouse sensitivity, scroll sensitivity and operating
    // system to the values below.
    if (!system) {
        output.invertScroll = true;
        m_connectModel->setKeyboardCodes(deviceKey, VantorConnectModel::defaultKeyboardCodes);
        m_connectModel->setMouseSensitivity(8);
        m_connectModel->setScrollSensitivity(3);
        m_connectModel->setOperatingSystem(OperatingSystem::windows);
    }
    VantorConnectModel::resetOutputDurations(output);
    // The model now holds the reset output, and the steps below write it from there.
    m_connectModel->setOutputDevice(deviceKey, output);

    std::vector<DeviceWriteStep> steps{write_steps::outputMappings(m_connectModel, deviceKey),
                                       write_steps::outputKeyboardActions(m_connectModel, deviceKey)};
    for (DeviceWriteStep &step : write_steps::outputAdvancedWithHubWide(m_connectModel, deviceKey))
        steps.push_back(std::move(step));
    if (!system) {
        // The scrolling reset above travels with the dead zones.
        steps.push_back(write_steps::outputDevice(m_connectModel, index));
        // The default keys step is built from the index alone, not from the model.
        steps.push_back(write_steps::outputDefaultKeys(index));
    }
    co_return co_await _writeOk(true, std::move(steps));
}

QCoro::Task<bool> AppState::resetVantorConnectTracer(int tracerIndex)
{
    if (!isConnected())
        co_return _notStarted(true, tr("No device is connected."));
    if (!_validTracer(tracerIndex))
        co_return _notStarted(true, QStringLiteral("no tracer %1").arg(tracerIndex));
    // The backup reason names the tracer, and the backup is taken before the model changes.
    if (!_backUpSettings(true, QStringLiteral("before resetting %1").arg(m_connectModel->tracers().at(tracerIndex).name)))
        co_return _notBackedUp(true);
    TracerConfig reset = m_connectModel->tracers().at(tracerIndex);
    VantorConnectModel::resetTracerToDefaults(reset);
    m_connectModel->setTracer(tracerIndex, reset);
    // Resetting a tracer also clears the dead zones of every Bluetooth output to defaults, so
    // those outputs are written after the tracer's three groups.
    for (const QString &key : VantorConnectModel::bluetoothDeviceKeys) {
        if (const OutputDeviceConfig *output = m_connectModel->getDeviceActions(key)) {
            OutputDeviceConfig changed = *output;
            changed.deadzones = OutputDeviceDeadzones{};
            m_connectModel->setOutputDevice(key, changed);
        }
    }

    std::vector<DeviceWriteStep> steps{write_steps::tracerMetadata(m_connectModel, tracerIndex),
                                       write_steps::tracerGesture(m_connectModel, tracerIndex),
                                       write_steps::tracerProportional(m_connectModel, tracerIndex)};
    appendAllOutputDevices(m_connectModel, steps);
    co_return co_await _writeOk(true, std::move(steps));
}

QCoro::Task<bool> AppState::resetVantorConnectDeviceSettings()
{
    if (!isConnected())
        co_return _notStarted(true, tr("No device is connected."));
    if (!_backUpSettings(true, QStringLiteral("before a device reset")))
        co_return _notBackedUp(true);
    VantorConnectModel *model = m_connectModel;
    // The model is reset to defaults first; the steps below then write it out group by group.
    model->resetToDefaults();

    // Every tracer's metadata, then each tracer's other groups: a step per
    // tracer, so that a refusal part way confirms the tracers written.
    std::vector<DeviceWriteStep> steps{write_steps::hub(model)};
    for (int i = 0; i < model->tracers().size(); ++i)
        steps.push_back(write_steps::tracerMetadata(model, i));
    for (int i = 0; i < model->tracers().size(); ++i) {
        steps.push_back(write_steps::tracerGesture(model, i));
        steps.push_back(write_steps::tracerProportional(model, i));
    }
    // Mappings are written for each Bluetooth output and then for the system output, each only if
    // it is present in the model.
    QStringList mappingKeys = VantorConnectModel::bluetoothDeviceKeys;
    mappingKeys.append(VantorConnectModel::systemDeviceKey);
    for (const QString &key : mappingKeys) {
        if (model->getDeviceActions(key))
            steps.push_back(write_steps::outputMappings(model, key));
    }
    // For each Bluetooth output in the model: its advanced settings, its scrolling and dead zones,
    // then the default keys, using i, its position in bluetoothDeviceKeys.
    for (int i = 0; i < VantorConnectModel::bluetoothDeviceKeys.size(); ++i) {
        const QString key = VantorConnectModel::bluetoothDeviceKeys[i];
        if (!model->getDeviceActions(key))
            continue;
        steps.push_back(write_steps::outputAdvanced(model, key));
        steps.push_back(write_steps::outputDevice(model, i));
        steps.push_back(write_steps::outputDefaultKeys(i));
    }
    // Sends nothing: the system output's durations and scrolling are the
    // app's own, kept once the reset wrote everything else.
    if (model->getDeviceActions(VantorConnectModel::systemDeviceKey))
        steps.push_back(write_steps::outputAdvanced(model, VantorConnectModel::systemDeviceKey));
    co_return co_await _writeOk(true, std::move(steps));
}

} // namespace vantor
