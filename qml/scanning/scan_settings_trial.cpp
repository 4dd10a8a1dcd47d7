/*
 * Runs a trial of switch access settings. Each try method applies a changed copy of the current
 * values, and when the result differs, begin() records the values from before the trial and
 * restarts a countdown ticked by a clock every second. keep() stops the countdown and leaves the
 * new values; revert(), also reached when the countdown hits zero, restores the recorded values
 * and emits reverted().
 */
#include "scan_settings_trial.h"

#include <algorithm>

namespace vantor::qml {

ScanSettingsTrial::ScanSettingsTrial(QObject *parent) : QObject(parent)
{
    m_ownClock = std::make_unique<SystemScanClock>();
    useClock(m_ownClock.get());
    // A captured switch is tried from the values saved when captureSwitch() asked for it.
    connect(SwitchAccessSettings::instance(), &SwitchAccessSettings::switchCaptured, this,
            [this] { tryFrom(m_beforeCapture); });
}

ScanSettingsTrial::~ScanSettingsTrial()
{
    // A screen closed during a trial does not keep an untried change.
    SwitchAccessSettings::instance()->cancelCapture();
    if (m_running)
        SwitchAccessSettings::instance()->setValues(m_before);
}

void ScanSettingsTrial::useClock(ScanClock *clock)
{
    // Drops the old clock's connection so only the clock now in use reaches tick().
    if (m_clock)
        m_clock->disconnect(this);
    m_clock = clock;
    connect(clock, &ScanClock::timeout, this, &ScanSettingsTrial::tick);
}

void ScanSettingsTrial::tryValues(const SwitchAccessSettings::Values &values)
{
    SwitchAccessSettings *settings = SwitchAccessSettings::instance();
    const SwitchAccessSettings::Values before = settings->values();
    settings->setValues(values);
    // Compared after applying, so a change that leaves the values as they were starts no trial.
    if (settings->values() == before)
        return;
    begin(before);
}

void ScanSettingsTrial::tryFrom(const SwitchAccessSettings::Values &before)
{
    if (SwitchAccessSettings::instance()->values() == before)
        return;
    begin(before);
}

void ScanSettingsTrial::begin(const SwitchAccessSettings::Values &before)
{
    // Only the first change of a trial records before-values, so revert undoes every chained try
    // at once.
    if (!m_running)
        m_before = before;
    m_secondsLeft = countdownSeconds;
    m_clock->start(1000);
    Q_EMIT secondsLeftChanged();
    if (!m_running) {
        m_running = true;
        Q_EMIT runningChanged();
    }
}

void ScanSettingsTrial::tryMode(int mode)
{
    auto v = SwitchAccessSettings::instance()->values();
    // Out-of-range modes land on an end, e.g. 5 becomes 2.
    v.mode = SwitchAccessSettings::Mode(std::clamp(mode, 0, 2));
    tryValues(v);
}

void ScanSettingsTrial::tryInterval(int ms)
{
    auto v = SwitchAccessSettings::instance()->values();
    v.timing.interval = ms;
    tryValues(v);
}

void ScanSettingsTrial::tryLoops(int loops)
{
    auto v = SwitchAccessSettings::instance()->values();
    v.timing.loops = loops;
    tryValues(v);
}

void ScanSettingsTrial::tryFirstItemExtra(int ms)
{
    auto v = SwitchAccessSettings::instance()->values();
    v.timing.firstItemExtra = ms;
    tryValues(v);
}

void ScanSettingsTrial::tryHold(int ms)
{
    auto v = SwitchAccessSettings::instance()->values();
    v.timing.hold = ms;
    tryValues(v);
}

void ScanSettingsTrial::tryIgnoreRepeat(int ms)
{
    auto v = SwitchAccessSettings::instance()->values();
    v.timing.ignoreRepeat = ms;
    tryValues(v);
}

void ScanSettingsTrial::captureSwitch(int which)
{
    m_beforeCapture = SwitchAccessSettings::instance()->values();
    SwitchAccessSettings::instance()->captureSwitch(which);
}

void ScanSettingsTrial::tick()
{
    if (!m_running)
        return;
    --m_secondsLeft;
    Q_EMIT secondsLeftChanged();
    // After countdownSeconds ticks (15 to 0) the trial reverts instead of restarting the clock.
    if (m_secondsLeft <= 0) {
        revert();
        return;
    }
    m_clock->start(1000);
}

void ScanSettingsTrial::keep()
{
    finish();
}

void ScanSettingsTrial::revert()
{
    // Outside a trial nothing is restored, so a stale m_before is never applied.
    if (!m_running)
        return;
    finish();
    SwitchAccessSettings::instance()->setValues(m_before);
    Q_EMIT reverted();
}

void ScanSettingsTrial::finish()
{
    m_clock->stop();
    if (m_running) {
        m_running = false;
        Q_EMIT runningChanged();
    }
}

} // namespace vantor::qml
