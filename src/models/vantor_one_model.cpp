/*
 * Stores the device's gesture, Bluetooth output and jack settings along with its device
 * information. Enum and optional setters go through assign, which writes and reports true only
 * when the value differs, and millisecond setters go through _setDuration. Setters for a Bluetooth
 * output first check the index with _validIndex; an out-of-range index changes nothing and emits
 * nothing. Setting changes emit changed(), while applyDeviceInfo emits infoChanged().
 */
#include "vantor_one_model.h"

#include "device_display_texts.h"

namespace vantor {

namespace {

// Reals count as changed when unequal; a NaN on either side is a change.
bool sameReal(double a, double b) { return a == b; }

// Returns whether the field changed, so callers emit changed() only on a real change. T needs
// operator==.
template <typename T>
bool assign(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

// The list starts with three default records, so indexes 0 to 2 are valid from construction on.
VantorOneModel::VantorOneModel(QObject *parent) : QObject(parent), m_bluetoothDevices(bluetoothDeviceCount) {}

void VantorOneModel::setGestureBehavior(std::optional<GestureBehavior> behavior)
{
    if (assign(m_gestureBehavior, behavior))
        Q_EMIT changed();
}

void VantorOneModel::setBodyPart(BodyPart bodyPart)
{
    if (assign(m_bodyPart, bodyPart))
        Q_EMIT changed();
}

void VantorOneModel::setGestureSpeed(double milliseconds)
{
    _setDuration(m_gestureSpeed, milliseconds);
}

void VantorOneModel::setGestureSensitivity(PresetThreshold preset)
{
    if (assign(m_gestureSensitivity, preset))
        Q_EMIT changed();
}

void VantorOneModel::setMotionType(BodyPart bodyPart, MotionType motionType)
{
    // There is no equality check here: setting the same motion type again still emits changed().
    m_motionTypes.insert_or_assign(bodyPart, motionType);
    Q_EMIT changed();
}

MotionType VantorOneModel::getMotionType(BodyPart bodyPart) const
{
    const auto it = m_motionTypes.find(bodyPart);
    // Falls back to the body part's own default, so motionTypes() lists only explicit choices.
    return it != m_motionTypes.end() ? it->second : bodyPart.defaultMotionType();
}

MotionType VantorOneModel::getDefaultMotionType() const
{
    return BodyPart(BodyPart::auto_).defaultMotionType();
}

QString VantorOneModel::getGestureAction(int deviceIndex, const QString &gestureType) const
{
    // An invalid index reads as "None"; a valid one defers to the record's own action lookup.
    if (!_validIndex(deviceIndex))
        return QStringLiteral("None");
    return m_bluetoothDevices[deviceIndex].actions.action(gestureType);
}

void VantorOneModel::setGestureAction(int deviceIndex, const QString &gestureType, const QString &action)
{
    if (!_validIndex(deviceIndex))
        return;
    // Notifies after any call with a valid index, even when that action was already set.
    m_bluetoothDevices[deviceIndex].actions.setAction(gestureType, action);
    Q_EMIT changed();
}

void VantorOneModel::setBtSingleClickDuration(int deviceIndex, double milliseconds)
{
    if (_validIndex(deviceIndex))
        _setDuration(m_bluetoothDevices[deviceIndex].singleClickDuration, milliseconds);
}

void VantorOneModel::setBtDoubleClickDuration(int deviceIndex, double milliseconds)
{
    if (_validIndex(deviceIndex))
        _setDuration(m_bluetoothDevices[deviceIndex].doubleClickDuration, milliseconds);
}

void VantorOneModel::setBtKeystrokeDuration(int deviceIndex, double milliseconds)
{
    if (_validIndex(deviceIndex))
        _setDuration(m_bluetoothDevices[deviceIndex].keystrokeDuration, milliseconds);
}

void VantorOneModel::setJackSingleActivation(JackActivation activation)
{
    if (assign(m_jackSingleActivation, activation))
        Q_EMIT changed();
}

void VantorOneModel::setJackDoubleActivation(JackActivation activation)
{
    if (assign(m_jackDoubleActivation, activation))
        Q_EMIT changed();
}

void VantorOneModel::setJackTripleActivation(JackActivation activation)
{
    if (assign(m_jackTripleActivation, activation))
        Q_EMIT changed();
}

void VantorOneModel::setJackShortSwitchDuration(double milliseconds)
{
    _setDuration(m_jackShortSwitchDuration, milliseconds);
}

void VantorOneModel::setJackLongSwitchDuration(double milliseconds)
{
    _setDuration(m_jackLongSwitchDuration, milliseconds);
}

void VantorOneModel::_setDuration(double &field, double value)
{
    if (sameReal(field, value))
        return;
    field = value;
    Q_EMIT changed();
}

QString VantorOneModel::firmwareVersionDisplay() const
{
    return firmwareVersionDisplayText(m_firmwareVersion);
}

QString VantorOneModel::serialNumberDisplay() const
{
    return serialNumberDisplayText(m_serialNumber);
}

QString VantorOneModel::batteryLevelDisplay() const
{
    return batteryLevelDisplayText(m_batteryLevel);
}

bool VantorOneModel::isMultiGestureSupported() const
{
    // Absent or empty firmware counts as unsupported. Any other text except exactly "v0.2" or
    // "v0.3" is supported, for example "v0.4", and also "v0.2.1".
    if (!m_firmwareVersion || m_firmwareVersion->isEmpty())
        return false;
    return *m_firmwareVersion != QLatin1String("v0.2") && *m_firmwareVersion != QLatin1String("v0.3");
}

void VantorOneModel::applyDeviceInfo(const DeviceInfo &info)
{
    m_deviceName = info.name;
    m_batteryLevel = info.batteryLevel;
    m_serialNumber = info.serialNumber;
    m_firmwareVersion = info.firmwareVersion;
    // The jack status follows the report only when one is present: 1 means connected, and any
    // other value means unplugged.
    if (info.outputDeviceStatus)
        m_jackStatus = *info.outputDeviceStatus == 1 ? ConnectionStatus::connected : ConnectionStatus::unplugged;
    if (info.bluetoothStatuses) {
        const QList<int> &statuses = *info.bluetoothStatuses;
        // Codes past the third are ignored, and a shorter list leaves the remaining outputs'
        // status as it was.
        for (qsizetype i = 0; i < statuses.size() && i < m_bluetoothDevices.size(); ++i)
            m_bluetoothDevices[i].status = connectionStatusFromBluetoothCode(statuses[i]);
    }
    // Emitted on every call, whether anything changed or not.
    Q_EMIT infoChanged();
}

void VantorOneModel::setBluetoothDevice(int deviceIndex, const BluetoothDeviceConfig &device)
{
    if (!_validIndex(deviceIndex) || m_bluetoothDevices.at(deviceIndex) == device)
        return;
    m_bluetoothDevices[deviceIndex] = device;
    Q_EMIT changed();
}

void VantorOneModel::resetToDefaults()
{
    m_gestureBehavior = GestureBehavior::simple;
    m_bodyPart = BodyPart::auto_;
    m_gestureSpeed = 250.0;
    m_gestureSensitivity = PresetThreshold::medium;
    // Each output's status and the stored motion-type choices are not reset.
    for (BluetoothDeviceConfig &device : m_bluetoothDevices) {
        device.actions.singleAction = QStringLiteral("A");
        device.actions.doubleAction = QStringLiteral("None");
        device.actions.tripleAction = QStringLiteral("None");
        device.singleClickDuration = 75.0;
        device.doubleClickDuration = 150.0;
        device.keystrokeDuration = 75.0;
    }
    // Single activation becomes shortPress, unlike its construction default of none.
    m_jackSingleActivation = JackActivation::shortPress;
    m_jackDoubleActivation = JackActivation::none;
    m_jackTripleActivation = JackActivation::none;
    m_jackShortSwitchDuration = 100.0;
    m_jackLongSwitchDuration = 1000.0;
    // Notifies once, even if everything was already at these values.
    Q_EMIT changed();
}

} // namespace vantor
