#pragma once

#include "settings_draft.h"

namespace vantor {

// The click, double-click and keystroke durations of one output (fields
// "singleClick", "doubleClick", "keypress", in ms), saved with the output's
// advanced settings; and the reset of the output's actions and settings.
class ConnectActionSettingsForm : public vantor::SettingsDraft {
    Q_OBJECT
    QML_ELEMENT
    // Absent (empty) means "bt1".
    Q_PROPERTY(QString deviceKey READ deviceKey WRITE setDeviceKey NOTIFY deviceKeyChanged)
    Q_PROPERTY(bool isSystem READ isSystem NOTIFY deviceKeyChanged)
    // 1 to 3 for "bt1" to "bt3", 0 otherwise.
    Q_PROPERTY(int deviceNumber READ deviceNumber NOTIFY deviceKeyChanged)
    // "OD.BT<n-1>": the value keys' common part.
    Q_PROPERTY(QString valueKeyPrefix READ valueKeyPrefix NOTIFY deviceKeyChanged)
    Q_PROPERTY(bool isResetting READ isResetting NOTIFY isResettingChanged)
public:
    static inline const QString singleClickField = QStringLiteral("singleClick");
    static inline const QString doubleClickField = QStringLiteral("doubleClick");
    static inline const QString keypressField = QStringLiteral("keypress");

    explicit ConnectActionSettingsForm(QObject *parent = nullptr);

    QString deviceKey() const { return m_deviceKey; }
    void setDeviceKey(const QString &deviceKey);
    bool isSystem() const { return m_deviceKey == VantorConnectModel::systemDeviceKey; }
    int deviceNumber() const;
    QString valueKeyPrefix() const;
    bool isResetting() const { return m_isResetting; }

    // A duration as shown: the rounded whole number and " ms".
    static QString formatDuration(double ms);
    Q_INVOKABLE QString durationText(double ms) const { return formatDuration(ms); }

    // Resets the output's actions and settings on the device; a successful
    // reset shows the model's new durations. Resolves to a SaveOutcome.
    Q_INVOKABLE QCoro::QmlTask reset();
    QCoro::Task<SaveOutcome> resetOutput();

Q_SIGNALS:
    void deviceKeyChanged();
    void isResettingChanged();

private:
    static QCoro::Task<SaveOutcome> _runReset(QPointer<ConnectActionSettingsForm> self, QPointer<AppState> state,
                                              QString key);
    void _setResetting(bool resetting);

    QString m_deviceKey = QStringLiteral("bt1");
    bool m_isResetting = false;
};

} // namespace vantor
