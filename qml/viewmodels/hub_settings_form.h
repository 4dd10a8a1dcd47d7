#pragma once

#include <QStringList>

#include "settings_draft.h"

namespace vantor {

// The Connect's hub settings on its information screen: the speaker volume
// (field "volume", the VolumeLevel index) and the tracers' indicator lights
// (field "feedbackLed", on or off). The saved values follow the model at every
// notification while the working ones are taken from it once per visit; the
// save writes the hub group. Also runs the reset of all device settings.
class HubSettingsForm : public vantor::SettingsDraft {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList volumeNames READ volumeNames CONSTANT)
    Q_PROPERTY(QString volumeName READ volumeName NOTIFY valuesChanged)
    Q_PROPERTY(bool isResetting READ isResetting NOTIFY isResettingChanged)
public:
    static inline const QString volumeField = QStringLiteral("volume");
    static inline const QString feedbackLedField = QStringLiteral("feedbackLed");

    explicit HubSettingsForm(QObject *parent = nullptr);

    // "Mute", "Low", "Medium", "High": the menu's entries, by index.
    static QStringList volumeNames();
    // The display name of the working volume.
    QString volumeName() const;
    bool isResetting() const { return m_isResetting; }

    // Resets every setting of the device to the factory values and, when that
    // succeeds, shows them; resolves to a SaveOutcome like save().
    Q_INVOKABLE QCoro::QmlTask resetDevice();
    QCoro::Task<SaveOutcome> resetDeviceSettings();

Q_SIGNALS:
    void isResettingChanged();

private:
    static QCoro::Task<SaveOutcome> _runReset(QPointer<HubSettingsForm> self, QPointer<AppState> state);
    void _setResetting(bool resetting);

    bool m_isResetting = false;
};

} // namespace vantor
