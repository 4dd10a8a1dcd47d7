#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "settings_trial.h"
#include "switch_access_settings.h"
#include "tried_app_settings.h"

class QQmlEngine;
class QJSEngine;

namespace vantor::qml {

// Changes to the switch access settings go through the app's keep-or-revert
// trial (the dialog every tried setting uses): they apply at once, and a
// too-fast interval or a wrong switch goes back by itself unless kept with
// the scanning then in force. The record of a trial waits with the settings,
// so a trial cut short by a closed app is reverted at the next start.
class SwitchAccessTrial : public QObject, public TriedAppSettings {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static SwitchAccessTrial *instance();
    static SwitchAccessTrial *create(QQmlEngine *, QJSEngine *);

    // The trial the changes go through (AppState's).
    void attach(SettingsTrial *trial);

    Q_INVOKABLE void tryMode(int mode);
    Q_INVOKABLE void tryInterval(int ms);
    Q_INVOKABLE void tryLoops(int loops);
    Q_INVOKABLE void tryFirstItemExtra(int ms);
    Q_INVOKABLE void tryHold(int ms);
    Q_INVOKABLE void tryIgnoreRepeat(int ms);
    // "Press your switch now": the switch the next press gives is tried too.
    Q_INVOKABLE void captureSwitch(int which);
    void tryValues(const SwitchAccessSettings::Values &values);

    static Json toJson(const SwitchAccessSettings::Values &values);

    QString kind() const override;
    Json values() const override;
    void restore(const Json &before, const QStringList &fields) override;
    void saveRecord(const TrialRecord &record) override;
    TrialRecordLoad loadRecord() override;
    void removeRecord() override;

private:
    explicit SwitchAccessTrial(QObject *parent = nullptr);
    void tryFrom(const SwitchAccessSettings::Values &before, const QString &change);

    QPointer<SettingsTrial> m_trial;
    SwitchAccessSettings::Values m_beforeCapture;
};

} // namespace vantor::qml
