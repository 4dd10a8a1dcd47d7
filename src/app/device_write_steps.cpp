#include "device_write_steps.h"

#include "vantor_connect_writer.h"
#include "vantor_one_writer.h"

namespace vantor::write_steps {

namespace {

// The writes as coroutines of their own: each keeps its writer in its frame
// while it waits, and a coroutine must not live in a closure that may move.
QCoro::Task<bool> writeOneGesture(VantorSettingsWriter *w, VantorOneModel *m)
{
    co_return co_await VantorOneWriter(w).writeGestureSettings(m);
}

QCoro::Task<bool> writeOneGestureAdvanced(VantorSettingsWriter *w, VantorOneModel *m)
{
    co_return co_await VantorOneWriter(w).writeGestureAdvanced(m);
}

QCoro::Task<bool> writeOneOutput(VantorSettingsWriter *w, VantorOneModel *m, int index)
{
    co_return co_await VantorOneWriter(w).writeBtActions(m, index);
}

QCoro::Task<bool> writeOneJack(VantorSettingsWriter *w, VantorOneModel *m)
{
    co_return co_await VantorOneWriter(w).writeJackActions(m);
}

QCoro::Task<bool> writeHub(VantorSettingsWriter *w, VantorConnectModel *m)
{
    co_return co_await VantorConnectWriter(w).writeHubSettings(m);
}

QCoro::Task<bool> writeTracerMetadata(VantorSettingsWriter *w, TracerConfig tracer, int index)
{
    co_return co_await VantorConnectWriter(w).writeTracerMetadata(index, std::move(tracer));
}

QCoro::Task<bool> writeAllTracerMetadata(VantorSettingsWriter *w, VantorConnectModel *m)
{
    co_return co_await VantorConnectWriter(w).writeAllTracerMetadata(m);
}

QCoro::Task<bool> writeTracerGesture(VantorSettingsWriter *w, TracerConfig tracer, int index)
{
    co_return co_await VantorConnectWriter(w).writeTracerGestureSettings(index, std::move(tracer));
}

QCoro::Task<bool> writeTracerProportional(VantorSettingsWriter *w, TracerConfig tracer, int index)
{
    co_return co_await VantorConnectWriter(w).writeTracerProportionalSettings(index, std::move(tracer));
}

QCoro::Task<bool> writeMappings(VantorSettingsWriter *w, VantorConnectModel *m, QString key, QList<ActionConfig> actions)
{
    co_return co_await VantorConnectWriter(w).writeOutputMappings(std::move(key), std::move(actions), m);
}

QCoro::Task<bool> writeKeyboardActions(VantorSettingsWriter *w, QString key, QList<ActionConfig> actions)
{
    co_return co_await VantorConnectWriter(w).writeKeyboardActions(std::move(key), std::move(actions));
}

QCoro::Task<bool> writeOutputAdvanced(VantorSettingsWriter *w, VantorConnectModel *m, QString key)
{
    co_return co_await VantorConnectWriter(w).writeOutputDeviceAdvanced(m, std::move(key));
}

QCoro::Task<bool> writeOutputDevice(VantorSettingsWriter *w, OutputDeviceConfig output, int index)
{
    co_return co_await VantorConnectWriter(w).writeBluetoothOutputDevice(index, std::move(output));
}

QCoro::Task<bool> writeDefaultKeys(VantorSettingsWriter *w, int index)
{
    co_return co_await VantorConnectWriter(w).writeKeyboardActionDefaults(index);
}

QCoro::Task<bool> missing()
{
    co_return false;
}

QString tracerGroup(int index, const char *part)
{
    return QStringLiteral("tracers[%1].%2").arg(index).arg(QLatin1String(part));
}

QString outputGroup(const QString &key, const char *part)
{
    return QStringLiteral("outputDevices[%1].%2").arg(key, QLatin1String(part));
}

} // namespace

DeviceWriteStep oneGesture(VantorOneModel *model)
{
    return {QStringLiteral("gesture"), [model](VantorSettingsWriter *w) { return writeOneGesture(w, model); }};
}

DeviceWriteStep oneGestureAdvanced(VantorOneModel *model)
{
    return {QStringLiteral("gestureAdvanced"), [model](VantorSettingsWriter *w) { return writeOneGestureAdvanced(w, model); }};
}

DeviceWriteStep oneOutput(VantorOneModel *model, int outputIndex)
{
    return {QStringLiteral("bluetoothDevices[%1]").arg(outputIndex),
            [model, outputIndex](VantorSettingsWriter *w) { return writeOneOutput(w, model, outputIndex); }};
}

DeviceWriteStep oneJack(VantorOneModel *model)
{
    return {QStringLiteral("jack"), [model](VantorSettingsWriter *w) { return writeOneJack(w, model); }};
}

DeviceWriteStep hub(VantorConnectModel *model)
{
    return {QStringLiteral("hub"), [model](VantorSettingsWriter *w) { return writeHub(w, model); }};
}

// The tracer steps read the tracer when they run; an index outside the list
// is a write that fails.
DeviceWriteStep tracerMetadata(VantorConnectModel *model, int tracerIndex)
{
    return {tracerGroup(tracerIndex, "metadata"), [model, tracerIndex](VantorSettingsWriter *w) {
                if (tracerIndex < 0 || tracerIndex >= model->tracers().size())
                    return missing();
                return writeTracerMetadata(w, model->tracers().at(tracerIndex), tracerIndex);
            }};
}

DeviceWriteStep allTracerMetadata(VantorConnectModel *model)
{
    return {QStringLiteral("tracers.metadata"), [model](VantorSettingsWriter *w) { return writeAllTracerMetadata(w, model); }};
}

DeviceWriteStep tracerGesture(VantorConnectModel *model, int tracerIndex)
{
    return {tracerGroup(tracerIndex, "gesture"), [model, tracerIndex](VantorSettingsWriter *w) {
                if (tracerIndex < 0 || tracerIndex >= model->tracers().size())
                    return missing();
                return writeTracerGesture(w, model->tracers().at(tracerIndex), tracerIndex);
            }};
}

DeviceWriteStep tracerProportional(VantorConnectModel *model, int tracerIndex)
{
    return {tracerGroup(tracerIndex, "proportional"), [model, tracerIndex](VantorSettingsWriter *w) {
                if (tracerIndex < 0 || tracerIndex >= model->tracers().size())
                    return missing();
                return writeTracerProportional(w, model->tracers().at(tracerIndex), tracerIndex);
            }};
}

DeviceWriteStep outputMappings(VantorConnectModel *model, const QString &deviceKey)
{
    return {outputGroup(deviceKey, "actions"), [model, deviceKey](VantorSettingsWriter *w) {
                const OutputDeviceConfig *output = model->getDeviceActions(deviceKey);
                if (!output)
                    return missing();
                return writeMappings(w, model, deviceKey, output->actions);
            }};
}

DeviceWriteStep outputKeyboardActions(VantorConnectModel *model, const QString &deviceKey)
{
    return {outputGroup(deviceKey, "switchKeys"), [model, deviceKey](VantorSettingsWriter *w) {
                const OutputDeviceConfig *output = model->getDeviceActions(deviceKey);
                if (!output)
                    return missing();
                return writeKeyboardActions(w, deviceKey, output->actions);
            }};
}

DeviceWriteStep outputAdvanced(VantorConnectModel *model, const QString &deviceKey)
{
    return {outputGroup(deviceKey, "advanced"),
            [model, deviceKey](VantorSettingsWriter *w) { return writeOutputAdvanced(w, model, deviceKey); }};
}

DeviceWriteStep outputDevice(VantorConnectModel *model, int bluetoothIndex)
{
    const QString key = VantorConnectModel::bluetoothDeviceKeys.value(bluetoothIndex);
    return {outputGroup(key, "scrollAndDeadzones"), [model, key, bluetoothIndex](VantorSettingsWriter *w) {
                const OutputDeviceConfig *output = model->getDeviceActions(key);
                if (!output)
                    return missing();
                return writeOutputDevice(w, *output, bluetoothIndex);
            }};
}

DeviceWriteStep outputDefaultKeys(int bluetoothIndex)
{
    const QString key = VantorConnectModel::bluetoothDeviceKeys.value(bluetoothIndex);
    return {outputGroup(key, "defaultKeys"), [bluetoothIndex](VantorSettingsWriter *w) { return writeDefaultKeys(w, bluetoothIndex); }};
}

} // namespace vantor::write_steps
