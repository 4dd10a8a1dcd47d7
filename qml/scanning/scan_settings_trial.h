#pragma once

#include <memory>

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "scan_clock.h"
#include "switch_access_settings.h"

namespace vantor::qml {

// A change to the switch access settings is a trial: it applies at once, and
// goes back by itself unless kept within the countdown, so a too-fast
// interval or a wrong switch cannot lock the person out of the app.
class ScanSettingsTrial : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(int secondsLeft READ secondsLeft NOTIFY secondsLeftChanged)
public:
    static constexpr int countdownSeconds = 15;

    explicit ScanSettingsTrial(QObject *parent = nullptr);
    ~ScanSettingsTrial() override;

    bool running() const { return m_running; }
    int secondsLeft() const { return m_secondsLeft; }

    // Applies `values` and starts the countdown (or, while one runs, keeps
    // its before-values and starts it again).
    void tryValues(const SwitchAccessSettings::Values &values);
    Q_INVOKABLE void tryMode(int mode);
    Q_INVOKABLE void tryInterval(int ms);
    Q_INVOKABLE void tryLoops(int loops);
    Q_INVOKABLE void tryFirstItemExtra(int ms);
    Q_INVOKABLE void tryHold(int ms);
    Q_INVOKABLE void tryIgnoreRepeat(int ms);
    // The settings changed by other means (a captured switch): a trial from `before`.
    void tryFrom(const SwitchAccessSettings::Values &before);
    // "Press your switch now": the switch the next press gives is tried too.
    Q_INVOKABLE void captureSwitch(int which);
    Q_INVOKABLE void keep();
    Q_INVOKABLE void revert();

    void useClock(ScanClock *clock);

Q_SIGNALS:
    void runningChanged();
    void secondsLeftChanged();
    void reverted();

private:
    void begin(const SwitchAccessSettings::Values &before);
    void tick();
    void finish();

    std::unique_ptr<ScanClock> m_ownClock;
    QPointer<ScanClock> m_clock;
    SwitchAccessSettings::Values m_before;
    SwitchAccessSettings::Values m_beforeCapture;
    bool m_running = false;
    int m_secondsLeft = 0;
};

} // namespace vantor::qml
