/*
 * Keeps the hub's settings in memory: four named tracers, an ordered list of outputs keyed by
 * device key (three Bluetooth outputs, then the system output), keyboard codes for each output,
 * and hub-wide values. Lookups go through _output and _tracer, which return pointers into those
 * lists, and the const getters reuse them through const_cast. The output and action mutators reach
 * their target through _output, change it in place and emit changed(). Whether an action counts as
 * active depends on the tracer it names as its source, so a change to a tracer's mode moves
 * actions between getActiveActions and getInactiveActions.
 */
#include "vantor_connect_model.h"

#include "base64_text.h"
#include "connection_status.h"
#include "device_display_texts.h"

namespace vantor {

// Order matters: applyDeviceInfo maps index i of the device's status list to
// bluetoothDeviceKeys[i], and the constructor appends outputs in this order.
const QStringList VantorConnectModel::bluetoothDeviceKeys = {QStringLiteral("bt1"), QStringLiteral("bt2"),
                                                            QStringLiteral("bt3")};
const QString VantorConnectModel::systemDeviceKey = QStringLiteral("system");
const VantorConnectModel::KeyboardCodes VantorConnectModel::defaultKeyboardCodes{4, 5, 6, 7, 8, 9};

namespace {

// Only name, location and mode are set. The other fields keep the TracerConfig defaults (gesture
// speed 500, medium sensitivity, multi processing), which differ from the values
// resetTracerToDefaults writes.
TracerConfig tracer(const char *name, TracerLocation location, TracerMode mode)
{
    TracerConfig config;
    config.name = QString::fromLatin1(name);
    config.location = location;
    config.mode = mode;
    return config;
}

} // namespace

VantorConnectModel::VantorConnectModel(QObject *parent) : QObject(parent)
{
    // List order is the wire order T0 to T3. Tracers are later found by these exact names, so
    // action sources that name a different text find no tracer.
    m_tracers = {
        tracer("Tracer A", TracerLocation::head, TracerMode::proportional),
        tracer("Tracer B", TracerLocation::wrist, TracerMode::gesture),
        tracer("Tracer C", TracerLocation::head, TracerMode::off),
        tracer("Controller", TracerLocation::chest, TracerMode::bodyReference),
    };
    // Each Bluetooth output starts with a default config and six absent keyboard codes. The system
    // output gets no keyboard-codes entry.
    for (const QString &key : bluetoothDeviceKeys) {
        m_outputDevices.append({key, OutputDeviceConfig{}});
        m_keyboardCodes.insert(key, KeyboardCodes(6));
    }
    // The system output is appended last and starts connected. applyDeviceInfo never changes its
    // status, because it only walks the Bluetooth keys.
    OutputDeviceConfig system;
    system.status = ConnectionStatus::connected;
    m_outputDevices.append({systemDeviceKey, system});
}

void VantorConnectModel::resetTracerToDefaults(TracerConfig &tracer)
{
    tracer.mode = TracerMode::off;
    tracer.location = TracerLocation::head;
    tracer.rangeOfMotion = RangeOfMotion{20, 20, 20, 20, 20, 20};
    tracer.sensitivity = SensitivityLevel::mediumHigh;
    tracer.gestureSpeed = 250;
    tracer.motionType = MotionType::auto_;
    tracer.presetThreshold = PresetThreshold::medium;
    tracer.gestureProcessing = GestureProcessing::simple;
}

void VantorConnectModel::resetOutputDurations(OutputDeviceConfig &output)
{
    output.singleClickDuration = 75;
    output.doubleClickDuration = 150;
    output.keypressDuration = 75;
}

void VantorConnectModel::resetToDefaults()
{
    m_volumeLevel = VolumeLevel::medium;
    m_feedbackLed = FeedbackLed::on;
    for (TracerConfig &tracer : m_tracers)
        resetTracerToDefaults(tracer);
    // This loop includes the system output, so its actions are cleared and its settings reset too.
    // Every output's status is left as it was.
    for (auto &[key, output] : m_outputDevices) {
        output.actions.clear();
        output.invertScroll = true;
        output.deadzones = OutputDeviceDeadzones{};
        resetOutputDurations(output);
    }
    // Only the Bluetooth entries are replaced; an entry added for any other key through
    // setKeyboardCodes keeps its codes.
    for (const QString &key : bluetoothDeviceKeys)
        m_keyboardCodes[key] = defaultKeyboardCodes;
    m_mouseSensitivity = 8.0;
    m_scrollSensitivity = 3.0;
    m_operatingSystem = OperatingSystem::windows;
    // Emitted unconditionally, even when every value was already at its default.
    Q_EMIT changed();
}

QString VantorConnectModel::firmwareVersionDisplay() const
{
    return firmwareVersionDisplayText(m_firmwareVersion);
}

QString VantorConnectModel::serialNumberDisplay() const
{
    return serialNumberDisplayText(m_serialNumber);
}

QString VantorConnectModel::batteryLevelDisplay() const
{
    return batteryLevelDisplayText(m_batteryLevel);
}

void VantorConnectModel::applyDeviceInfo(const DeviceInfo &info)
{
    m_deviceName = info.name;
    m_batteryLevel = info.batteryLevel;
    m_serialNumber = info.serialNumber;
    m_firmwareVersion = info.firmwareVersion;
    // Absent statuses leave every output status as it was. Example: a list of two codes updates
    // bt1 and bt2 only, while a list of five updates the three Bluetooth outputs and ignores the
    // rest.
    if (info.bluetoothStatuses) {
        const QList<int> &statuses = *info.bluetoothStatuses;
        for (qsizetype i = 0; i < statuses.size() && i < bluetoothDeviceKeys.size(); ++i) {
            if (OutputDeviceConfig *output = _output(bluetoothDeviceKeys[i]))
                output->status = connectionStatusFromBluetoothCode(statuses[i]);
        }
    }
    // Emitted on every call; name, battery, serial and firmware are overwritten from info each
    // time, whether or not they differ.
    Q_EMIT infoChanged();
}

TracerConfig *VantorConnectModel::_tracer(const QString &name)
{
    for (TracerConfig &t : m_tracers) {
        if (t.name == name)
            return &t;
    }
    return nullptr;
}

const TracerConfig *VantorConnectModel::getTracer(const QString &name) const
{
    // The returned pointer refers into m_tracers, so it is only meaningful until that list is next
    // modified.
    return const_cast<VantorConnectModel *>(this)->_tracer(name);
}

void VantorConnectModel::setTracer(int index, const TracerConfig &tracer)
{
    // A negative or too-large index, or a record equal field by field, leaves both the list and
    // the signals untouched.
    if (index < 0 || index >= m_tracers.size() || m_tracers.at(index) == tracer)
        return;
    m_tracers[index] = tracer;
    Q_EMIT changed();
}

void VantorConnectModel::setVolumeLevel(std::optional<VolumeLevel> value)
{
    if (m_volumeLevel == value)
        return;
    m_volumeLevel = value;
    Q_EMIT changed();
}

void VantorConnectModel::setFeedbackLed(std::optional<FeedbackLed> value)
{
    if (m_feedbackLed == value)
        return;
    m_feedbackLed = value;
    Q_EMIT changed();
}

void VantorConnectModel::setOutputDevice(const QString &deviceKey, const OutputDeviceConfig &output)
{
    OutputDeviceConfig *current = _output(deviceKey);
    if (!current || *current == output)
        return;
    *current = output;
    Q_EMIT changed();
}

void VantorConnectModel::editOutput(const QString &deviceKey, const std::function<void(OutputDeviceConfig &)> &change)
{
    // The change is applied to a copy so that setOutputDevice can compare it with the stored
    // record and notify only on a real difference. Unlike updateTracer, a no-op change emits
    // nothing.
    const OutputDeviceConfig *current = getDeviceActions(deviceKey);
    if (!current)
        return;
    OutputDeviceConfig output = *current;
    change(output);
    setOutputDevice(deviceKey, output);
}

void VantorConnectModel::setKeyboardCodes(const QString &deviceKey, const KeyboardCodes &codes)
{
    // Any key is accepted: an unknown key, the system key included, gets a new entry and a
    // notification.
    if (m_keyboardCodes.contains(deviceKey) && m_keyboardCodes.value(deviceKey) == codes)
        return;
    m_keyboardCodes.insert(deviceKey, codes);
    Q_EMIT changed();
}

void VantorConnectModel::updateTracer(const QString &name, const std::function<void(TracerConfig &)> &change)
{
    // For a known name this notifies after every call, even when the callback left the tracer
    // unchanged. An unknown name does nothing.
    if (TracerConfig *t = _tracer(name)) {
        change(*t);
        Q_EMIT changed();
    }
}

void VantorConnectModel::setMouseSensitivity(double value)
{
    if (m_mouseSensitivity == value)
        return;
    m_mouseSensitivity = value;
    Q_EMIT changed();
}

void VantorConnectModel::setScrollSensitivity(double value)
{
    if (m_scrollSensitivity == value)
        return;
    m_scrollSensitivity = value;
    Q_EMIT changed();
}

void VantorConnectModel::setOperatingSystem(OperatingSystem value)
{
    if (m_operatingSystem == value)
        return;
    m_operatingSystem = value;
    Q_EMIT changed();
}

QStringList VantorConnectModel::outputDeviceKeys() const
{
    QStringList keys;
    // Keys come back in list order (bt1, bt2, bt3, system), as the constructor built them.
    for (const auto &entry : m_outputDevices)
        keys.append(entry.first);
    return keys;
}

OutputDeviceConfig *VantorConnectModel::_output(const QString &deviceKey)
{
    for (auto &entry : m_outputDevices) {
        if (entry.first == deviceKey)
            return &entry.second;
    }
    return nullptr;
}

const OutputDeviceConfig *VantorConnectModel::getDeviceActions(const QString &deviceKey) const
{
    return const_cast<VantorConnectModel *>(this)->_output(deviceKey);
}

const ActionConfig *VantorConnectModel::findAction(const QString &deviceKey, const QString &actionName) const
{
    const OutputDeviceConfig *output = getDeviceActions(deviceKey);
    if (!output)
        return nullptr;
    for (const ActionConfig &action : output->actions) {
        if (action.actionName == actionName)
            return &action;
    }
    return nullptr;
}

QSet<QString> VantorConnectModel::getAssignedActionNames(const QString &deviceKey) const
{
    QSet<QString> names;
    if (const OutputDeviceConfig *output = getDeviceActions(deviceKey)) {
        for (const ActionConfig &action : output->actions)
            names.insert(action.actionName);
    }
    return names;
}

bool VantorConnectModel::isActionActive(const QString &deviceKey, const QString &actionName) const
{
    const OutputDeviceConfig *output = getDeviceActions(deviceKey);
    if (!output)
        return false;
    // Only the first action with that name is judged. A source naming no tracer makes it inactive;
    // otherwise the action decides from the tracer's mode and gesture processing.
    for (const ActionConfig &action : output->actions) {
        if (action.actionName != actionName)
            continue;
        const TracerConfig *t = getTracer(action.source);
        return t && action.isCompatibleWithTracer(t->mode, t->gestureProcessing);
    }
    return false;
}

QList<ActionConfig> VantorConnectModel::getActiveActions(const QString &deviceKey) const
{
    QList<ActionConfig> result;
    if (const OutputDeviceConfig *output = getDeviceActions(deviceKey)) {
        for (const ActionConfig &action : output->actions) {
            // Actions are checked by name, so two actions sharing a name are both classified by
            // the first of them.
            if (isActionActive(deviceKey, action.actionName))
                result.append(action);
        }
    }
    return result;
}

QList<ActionConfig> VantorConnectModel::getInactiveActions(const QString &deviceKey) const
{
    QList<ActionConfig> result;
    if (const OutputDeviceConfig *output = getDeviceActions(deviceKey)) {
        for (const ActionConfig &action : output->actions) {
            if (!isActionActive(deviceKey, action.actionName))
                result.append(action);
        }
    }
    return result;
}

void VantorConnectModel::addAction(const QString &deviceKey, const ActionConfig &action)
{
    if (OutputDeviceConfig *output = _output(deviceKey)) {
        // There is no duplicate check: an action with an existing name is appended beside it, and
        // the name-based lookups then reach only the first one.
        output->actions.append(action);
        Q_EMIT changed();
    }
}

void VantorConnectModel::updateAction(const QString &deviceKey, const QString &actionName,
                                      const std::function<void(ActionConfig &)> &change)
{
    OutputDeviceConfig *output = _output(deviceKey);
    if (!output)
        return;
    for (ActionConfig &action : output->actions) {
        // Only the first match is changed, and changed() fires only when a match is found.
        if (action.actionName == actionName) {
            change(action);
            Q_EMIT changed();
            return;
        }
    }
}

void VantorConnectModel::removeAction(const QString &deviceKey, const QString &actionName)
{
    if (OutputDeviceConfig *output = _output(deviceKey)) {
        // Removes every action with that name. changed() is emitted for any known key, even when
        // nothing was removed.
        output->actions.removeIf([&](const ActionConfig &action) { return action.actionName == actionName; });
        Q_EMIT changed();
    }
}

void VantorConnectModel::copyActionsAndOutputSettings(const QString &fromKey, const QString &toKey)
{
    // Copying an output onto itself, or to or from the system output, is refused.
    if (fromKey == toKey || fromKey == systemDeviceKey || toKey == systemDeviceKey)
        return;
    const OutputDeviceConfig *from = getDeviceActions(fromKey);
    OutputDeviceConfig *to = _output(toKey);
    if (!from || !to)
        return;
    // The target's actions are replaced, not merged, and every copy starts with immediate
    // activation whatever its source setting. The connection status is not copied.
    to->actions.clear();
    for (ActionConfig copy : from->actions) {
        copy.activationTime = ActivationTime::immediate;
        to->actions.append(copy);
    }
    to->invertScroll = from->invertScroll;
    to->singleClickDuration = from->singleClickDuration;
    to->doubleClickDuration = from->doubleClickDuration;
    to->keypressDuration = from->keypressDuration;
    // Deadzones are rebuilt member by member from the source, with both center lists built from
    // the source's elements.
    to->deadzones = OutputDeviceDeadzones{
            .xCenter = QList<double>(from->deadzones.xCenter.cbegin(), from->deadzones.xCenter.cend()),
            .yCenter = QList<double>(from->deadzones.yCenter.cbegin(), from->deadzones.yCenter.cend()),
            .xAxis = from->deadzones.xAxis,
            .yAxis = from->deadzones.yAxis,
    };
    Q_EMIT changed();
}

double VantorConnectModel::getSingleClickDuration(const QString &deviceKey) const
{
    const OutputDeviceConfig *output = getDeviceActions(deviceKey);
    // For an unknown key these three getters yield 100, 200 and 100, not the 75, 150 and 75 that
    // resetOutputDurations writes.
    return output ? output->singleClickDuration : 100.0;
}

double VantorConnectModel::getDoubleClickDuration(const QString &deviceKey) const
{
    const OutputDeviceConfig *output = getDeviceActions(deviceKey);
    return output ? output->doubleClickDuration : 200.0;
}

double VantorConnectModel::getKeypressDuration(const QString &deviceKey) const
{
    const OutputDeviceConfig *output = getDeviceActions(deviceKey);
    return output ? output->keypressDuration : 100.0;
}

void VantorConnectModel::setSingleClickDuration(const QString &deviceKey, double value)
{
    _setOutputDuration(deviceKey, &OutputDeviceConfig::singleClickDuration, value);
}

void VantorConnectModel::setDoubleClickDuration(const QString &deviceKey, double value)
{
    _setOutputDuration(deviceKey, &OutputDeviceConfig::doubleClickDuration, value);
}

void VantorConnectModel::setKeypressDuration(const QString &deviceKey, double value)
{
    _setOutputDuration(deviceKey, &OutputDeviceConfig::keypressDuration, value);
}

// field selects which duration member to write, so all three duration setters share the
// unknown-key and equal-value checks.
void VantorConnectModel::_setOutputDuration(const QString &deviceKey, double OutputDeviceConfig::*field, double value)
{
    OutputDeviceConfig *output = _output(deviceKey);
    if (!output || output->*field == value)
        return;
    output->*field = value;
    Q_EMIT changed();
}

QString VantorConnectModel::decodeBase64DeviceName(const QString &encoded, const QString &fallback)
{
    // Empty input skips decoding and yields the fallback directly.
    if (encoded.isEmpty())
        return fallback;
    const auto bytes = decodeBase64Strict(encoded);
    // Input that decodeBase64Strict rejects is shown exactly as given.
    if (!bytes)
        return encoded;
    QString text = QString::fromUtf8(*bytes);
    if (const qsizetype nul = text.indexOf(QChar(0)); nul >= 0)
        text.truncate(nul);
    // Example: decoded text "Desk", TAB, "PC", NUL, "xx" is cut at the NUL, then the TAB (0x09) is
    // removed, giving "DeskPC". Text made only of control characters ends up empty and yields the
    // fallback.
    text.removeIf([](QChar c) { return c.unicode() <= 0x1f || c.unicode() == 0x7f; });
    return text.isEmpty() ? fallback : text;
}

} // namespace vantor
