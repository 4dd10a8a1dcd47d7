#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include "action_config.h"
#include "device_info.h"
#include "feedback_led.h"
#include "operating_system.h"
#include "output_device_config.h"
#include "tracer_config.h"
#include "volume_level.h"

namespace vantor {

// Everything the app knows about the connected Connect hub. Created once and
// kept for the whole run; reading another hub overwrites only what it reports.
//
// Outputs are addressed by device key ("bt1", "bt2", "bt3", "system"), tracers
// by name. Every change goes through a method that notifies: changed() for the
// settings, infoChanged() for the device information; setters notify only
// when the value differs.
class VantorConnectModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString deviceName READ deviceNameText NOTIFY infoChanged)
    Q_PROPERTY(QString firmwareVersionDisplay READ firmwareVersionDisplay NOTIFY infoChanged)
    Q_PROPERTY(QString serialNumberDisplay READ serialNumberDisplay NOTIFY infoChanged)
    Q_PROPERTY(QString batteryLevelDisplay READ batteryLevelDisplay NOTIFY infoChanged)
    Q_PROPERTY(double mouseSensitivity READ mouseSensitivity WRITE setMouseSensitivity NOTIFY changed)
    Q_PROPERTY(double scrollSensitivity READ scrollSensitivity WRITE setScrollSensitivity NOTIFY changed)

public:
    static const QStringList bluetoothDeviceKeys; // "bt1", "bt2", "bt3"
    static const QString systemDeviceKey; // "system"

    explicit VantorConnectModel(QObject *parent = nullptr);

    // Device information.
    const std::optional<QString> &deviceName() const { return m_deviceName; }
    QString deviceNameText() const { return m_deviceName.value_or(QString()); }
    int batteryLevel() const { return m_batteryLevel; }
    qint64 serialNumber() const { return m_serialNumber; }
    const std::optional<QString> &firmwareVersion() const { return m_firmwareVersion; }
    QString firmwareVersionDisplay() const;
    QString serialNumberDisplay() const;
    QString batteryLevelDisplay() const;
    void applyDeviceInfo(const DeviceInfo &info);

    // Tracers, in wire order (T0, T1, ...).
    const QList<TracerConfig> &tracers() const { return m_tracers; }
    // Replaces the tracer at that list position; outside the list nothing changes.
    void setTracer(int index, const TracerConfig &tracer);
    const TracerConfig *getTracer(const QString &name) const;
    void updateTracer(const QString &name, const std::function<void(TracerConfig &)> &change);

    // Hub-wide settings (notify on change).
    double mouseSensitivity() const { return m_mouseSensitivity; }
    void setMouseSensitivity(double value);
    double scrollSensitivity() const { return m_scrollSensitivity; }
    void setScrollSensitivity(double value);
    OperatingSystem operatingSystem() const { return m_operatingSystem; }
    void setOperatingSystem(OperatingSystem value);

    // Hub settings.
    std::optional<VolumeLevel> volumeLevel() const { return m_volumeLevel; }
    void setVolumeLevel(std::optional<VolumeLevel> value);
    std::optional<FeedbackLed> feedbackLed() const { return m_feedbackLed; }
    void setFeedbackLed(std::optional<FeedbackLed> value);

    // Outputs.
    QStringList outputDeviceKeys() const;
    const OutputDeviceConfig *getDeviceActions(const QString &deviceKey) const;
    // The action of that name on that output, or null.
    const ActionConfig *findAction(const QString &deviceKey, const QString &actionName) const;
    // Replaces the output of that key; an unknown key changes nothing.
    void setOutputDevice(const QString &deviceKey, const OutputDeviceConfig &output);
    // Changes one output in place; notifies when it changed. Unknown key: nothing.
    void editOutput(const QString &deviceKey, const std::function<void(OutputDeviceConfig &)> &change);
    QSet<QString> getAssignedActionNames(const QString &deviceKey) const;
    bool isActionActive(const QString &deviceKey, const QString &actionName) const;
    QList<ActionConfig> getActiveActions(const QString &deviceKey) const;
    QList<ActionConfig> getInactiveActions(const QString &deviceKey) const;
    void addAction(const QString &deviceKey, const ActionConfig &action);
    void updateAction(const QString &deviceKey, const QString &actionName, const std::function<void(ActionConfig &)> &change);
    void removeAction(const QString &deviceKey, const QString &actionName);
    void copyActionsAndOutputSettings(const QString &fromKey, const QString &toKey);

    double getSingleClickDuration(const QString &deviceKey) const;
    double getDoubleClickDuration(const QString &deviceKey) const;
    double getKeypressDuration(const QString &deviceKey) const;
    void setSingleClickDuration(const QString &deviceKey, double value);
    void setDoubleClickDuration(const QString &deviceKey, double value);
    void setKeypressDuration(const QString &deviceKey, double value);

    // Keyboard code (HID usage) of switches 1 to 6 of each Bluetooth output, as
    // read from the hub (A1 to A6); each may be absent.
    using KeyboardCodes = QList<std::optional<int>>;
    const QMap<QString, KeyboardCodes> &keyboardCodes() const { return m_keyboardCodes; }
    void setKeyboardCodes(const QString &deviceKey, const KeyboardCodes &codes);

    // Factory settings, which the device information screen's reset writes
    // to the hub: hub settings, every tracer (names stay), every output's
    // actions and output settings, the switch keys and the hub-wide values.
    // Notifies once. Device information and pairing states stay.
    void resetToDefaults();
    // The factory settings of one tracer (its name stays) and of one
    // output's durations; the switch keys A to F of a Bluetooth output.
    static void resetTracerToDefaults(TracerConfig &tracer);
    static void resetOutputDurations(OutputDeviceConfig &output);
    static const KeyboardCodes defaultKeyboardCodes;

    // A host name as the hub reports it: Base64 of UTF-8, cut at the first NUL,
    // control characters removed. The fallback when nothing is left;
    // the text itself when it is not Base64.
    static QString decodeBase64DeviceName(const QString &encoded, const QString &fallback);

Q_SIGNALS:
    void changed();
    void infoChanged();

private:
    OutputDeviceConfig *_output(const QString &deviceKey);
    TracerConfig *_tracer(const QString &name);
    void _setOutputDuration(const QString &deviceKey, double OutputDeviceConfig::*field, double value);

    std::optional<QString> m_deviceName = QStringLiteral("Vantor Connect");
    int m_batteryLevel = -1;
    qint64 m_serialNumber = 0;
    std::optional<QString> m_firmwareVersion;
    QList<TracerConfig> m_tracers;
    double m_mouseSensitivity = 8.0;
    double m_scrollSensitivity = 3.0;
    OperatingSystem m_operatingSystem = OperatingSystem::windows;
    std::optional<VolumeLevel> m_volumeLevel;
    std::optional<FeedbackLed> m_feedbackLed;
    QList<std::pair<QString, OutputDeviceConfig>> m_outputDevices;
    QMap<QString, KeyboardCodes> m_keyboardCodes;
};

} // namespace vantor
