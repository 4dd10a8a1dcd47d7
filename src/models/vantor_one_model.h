/*
 * Declares the model for one device: read-only device information, gesture settings, motion types
 * per body part, three Bluetooth output records addressed by index, and jack settings. The Qt
 * properties read through the same getters and write through the same setters, so property writes
 * get the same filtering of unchanged values.
 */
#pragma once

#include <map>
#include <optional>

#include <QList>
#include <QObject>
#include <QString>

#include "bluetooth_device_config.h"
#include "body_part.h"
#include "connection_status.h"
#include "device_info.h"
#include "gesture_behavior.h"
#include "jack_activation.h"
#include "motion_type.h"
#include "preset_threshold.h"

namespace vantor {

// Every setting and the device information of the connected One. Created once
// and kept for the whole run; connecting to another One overwrites only what
// that device reports. Setters notify through changed() only when the value
// differs; the device information notifies through infoChanged().
class VantorOneModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString deviceName READ deviceNameText NOTIFY infoChanged)
    Q_PROPERTY(QString firmwareVersionDisplay READ firmwareVersionDisplay NOTIFY infoChanged)
    Q_PROPERTY(QString serialNumberDisplay READ serialNumberDisplay NOTIFY infoChanged)
    Q_PROPERTY(QString batteryLevelDisplay READ batteryLevelDisplay NOTIFY infoChanged)
    Q_PROPERTY(bool isMultiGestureSupported READ isMultiGestureSupported NOTIFY infoChanged)
    Q_PROPERTY(double gestureSpeed READ gestureSpeed WRITE setGestureSpeed NOTIFY changed)
    Q_PROPERTY(double jackShortSwitchDuration READ jackShortSwitchDuration WRITE setJackShortSwitchDuration NOTIFY changed)
    Q_PROPERTY(double jackLongSwitchDuration READ jackLongSwitchDuration WRITE setJackLongSwitchDuration NOTIFY changed)

