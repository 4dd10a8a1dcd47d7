/*
 * Drives the demo app through every screen of the demo screen list, then the two reset
 * confirmations, the keep-or-revert dialogs and the lost-link alert, handing each state to the
 * caller's `shoot` callback by name. Before each picture the router is reset with `go` to the
 * screen's root, either "/" or a device's home, and the wanted location is pushed on top, so each
 * picture has a known back stack. Each step's result is folded into one flag with `&=`, so one
 * failed step does not stop the rest, and `need` adds a warning naming the step. The lost link
 * runs last because it takes the demo One away.
 */
#include "look_shots.h"

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>

#include "app_state.h"
#include "demo_screens.h"
#include "device_info_shots.h"
#include "router.h"
#include "simulated_central.h"
#include "simulated_device.h"
#include "trial_shots.h"

namespace {

// Between checks it spins the event loop in 10 ms slices, so timers, bindings and rendering can
// move on. It returns false only once more than `timeoutMs` have passed with the condition still
// false. A condition that is already true returns at once, without spinning.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        spinEventLoop(10);
    }
    return true;
}

QQuickItem *lookItem(QQuickWindow *window, const QString &name)
{
    // The search starts from the content item's parent when there is one, so items under that
    // parent are found too, not only those under the content item.
    return findShown(window->contentItem()->parentItem() ? window->contentItem()->parentItem() : window->contentItem(), name);
}

// Says what could not be done, so a failed run names its step.
bool need(bool done, const char *what, const QString &where)
{
    if (!done)
        qWarning("%s: %s failed", qPrintable(where), what);
    return done;
}

QString homeOf(const QString &deviceName)
{
    // Only the exact name "Vantor Connect" maps to its own home. Any other name, an empty one
    // included, gives the Vantor One home.
    return deviceName == QLatin1String("Vantor Connect") ? QStringLiteral("/vconnect/home") : QStringLiteral("/vone/home");
}

} // namespace

bool shootLookScreens(QQuickWindow *window, vantor::AppState &state, vantor::Router &router,
                      vantor::sim::SimulatedCentral &central, const std::function<bool(const QString &)> &shoot)
{
    // Connections get 20 s here, against the 5 s default that the first wait below uses.
    const auto wait = [](const std::function<bool()> &done) { return waitUntil(done, 20000); };
    bool ok = waitUntil([&] { return state.hasConnectedDevices(); });
    // The home picture is taken even when no device connected in time; `ok` already holds that
    // timeout.
    ok &= shoot(QStringLiteral("home"));

    QString device;
    for (const vantor::DemoScreen &screen : vantor::demoScreens()) {
        // A screen the router cannot open fails the run but is skipped, so the remaining screens
        // are still shot.
        if (!router.canNavigate(screen.location)) {
            qWarning("cannot open %s", qPrintable(screen.location));
            ok = false;
            continue;
        }
        // A connection is made only when the device differs from the previous screen's, so a run
        // of one device's screens shares one connection. Screens without a device keep whatever
        // device is connected.
        if (!screen.deviceName.isEmpty() && device != screen.deviceName) {
            device = screen.deviceName;
            ok &= need(connectAndWait(state, device, wait), "connecting", screen.name);
        }
        router.go(screen.deviceName.isEmpty() ? QStringLiteral("/") : homeOf(screen.deviceName));
        // The push happens only when the location is not the root itself. A screen at "/vone/home"
        // is shot after `go` alone, so it is not stacked twice.
        if (router.currentLocation() != screen.location)
            router.push(screen.location);
        ok &= shoot(screen.name);
    }

    // The reset confirmations of both devices.
    const auto confirm = [&](const QString &deviceName, const QString &screenName, const char *method, const QString &name) {
        ok &= connectAndWait(state, deviceName, wait);
        router.go(homeOf(deviceName));
        router.push(deviceName == QLatin1String("Vantor Connect") ? QStringLiteral("/vconnect/device-info")
                                                                 : QStringLiteral("/vone/device-info"));
        // The screen has to exist before its QML method can be called by name on the next line.
        ok &= need(waitUntil([&] { return lookItem(window, screenName) != nullptr; }), "opening the screen", name);
        QMetaObject::invokeMethod(lookItem(window, screenName), method);
        ok &= need(waitUntil([&] { return openDialog(window) != nullptr; }), "opening the dialog", name);
        ok &= shoot(name);
        // Taking the way out leaves the device unreset, and the dialog must be gone before the
        // next confirmation or step begins.
        ok &= need(answerWayOut(window), "answering the dialog", name);
        ok &= need(waitUntil([&] { return openDialog(window) == nullptr; }), "closing the dialog", name);
    };
    confirm(QStringLiteral("Vantor Connect"), QStringLiteral("vConnectDeviceInfoScreen"), "_confirmFullDeviceReset",
            QStringLiteral("vconnect-confirm-reset"));
    confirm(QStringLiteral("Vantor One"), QStringLiteral("deviceInfoScreen"), "_confirmReset",
            QStringLiteral("vone-confirm-reset"));

    // The keep-or-revert dialogs.
    ok &= need(shootTrialScreens(window, state, router, shoot,
                                 [](const std::function<bool()> &done) { return waitUntil(done); }),
               "trying settings", QStringLiteral("settings-trial"));

    // A lost link: back home with the alert.
    ok &= connectAndWait(state, QStringLiteral("Vantor One"), wait);
    router.go(QStringLiteral("/"));
    router.push(QStringLiteral("/vone/home"));
    central.device(QStringLiteral("Vantor One"))->loseLink();
    // The alert comes after the home screen's next frame.
    ok &= need(waitUntil([&] { return openDialog(window) != nullptr; }), "losing the link",
               QStringLiteral("disconnect-alert"));
    ok &= shoot(QStringLiteral("disconnect-alert"));
    return ok;
}
