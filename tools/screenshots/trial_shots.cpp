/*
 * Shoots the dialog that asks whether to keep a tried setting, first for switch access scanning
 * started from the display settings, then for a One's gesture speed written through the same trial
 * path as the Gesture screen's save. The trial length is set to its default for the shots and put
 * back at the end, and each trial is answered with keep, after which the earlier switch access
 * values and gesture speed are set again.
 */
#include "trial_shots.h"

#include <QQuickItem>
#include <QQuickWindow>

#include "app_state.h"
#include "device_info_shots.h"
#include "router.h"
#include "settings_trial.h"
#include "switch_access_settings.h"
#include "switch_access_trial.h"

namespace {

QQuickItem *shownInWindow(QQuickWindow *window, const QString &name)
{
    QQuickItem *root = window->contentItem()->parentItem() ? window->contentItem()->parentItem() : window->contentItem();
    return findShown(root, name);
}

// A device write tried as the Gesture screen's save tries it.
QCoro::Task<void> tryGestureSpeed(vantor::AppState &state, double speed)
{
    // The lambda captures the state by reference and the speed by value; it sets the model's speed
    // and then saves the gesture settings.
    co_await state.settingsTrial()->tryWrite(false, QStringLiteral("gesture settings"), [&state, speed] {
        state.oneModel()->setGestureSpeed(speed);
        return state.saveVantorOneGesture();
    });
}

} // namespace

bool shootTrialScreens(QQuickWindow *window, vantor::AppState &state, vantor::Router &router,
                       const std::function<bool(const QString &)> &save,
                       const std::function<bool(const std::function<bool()> &)> &wait)
{
    using vantor::SettingsTrial;
    using vantor::qml::SwitchAccessSettings;
    SettingsTrial *trial = state.settingsTrial();
    const int seconds = trial->trialSeconds();
    // The caller's trial length, read above, is restored after both trials.
    trial->setTrialSeconds(SettingsTrial::defaultSeconds);
    bool ok = true;

    // The switch access section, scrolled into view by the focus.
    router.go(QStringLiteral("/"));
    router.push(QStringLiteral("/display-settings"));
    ok &= wait([&] { return shownInWindow(window, QStringLiteral("scanModeRow")) != nullptr; });
    if (QQuickItem *row = shownInWindow(window, QStringLiteral("scanModeRow")))
        row->forceActiveFocus(Qt::TabFocusReason);
    ok &= save(QStringLiteral("display-settings-switch-access"));

    // Scanning turned on from there: the trial dialog, scanned alone.
    const SwitchAccessSettings::Values before = SwitchAccessSettings::instance()->values();
    vantor::qml::SwitchAccessTrial::instance()->tryMode(SwitchAccessSettings::Automatic);
    ok &= wait([&] { return shownInWindow(window, QStringLiteral("dialogTitle")) != nullptr; });
    ok &= save(QStringLiteral("settings-trial-switch-access"));
    // Keeping ends the trial, then the values read before it are put back through setForThisRun.
    trial->keep();
    SwitchAccessSettings::instance()->setForThisRun(before);

    // A device's movement setting tried.
    ok &= connectAndWait(state, QStringLiteral("Vantor One"), wait);
    router.go(QStringLiteral("/vone/home"));
    router.push(QStringLiteral("/vone/gesture"));
    const double speed = state.oneModel()->gestureSpeed();
    // A speed 25 above the current one is tried and kept, for example 300 to 325; a second trial
    // back to the first speed, also kept, leaves the device where it started.
    auto tried = tryGestureSpeed(state, speed + 25);
    ok &= wait([&] { return trial->state() == SettingsTrial::Trying; });
    ok &= wait([&] { return shownInWindow(window, QStringLiteral("dialogTitle")) != nullptr; });
    ok &= save(QStringLiteral("settings-trial"));
    trial->keep();
    ok &= wait([&] { return shownInWindow(window, QStringLiteral("dialogTitle")) == nullptr; });
    // This trial is kept without a picture.
    auto back = tryGestureSpeed(state, speed);
    ok &= wait([&] { return trial->state() == SettingsTrial::Trying; });
    trial->keep();
    ok &= wait([&] { return shownInWindow(window, QStringLiteral("dialogTitle")) == nullptr; });
    trial->setTrialSeconds(seconds);
    return ok;
}