public:
    // Fixes the length of m_bluetoothDevices at construction, so valid indexes are 0 to 2.
    static constexpr int bluetoothDeviceCount = 3;

    explicit VantorOneModel(QObject *parent = nullptr);

    // Device information.
    const std::optional<QString> &deviceName() const { return m_deviceName; }
    // An absent name reads as an empty string for the deviceName property.
    QString deviceNameText() const { return m_deviceName.value_or(QString()); }
    // Starts at -1, before any device information is applied.
    int batteryLevel() const { return m_batteryLevel; }
    qint64 serialNumber() const { return m_serialNumber; }
    const std::optional<QString> &firmwareVersion() const { return m_firmwareVersion; }
    // Starts unplugged and changes only through applyDeviceInfo.
    ConnectionStatus jackStatus() const { return m_jackStatus; }

    // Gesture settings.
    std::optional<GestureBehavior> gestureBehavior() const { return m_gestureBehavior; }
    // Passing nothing is allowed; resetToDefaults sets simple.
    void setGestureBehavior(std::optional<GestureBehavior> behavior);
    BodyPart bodyPart() const { return m_bodyPart; }
    void setBodyPart(BodyPart bodyPart);
    double gestureSpeed() const { return m_gestureSpeed; }
    // The value is in milliseconds; an equal value, compared with ==, does not notify.
    void setGestureSpeed(double milliseconds);
    PresetThreshold gestureSensitivity() const { return m_gestureSensitivity; }
    void setGestureSensitivity(PresetThreshold preset);

    // Motion type per body part; a body part without a choice uses its default.
    const std::map<BodyPart, MotionType> &motionTypes() const { return m_motionTypes; }
    void setMotionType(BodyPart bodyPart, MotionType motionType); // always notifies
    // An explicit choice if one is stored, otherwise bodyPart.defaultMotionType().
    MotionType getMotionType(BodyPart bodyPart) const;
    // The default of BodyPart::auto_, independent of any stored choice.
    MotionType getDefaultMotionType() const;

    // Bluetooth outputs. setBluetoothDevice replaces one record (an index
    // outside the list changes nothing) and notifies when it differs.
    const QList<BluetoothDeviceConfig> &bluetoothDevices() const { return m_bluetoothDevices; }
    void setBluetoothDevice(int deviceIndex, const BluetoothDeviceConfig &device);
    // Returns "None" for an index outside 0 to 2.
    QString getGestureAction(int deviceIndex, const QString &gestureType) const;
    void setGestureAction(int deviceIndex, const QString &gestureType, const QString &action);
    // These three ignore an index outside the list and notify only when the millisecond value
    // differs.
    void setBtSingleClickDuration(int deviceIndex, double milliseconds);
    void setBtDoubleClickDuration(int deviceIndex, double milliseconds);
    void setBtKeystrokeDuration(int deviceIndex, double milliseconds);

    // Jack.
    JackActivation jackSingleActivation() const { return m_jackSingleActivation; }
    // Each of the three activation setters notifies only on a change.
    void setJackSingleActivation(JackActivation activation);
    JackActivation jackDoubleActivation() const { return m_jackDoubleActivation; }
    void setJackDoubleActivation(JackActivation activation);
    JackActivation jackTripleActivation() const { return m_jackTripleActivation; }
    void setJackTripleActivation(JackActivation activation);
    double jackShortSwitchDuration() const { return m_jackShortSwitchDuration; }
    void setJackShortSwitchDuration(double milliseconds);
    double jackLongSwitchDuration() const { return m_jackLongSwitchDuration; }
    void setJackLongSwitchDuration(double milliseconds);

    // Display texts.
    QString firmwareVersionDisplay() const;
    QString serialNumberDisplay() const;
    QString batteryLevelDisplay() const;
    // Tied to infoChanged because it depends only on the firmware version.
    bool isMultiGestureSupported() const;

    // Overwrites name, battery, serial and firmware; the jack and Bluetooth statuses change only
    // when the info reports them.
    void applyDeviceInfo(const DeviceInfo &info);
    // The factory settings the device information screen's reset writes.
    void resetToDefaults();

Q_SIGNALS:
    // Emitted by the settings setters and by resetToDefaults.
    void changed();
    // Emitted only by applyDeviceInfo.
    void infoChanged();

private:
    // Bounds come from the list size, which stays at bluetoothDeviceCount because no method here
    // inserts or removes records.
    bool _validIndex(int deviceIndex) const { return deviceIndex >= 0 && deviceIndex < m_bluetoothDevices.size(); }
    // Shared by all the millisecond setters; notifies only when the new value differs.
    void _setDuration(double &field, double value);

    // The default name until applyDeviceInfo overwrites it.
    std::optional<QString> m_deviceName = QStringLiteral("Vantor One");
    int m_batteryLevel = -1;
    qint64 m_serialNumber = 0;
    std::optional<QString> m_firmwareVersion;
    // Empty at construction; resetToDefaults sets simple.
    std::optional<GestureBehavior> m_gestureBehavior;
    BodyPart m_bodyPart = BodyPart::auto_;
    double m_gestureSpeed = 250.0;
    // Holds only body parts with an explicit choice; no method here removes entries.
    std::map<BodyPart, MotionType> m_motionTypes;
    PresetThreshold m_gestureSensitivity = PresetThreshold::medium;
    // Three records from the constructor, addressed by index.
    QList<BluetoothDeviceConfig> m_bluetoothDevices;
    ConnectionStatus m_jackStatus = ConnectionStatus::unplugged;
    // All three activations start at none; resetToDefaults sets the single activation to
    // shortPress.
    JackActivation m_jackSingleActivation = JackActivation::none;
    JackActivation m_jackDoubleActivation = JackActivation::none;
    JackActivation m_jackTripleActivation = JackActivation::none;
    double m_jackShortSwitchDuration = 100.0;
    double m_jackLongSwitchDuration = 1000.0;
};

} // namespace vantor
