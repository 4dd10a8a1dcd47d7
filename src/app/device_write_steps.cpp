/*
 * Builds the DeviceWriteStep records for the One and Connect settings groups. Each record pairs a
 * group name, a write callable that takes a VantorSettingsWriter and yields a task of bool, and a
 * confirm callable that copies the group's fields into the confirmed settings. Write callables
 * read the model only when they run, and resolve false through missing() when their tracer or
 * output is gone. Confirmation passes per-group field copiers to confirmTracer or confirmOutput,
 * which skip any record absent from either model. Mapping confirmation takes switch keys from the
 * confirmed keyboard codes, so outputMappingsAndKeys orders the keys before the full mappings.
 */
#include "device_write_steps.h"

#include <algorithm>
#include <string>

#include "settings_group_writes.h"
#include "switch_rekeying.h"
#include "vconnect_keyboard_action.h"
#include "vconnect_output_actions.h"
#include "vantor_connect_writer.h"

namespace vantor::write_steps {

namespace {

// The writes as coroutines of their own: each keeps its writer in its frame
// while it waits, and a coroutine must not live in a closure that may move.
QCoro::Task<bool> writeTracerMetadata(VantorSettingsWriter *w, TracerConfig tracer, int index)
{
    // Parameters are taken by value, so the frame owns its own copy of the tracer, and edits to
    // the model during the wait do not change what is sent.
    co_return co_await VantorConnectWriter(w).writeTracerMetadata(index, std::move(tracer));
}

QCoro::Task<bool> writeTracerGesture(VantorSettingsWriter *w, TracerConfig tracer, int index)
{
    co_return co_await VantorConnectWriter(w).writeTracerGestureSettings(index, std::move(tracer));
}

QCoro::Task<bool> writeTracerProportional(VantorSettingsWriter *w, TracerConfig tracer, int index)
{
    co_return co_await VantorConnectWriter(w).writeTracerProportionalSettings(index, std::move(tracer));
}

// The actions list is a separate argument from the model, so a caller can send a list other than
// the output's own, as the actionsBeforeKeys step does.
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

// Resolves false at once without touching the writer, so the step counts as a failed write.
QCoro::Task<bool> missing()
{
    co_return false;
}

QString tracerGroup(int index, const char *part)
{
    // For example, index 2 and part "gesture" give "tracers[2].gesture" as the step's group name.
    return QStringLiteral("tracers[%1].%2").arg(index).arg(QLatin1String(part));
}

QString outputGroup(const QString &key, const char *part)
{
    // For example, key "bt2" and part "actions" give "outputDevices[bt2].actions"; an empty key
    // gives "outputDevices[].actions".
    return QStringLiteral("outputDevices[%1].%2").arg(key, QLatin1String(part));
}

// What the device took: the fields of one group, from the model it was
// written from into the confirmed copy (and nothing else of it).
using TracerFields = void (*)(const TracerConfig &from, TracerConfig &to);
using OutputFields = void (*)(const OutputDeviceConfig &from, OutputDeviceConfig &to);

void metadataFields(const TracerConfig &from, TracerConfig &to)
{
    to.mode = from.mode;
    to.location = from.location;
}

// These five fields are what the gesture write is taken to have carried; a field added to that
// write but not here is never confirmed.
void gestureFields(const TracerConfig &from, TracerConfig &to)
{
    to.sensitivity = from.sensitivity;
    to.gestureSpeed = from.gestureSpeed;
    to.motionType = from.motionType;
    to.presetThreshold = from.presetThreshold;
    to.gestureProcessing = from.gestureProcessing;
}

void proportionalFields(const TracerConfig &from, TracerConfig &to)
{
    to.rangeOfMotion = from.rangeOfMotion;
}

// Copies onto the confirmed tracer rather than replacing it, so fields of groups not yet written
// keep their confirmed values. An index missing from either list does nothing: index 2, with three
// written tracers but only two confirmed ones, leaves the confirmed model as it was.
void confirmTracer(const VantorConnectModel &from, VantorConnectModel &to, int index, TracerFields fields)
{
    if (index < 0 || index >= from.tracers().size() || index >= to.tracers().size())
        return;
    TracerConfig confirmed = to.tracers().at(index);
    fields(from.tracers().at(index), confirmed);
    to.setTracer(index, confirmed);
}

void actionFields(const OutputDeviceConfig &from, OutputDeviceConfig &to)
{
    // The whole actions list is replaced, keyboardKey included; confirmMappings then corrects the
    // keys of switch actions.
    to.actions = from.actions;
}

void durationFields(const OutputDeviceConfig &from, OutputDeviceConfig &to)
{
    to.singleClickDuration = from.singleClickDuration;
    to.doubleClickDuration = from.doubleClickDuration;
    to.keypressDuration = from.keypressDuration;
}

// The hub keeps no setting of the system output but its mappings: the app's
// own values for it count as kept once its (empty) advanced write succeeded.
void systemFields(const OutputDeviceConfig &from, OutputDeviceConfig &to)
{
    // The system output's confirmed record is the union of the durations and the scroll and
    // dead-zone fields, all taken in one step.
    durationFields(from, to);
    to.invertScroll = from.invertScroll;
    to.deadzones = from.deadzones;
}

void scrollAndDeadzoneFields(const OutputDeviceConfig &from, OutputDeviceConfig &to)
{
    to.invertScroll = from.invertScroll;
    to.deadzones = from.deadzones;
}

// Looks the output up by key in both models, and changes nothing when either lacks it. Otherwise
// only the copier's fields are written into the confirmed record through editOutput.
void confirmOutput(const VantorConnectModel &from, VantorConnectModel &to, const QString &key, OutputFields fields)
{
    const OutputDeviceConfig *written = from.getDeviceActions(key);
    if (!written || !to.getDeviceActions(key))
        return;
    to.editOutput(key, [&](OutputDeviceConfig &o) { fields(*written, o); });
}

// The mappings alone: a switch's key is still the one the hub holds for
// that switch until the switch keys are written too.
void keysFromCodes(VantorConnectModel &to, const QString &key)
{
    // An unknown key yields empty codes, which leaves every action as it is.
    const VantorConnectModel::KeyboardCodes codes = to.keyboardCodes().value(key);
    to.editOutput(key, [&codes](OutputDeviceConfig &o) {
        for (ActionConfig &action : o.actions) {
            // An action name with no id falls back to id 0. An action keeps its keyboardKey when
            // switchSlot gives it no slot, when its slot lies past the end of the codes, or when
            // the code there is empty. For example, slot 2 with three codes and a value at index 2
            // takes that code's name.
            const auto slot = VConnectOutputActions::switchSlot(VConnectOutputActions::idForName(action.actionName).value_or(0));
            if (slot && *slot < codes.size() && codes[*slot])
                action.keyboardKey = VConnectKeyboardAction::nameForCode(*codes[*slot]);
        }
    });
}

void confirmMappings(const VantorConnectModel &from, VantorConnectModel &to, const QString &key)
{
    // Order matters: the copied actions bring the model's keyboardKey values, and keysFromCodes
    // then overwrites those on switch actions with the keys held in the confirmed codes.
    confirmOutput(from, to, key, actionFields);
    keysFromCodes(to, key);
}

// The switch keys the output's actions name have become the hub's keys of
// those switches ("A1" to "A6"; the others stay), which the hub reports the
// actions' keys from: the confirmed actions on those switches follow (the
// mappings are confirmed by their own step).
void confirmSwitchKeys(VantorConnectModel &model, VantorConnectModel &confirmed, const QString &key)
{
    const OutputDeviceConfig *output = model.getDeviceActions(key);
    // A missing output or the system output leaves both models untouched.
    if (!output || key == VantorConnectModel::systemDeviceKey)
        return;
    // An object keyed by switch, such as "A3", with integer codes. Only the switches this output's
    // actions name appear in it, so every other slot keeps its code.
    const Json written = VantorConnectWriter::_buildKeyboardCodes(output->actions);
    const auto withWritten = [&written](VantorConnectModel::KeyboardCodes codes) {
        for (auto it = written.begin(); it != written.end(); ++it) {
            // The digits after the letter, less one: "A3" gives slot 2.
            const int slot = std::stoi(it.key().substr(1)) - 1;
            // Pads with empty entries so the slot exists: codes of size 1 and slot 2 grow to size
            // 3, with index 1 left empty.
            while (codes.size() <= slot)
                codes.append(std::nullopt);
            codes[slot] = it.value().get<int>();
        }
        return codes;
    };
    // The edited model and the confirmed copy both take the written codes, each merged into its
    // own current codes, so afterwards the two agree on these slots.
    model.setKeyboardCodes(key, withWritten(model.keyboardCodes().value(key)));
    confirmed.setKeyboardCodes(key, withWritten(confirmed.keyboardCodes().value(key)));
    // Refreshes keyboardKey on the confirmed actions of the rewritten switches.
    keysFromCodes(confirmed, key);
}

} // namespace

DeviceWriteStep oneGesture(VantorOneModel *model)
{
    return {QStringLiteral("gesture"), [model](VantorSettingsWriter *w) { return group_writes::oneGesture(w, model); },
            [model](const ConfirmedSettings &c) {
                // The group carries no motion type: the device keeps the one
                // it held, now for the body part written.
                const MotionType held = c.one->getMotionType(c.one->bodyPart());
                // held was read under the previously confirmed body part before this line
                // overwrites it; it is then stored under the written body part.
                c.one->setBodyPart(model->bodyPart());
                c.one->setMotionType(model->bodyPart(), held);
                c.one->setGestureSpeed(model->gestureSpeed());
                c.one->setGestureBehavior(model->gestureBehavior());
            }};
}

DeviceWriteStep oneGestureAdvanced(VantorOneModel *model)
{
    return {QStringLiteral("gestureAdvanced"),
            [model](VantorSettingsWriter *w) { return group_writes::oneGestureAdvanced(w, model); },
            [model](const ConfirmedSettings &c) {
                // The loop runs before the final setMotionType, so the written body part ends with
                // the value that was sent, whatever motionTypes holds for it.
                c.one->setBodyPart(model->bodyPart());
                // The motion types the app remembers for the other body parts go along.
                for (const auto &[part, type] : model->motionTypes())
                    c.one->setMotionType(part, type);
                // What was sent for the body part, a default one included.
                c.one->setMotionType(model->bodyPart(), model->getMotionType(model->bodyPart()));
                c.one->setGestureSensitivity(model->gestureSensitivity());
            }};
}

DeviceWriteStep oneOutput(VantorOneModel *model, int outputIndex)
{
    return {QStringLiteral("bluetoothDevices[%1]").arg(outputIndex),
            [model, outputIndex](VantorSettingsWriter *w) { return group_writes::oneOutput(w, model, outputIndex); },
            [model, outputIndex](const ConfirmedSettings &c) {
                // An index outside the model's list confirms nothing.
                if (outputIndex >= 0 && outputIndex < model->bluetoothDevices().size())
                    c.one->setBluetoothDevice(outputIndex, model->bluetoothDevices().at(outputIndex));
            }};
}

DeviceWriteStep oneJack(VantorOneModel *model)
{
    return {QStringLiteral("jack"), [model](VantorSettingsWriter *w) { return group_writes::oneJack(w, model); },
            [model](const ConfirmedSettings &c) {
                // All five jack values are taken as kept once the jack write succeeds.
                c.one->setJackSingleActivation(model->jackSingleActivation());
                c.one->setJackDoubleActivation(model->jackDoubleActivation());
                c.one->setJackTripleActivation(model->jackTripleActivation());
                c.one->setJackShortSwitchDuration(model->jackShortSwitchDuration());
                c.one->setJackLongSwitchDuration(model->jackLongSwitchDuration());
            }};
}

DeviceWriteStep hub(VantorConnectModel *model)
{
    return {QStringLiteral("hub"), [model](VantorSettingsWriter *w) { return group_writes::hub(w, model); },
            [model](const ConfirmedSettings &c) {
                // Only the volume level and the feedback LED belong to the hub group.
                c.connect->setVolumeLevel(model->volumeLevel());
                c.connect->setFeedbackLed(model->feedbackLed());
            }};
}

// The tracer steps read the tracer when they run; an index outside the list
// is a write that fails.
DeviceWriteStep tracerMetadata(VantorConnectModel *model, int tracerIndex)
{
    // The group name is fixed from the index when the step is built, but the tracer is fetched at
    // write time, so edits made before the step runs are sent.
    return {tracerGroup(tracerIndex, "metadata"),
            [model, tracerIndex](VantorSettingsWriter *w) {
                if (tracerIndex < 0 || tracerIndex >= model->tracers().size())
                    return missing();
                return writeTracerMetadata(w, model->tracers().at(tracerIndex), tracerIndex);
            },
            [model, tracerIndex](const ConfirmedSettings &c) { confirmTracer(*model, *c.connect, tracerIndex, metadataFields); }};
}

DeviceWriteStep tracerGesture(VantorConnectModel *model, int tracerIndex)
{
    return {tracerGroup(tracerIndex, "gesture"),
            [model, tracerIndex](VantorSettingsWriter *w) {
                if (tracerIndex < 0 || tracerIndex >= model->tracers().size())
                    return missing();
                return writeTracerGesture(w, model->tracers().at(tracerIndex), tracerIndex);
            },
            [model, tracerIndex](const ConfirmedSettings &c) { confirmTracer(*model, *c.connect, tracerIndex, gestureFields); }};
}

DeviceWriteStep tracerProportional(VantorConnectModel *model, int tracerIndex)
{
    return {tracerGroup(tracerIndex, "proportional"),
            [model, tracerIndex](VantorSettingsWriter *w) {
                if (tracerIndex < 0 || tracerIndex >= model->tracers().size())
                    return missing();
                return writeTracerProportional(w, model->tracers().at(tracerIndex), tracerIndex);
            },
            [model, tracerIndex](const ConfirmedSettings &c) {
                confirmTracer(*model, *c.connect, tracerIndex, proportionalFields);
            }};
}

DeviceWriteStep outputMappings(VantorConnectModel *model, const QString &deviceKey)
{
    return {outputGroup(deviceKey, "actions"),
            [model, deviceKey](VantorSettingsWriter *w) {
                // The output is looked up again at write time. Its actions list is copied into the
                // coroutine's parameter, so the output pointer is not kept across the wait.
                const OutputDeviceConfig *output = model->getDeviceActions(deviceKey);
                if (!output)
                    return missing();
                return writeMappings(w, model, deviceKey, output->actions);
            },
            [model, deviceKey](const ConfirmedSettings &c) { confirmMappings(*model, *c.connect, deviceKey); }};
}

// Confirmation records the written codes in the edited model as well as in the confirmed copy, as
// confirmSwitchKeys does.
DeviceWriteStep outputKeyboardActions(VantorConnectModel *model, const QString &deviceKey)
{
    return {outputGroup(deviceKey, "switchKeys"),
            [model, deviceKey](VantorSettingsWriter *w) {
                const OutputDeviceConfig *output = model->getDeviceActions(deviceKey);
                if (!output)
                    return missing();
                return writeKeyboardActions(w, deviceKey, output->actions);
            },
            [model, deviceKey](const ConfirmedSettings &c) { confirmSwitchKeys(*model, *c.connect, deviceKey); }};
}

std::vector<DeviceWriteStep> outputMappingsAndKeys(VantorConnectModel *model, const QString &deviceKey,
                                                   const VantorConnectModel &held)
{
    std::vector<DeviceWriteStep> steps;
    const OutputDeviceConfig *output = model->getDeviceActions(deviceKey);
    if (output && deviceKey != VantorConnectModel::systemDeviceKey) {
        // The output's actions without those whose switch gets a key other than the one held maps,
        // per withoutRekeyedSwitches.
        const QList<ActionConfig> first = withoutRekeyedSwitches(output->actions, output->actions, held, deviceKey);
        // Equal sizes mean no held switch changes key, so no extra step is added.
        if (first.size() != output->actions.size()) {
            steps.push_back({outputGroup(deviceKey, "actionsBeforeKeys"),
                             [model, deviceKey, first](VantorSettingsWriter *w) { return writeMappings(w, model, deviceKey, first); },
                             [deviceKey, first](const ConfirmedSettings &c) {
                                 // A throwaway model holding only the sent list as this output's
                                 // actions, so confirmMappings copies exactly what went out rather
                                 // than the edited model's full list.
                                 VantorConnectModel written;
                                 written.setOutputDevice(deviceKey, OutputDeviceConfig{});
                                 written.editOutput(deviceKey, [&first](OutputDeviceConfig &o) { o.actions = first; });
                                 confirmMappings(written, *c.connect, deviceKey);
                             }});
        }
    }
    // Keys always come before the full mappings. For the system output or a missing output, these
    // two are the only steps.
    steps.push_back(outputKeyboardActions(model, deviceKey));
    steps.push_back(outputMappings(model, deviceKey));
    return steps;
}

DeviceWriteStep outputAdvanced(VantorConnectModel *model, const QString &deviceKey)
{
    return {outputGroup(deviceKey, "advanced"),
            [model, deviceKey](VantorSettingsWriter *w) { return writeOutputAdvanced(w, model, deviceKey); },
            [model, deviceKey](const ConfirmedSettings &c) {
                // The system output confirms its durations, scrolling and dead zones together, and
                // skips the hub-wide values.
                if (deviceKey == VantorConnectModel::systemDeviceKey) {
                    confirmOutput(*model, *c.connect, deviceKey, systemFields);
                    return;
                }
                // Every output's record carries the hub-wide values, but the
                // hub reports them from the first output's only.
                if (deviceKey == VantorConnectModel::bluetoothDeviceKeys.first()) {
                    // Only the first Bluetooth output's step confirms the hub-wide values; for any
                    // other output they stay as confirmed.
                    c.connect->setMouseSensitivity(model->mouseSensitivity());
                    c.connect->setScrollSensitivity(model->scrollSensitivity());
                    c.connect->setOperatingSystem(model->operatingSystem());
                }
                // Each non-system output confirms its own three durations.
                confirmOutput(*model, *c.connect, deviceKey, durationFields);
            }};
}

std::vector<DeviceWriteStep> outputAdvancedWithHubWide(VantorConnectModel *model, const QString &deviceKey)
{
    // For example, "bt2" gives steps for "bt2" and then "bt1", when the model has "bt1"; "bt1"
    // itself or "system" gives one step.
    std::vector<DeviceWriteStep> steps{outputAdvanced(model, deviceKey)};
    const QString &first = VantorConnectModel::bluetoothDeviceKeys.first();
    if (deviceKey != first && VantorConnectModel::bluetoothDeviceKeys.contains(deviceKey) && model->getDeviceActions(first))
        steps.push_back(outputAdvanced(model, first));
    return steps;
}

DeviceWriteStep outputDevice(VantorConnectModel *model, int bluetoothIndex)
{
    // An index outside bluetoothDeviceKeys gives an empty key, and that empty key also goes into
    // the group name.
    const QString key = VantorConnectModel::bluetoothDeviceKeys.value(bluetoothIndex);
    return {outputGroup(key, "scrollAndDeadzones"),
            [model, key, bluetoothIndex](VantorSettingsWriter *w) {
                const OutputDeviceConfig *output = model->getDeviceActions(key);
                if (!output)
                    return missing();
                // The whole output record goes to the write by value, with the Bluetooth index
                // rather than the key.
                return writeOutputDevice(w, *output, bluetoothIndex);
            },
            [model, key](const ConfirmedSettings &c) { confirmOutput(*model, *c.connect, key, scrollAndDeadzoneFields); }};
}

DeviceWriteStep outputDefaultKeys(int bluetoothIndex)
{
    const QString key = VantorConnectModel::bluetoothDeviceKeys.value(bluetoothIndex);
    // Nothing is read from a model: the write needs only the index, and confirmation sets this
    // output's confirmed codes to defaultKeyboardCodes.
    return {outputGroup(key, "defaultKeys"), [bluetoothIndex](VantorSettingsWriter *w) { return writeDefaultKeys(w, bluetoothIndex); },
            [key](const ConfirmedSettings &c) { c.connect->setKeyboardCodes(key, VantorConnectModel::defaultKeyboardCodes); }};
}

} // namespace vantor::write_steps
