#include "app_state.h"

#include "vantor_connect_writer.h"
#include "vantor_settings_writer.h"

namespace vantor {

namespace {

// The output index of a Bluetooth output key ("bt1" is 0); -1 for others.
int bluetoothIndex(const QString &deviceKey)
{
    return int(VantorConnectModel::bluetoothDeviceKeys.indexOf(deviceKey));
}

} // namespace

bool AppState::_validTracer(int tracerIndex) const
{
    return tracerIndex >= 0 && tracerIndex < m_connectModel->tracers().size();
}

QCoro::Task<bool> AppState::saveVantorConnectHubSettings()
{
    if (!isConnected())
        co_return false;
    VantorSettingsWriter settings(m_requestSender);
    VantorConnectWriter writer(&settings);
    co_return co_await writer.writeHubSettings(m_connectModel);
}

// The tracer saves refuse an index outside the list instead of reading past it.
QCoro::Task<bool> AppState::saveVantorConnectTracerMetadata(int tracerIndex)
{
    if (!isConnected() || !_validTracer(tracerIndex))
        co_return false;
    VantorSettingsWriter settings(m_requestSender);
    VantorConnectWriter writer(&settings);
    co_return co_await writer.writeTracerMetadata(tracerIndex, m_connectModel->tracers().at(tracerIndex));
}

QCoro::Task<bool> AppState::saveVantorConnectTracerGesture(int tracerIndex)
{
    if (!isConnected() || !_validTracer(tracerIndex))
        co_return false;
    VantorSettingsWriter settings(m_requestSender);
    VantorConnectWriter writer(&settings);
    co_return co_await writer.writeTracerGestureSettings(tracerIndex, m_connectModel->tracers().at(tracerIndex));
}

QCoro::Task<bool> AppState::saveVantorConnectTracerProportional(int tracerIndex)
{
    if (!isConnected() || !_validTracer(tracerIndex))
        co_return false;
    VantorSettingsWriter settings(m_requestSender);
    VantorConnectWriter writer(&settings);
    co_return co_await writer.writeTracerProportionalSettings(tracerIndex, m_connectModel->tracers().at(tracerIndex));
}

QCoro::Task<bool> AppState::saveVantorConnectOutputDevice(QString deviceKey)
{
    if (!isConnected())
        co_return false;
    const int index = bluetoothIndex(deviceKey);
    const OutputDeviceConfig *output = m_connectModel->getDeviceActions(deviceKey);
    if (index < 0 || !output)
        co_return false;
    VantorSettingsWriter settings(m_requestSender);
    VantorConnectWriter writer(&settings);
    co_return co_await writer.writeBluetoothOutputDevice(index, *output);
}

QCoro::Task<bool> AppState::saveVantorConnectOutputAdvanced(QString deviceKey)
{
    if (!isConnected())
        co_return false;
    VantorSettingsWriter settings(m_requestSender);
    VantorConnectWriter writer(&settings);
    co_return co_await writer.writeOutputDeviceAdvanced(m_connectModel, deviceKey);
}

QCoro::Task<bool> AppState::saveVantorConnectOutputMappings(QString deviceKey)
{
    if (!isConnected())
        co_return false;
    const OutputDeviceConfig *output = m_connectModel->getDeviceActions(deviceKey);
    if (!output)
        co_return false;
    const QList<ActionConfig> actions = output->actions;
    VantorSettingsWriter settings(m_requestSender);
    VantorConnectWriter writer(&settings);
    if (!co_await writer.writeOutputMappings(deviceKey, actions, m_connectModel))
        co_return false;
    co_return co_await writer.writeKeyboardActions(deviceKey, actions);
}

QCoro::Task<bool> AppState::saveVantorConnectDeadzones()
{
    if (!isConnected())
        co_return false;
    // The three Bluetooth outputs share the dead zones of "bt1".
    const OutputDeviceConfig *first = m_connectModel->getDeviceActions(QStringLiteral("bt1"));
    const OutputDeviceDeadzones shared = first ? first->deadzones : OutputDeviceDeadzones{};
    for (const QString &key : {QStringLiteral("bt2"), QStringLiteral("bt3")}) {
        if (const OutputDeviceConfig *output = m_connectModel->getDeviceActions(key)) {
            OutputDeviceConfig changed = *output;
            changed.deadzones = shared;
            m_connectModel->setOutputDevice(key, changed);
        }
    }
    VantorSettingsWriter settings(m_requestSender);
    VantorConnectWriter writer(&settings);
    for (int i = 0; i < VantorConnectModel::bluetoothDeviceKeys.size(); ++i) {
        const OutputDeviceConfig *output = m_connectModel->getDeviceActions(VantorConnectModel::bluetoothDeviceKeys[i]);
        if (!output)
            continue;
        const OutputDeviceConfig copy = *output;
        if (!co_await writer.writeBluetoothOutputDevice(i, copy))
            co_return false;
    }
    co_return true;
}

QCoro::Task<bool> AppState::resetVantorConnectActions(QString deviceKey)
{
    if (!isConnected())
        co_return false;
    const OutputDeviceConfig *current = m_connectModel->getDeviceActions(deviceKey);
    if (!current || !_backUpSettings(true, QStringLiteral("before resetting the actions of %1").arg(deviceKey)))
        co_return false;
    const bool system = deviceKey == VantorConnectModel::systemDeviceKey;
    OutputDeviceConfig output = *current;
    output.actions.clear();
    if (!system) {
        output.invertScroll = true;
        m_connectModel->setKeyboardCodes(deviceKey, VantorConnectModel::defaultKeyboardCodes);
        m_connectModel->setMouseSensitivity(8);
        m_connectModel->setScrollSensitivity(3);
        m_connectModel->setOperatingSystem(OperatingSystem::windows);
    }
    VantorConnectModel::resetOutputDurations(output);
    m_connectModel->setOutputDevice(deviceKey, output);

    if (!co_await saveVantorConnectOutputMappings(deviceKey))
        co_return false;
    if (!co_await saveVantorConnectOutputAdvanced(deviceKey))
        co_return false;
    if (system)
        co_return true;
    const int index = bluetoothIndex(deviceKey);
    if (index < 0)
        co_return false;
    VantorSettingsWriter settings(m_requestSender);
    VantorConnectWriter writer(&settings);
    co_return co_await writer.writeKeyboardActionDefaults(index);
}

QCoro::Task<bool> AppState::resetVantorConnectTracer(int tracerIndex)
{
    if (!isConnected() || !_validTracer(tracerIndex)
        || !_backUpSettings(true, QStringLiteral("before resetting %1").arg(m_connectModel->tracers().at(tracerIndex).name)))
        co_return false;
    TracerConfig reset = m_connectModel->tracers().at(tracerIndex);
    VantorConnectModel::resetTracerToDefaults(reset);
    m_connectModel->setTracer(tracerIndex, reset);
    for (const QString &key : VantorConnectModel::bluetoothDeviceKeys) {
        if (const OutputDeviceConfig *output = m_connectModel->getDeviceActions(key)) {
            OutputDeviceConfig changed = *output;
            changed.deadzones = OutputDeviceDeadzones{};
            m_connectModel->setOutputDevice(key, changed);
        }
    }

    VantorSettingsWriter settings(m_requestSender);
    VantorConnectWriter writer(&settings);
    const TracerConfig tracer = m_connectModel->tracers().value(tracerIndex);
    if (!co_await writer.writeTracerMetadata(tracerIndex, tracer))
        co_return false;
    if (!co_await writer.writeTracerGestureSettings(tracerIndex, tracer))
        co_return false;
    if (!co_await writer.writeTracerProportionalSettings(tracerIndex, tracer))
        co_return false;
    for (int i = 0; i < VantorConnectModel::bluetoothDeviceKeys.size(); ++i) {
        const OutputDeviceConfig *output = m_connectModel->getDeviceActions(VantorConnectModel::bluetoothDeviceKeys[i]);
        if (!output)
            continue;
        const OutputDeviceConfig copy = *output;
        if (!co_await writer.writeBluetoothOutputDevice(i, copy))
            co_return false;
    }
    co_return true;
}

QCoro::Task<bool> AppState::resetVantorConnectDeviceSettings()
{
    if (!isConnected() || !_backUpSettings(true, QStringLiteral("before a device reset")))
        co_return false;
    VantorConnectModel *model = m_connectModel;
    model->resetToDefaults();

    VantorSettingsWriter settings(m_requestSender);
    VantorConnectWriter writer(&settings);
    if (!co_await writer.writeHubSettings(model))
        co_return false;
    if (!co_await writer.writeAllTracerMetadata(model))
        co_return false;
    for (int i = 0; i < model->tracers().size(); ++i) {
        const TracerConfig tracer = model->tracers().at(i);
        if (!co_await writer.writeTracerGestureSettings(i, tracer))
            co_return false;
        if (!co_await writer.writeTracerProportionalSettings(i, tracer))
            co_return false;
    }
    QStringList mappingKeys = VantorConnectModel::bluetoothDeviceKeys;
    mappingKeys.append(VantorConnectModel::systemDeviceKey);
    for (const QString &key : mappingKeys) {
        const OutputDeviceConfig *output = model->getDeviceActions(key);
        if (!output)
            continue;
        const QList<ActionConfig> actions = output->actions;
        if (!co_await writer.writeOutputMappings(key, actions, model))
            co_return false;
    }
    for (int i = 0; i < VantorConnectModel::bluetoothDeviceKeys.size(); ++i) {
        const QString key = VantorConnectModel::bluetoothDeviceKeys[i];
        if (!model->getDeviceActions(key))
            continue;
        if (!co_await writer.writeOutputDeviceAdvanced(model, key))
            co_return false;
        const OutputDeviceConfig *output = model->getDeviceActions(key);
        if (!output)
            co_return false;
        const OutputDeviceConfig copy = *output;
        if (!co_await writer.writeBluetoothOutputDevice(i, copy))
            co_return false;
        if (!co_await writer.writeKeyboardActionDefaults(i))
            co_return false;
    }
    co_return true;
}

} // namespace vantor
