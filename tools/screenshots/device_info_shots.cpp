/*
 * Drives the running app through a fixed sequence of screens and dialogs and saves a screenshot at
 * each stop, finding items by objectName in the window's visible item tree rather than by their
 * texts. shootDeviceInfoScreens is the main path: it navigates with the router, invokes QML
 * methods by name, waits on conditions through the caller's `wait` and writes images through the
 * caller's `save`. The dialog helpers find the open dialog by its object name and opened state.
 * They tell its way-out action apart from the others by the label in its escapeAction map.
 * connectAndWait links the connect coroutine to the blocking `wait` through a shared pair of
 * flags.
 */
#include "device_info_shots.h"

#include <memory>

#include <QEventLoop>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include "app_state.h"
#include "hub_settings_form.h"
#include "router.h"
#include "sim_firmware_service.h"

namespace {

// Sets {finished, linked}; shares them with the waiter, which may give up first.
QCoro::Task<void> connectAndLoad(vantor::AppState &state, QString deviceName, std::shared_ptr<std::pair<bool, bool>> flags)
{
    // Only std::exception is caught; on failure the linked flag keeps the false value it was
    // created with.
    try {
        co_await state.connectToDevice(deviceName);
        flags->second = state.isConnected();
    } catch (const std::exception &e) {
        qWarning("connecting to %s failed: %s", qPrintable(deviceName), e.what());
    }
    // Set on both paths, so the waiter stops polling even when the connection threw.
    flags->first = true;
}

// Depth-first search that appends every visible match; a hidden item prunes its whole subtree, so
// a visible child of a hidden parent is never collected.
void collect(QQuickItem *item, const QString &name, QList<QQuickItem *> &out)
{
    if (!item->isVisible())
        return;
    if (item->objectName() == name)
        out.append(item);
    for (QQuickItem *child : item->childItems())
        collect(child, name, out);
}

// Shown items of that name in the window's visual tree (popups included).
QList<QQuickItem *> shown(QQuickWindow *window, const QString &name)
{
    QList<QQuickItem *> result;
    // The content item's parent is the window's root item, which also holds the popup overlay; the
    // content item is used when that parent is null.
    QQuickItem *root = window->contentItem()->parentItem() ? window->contentItem()->parentItem() : window->contentItem();
    collect(root, name, result);
    return result;
}

// Emits the item's clicked signal by name as a press would; false for a null item or when the
// invocation fails.
bool press(QQuickItem *item)
{
    return item && QMetaObject::invokeMethod(item, "clicked");
}

// First match in depth-first order, or null when none is shown.
QObject *screenObject(QQuickWindow *window, const QString &name)
{
    const QList<QQuickItem *> items = shown(window, name);
    return items.isEmpty() ? nullptr : items.first();
}

} // namespace

namespace {
// Returns the QObject parent of the first item, depth-first, whose parent is named sleekDialog and
// reports opened; item visibility is not checked here, only that property.
QObject *openDialogOf(QQuickItem *item)
{
    QObject *owner = item->parent(); // a popup owns the item that shows it
    if (owner && owner->objectName() == QLatin1String("sleekDialog") && owner->property("opened").toBool())
        return owner;
    for (QQuickItem *child : item->childItems()) {
        if (QObject *dialog = openDialogOf(child))
            return dialog;
    }
    return nullptr;
}
} // namespace

QObject *openDialog(QQuickWindow *window)
{
    return openDialogOf(window->contentItem()->parentItem() ? window->contentItem()->parentItem() : window->contentItem());
}

// The label of the open dialog's way out (its Cancel or OK, what Escape does); empty without one.
namespace {
QString wayOutLabel(QObject *dialog)
{
    return dialog ? dialog->property("escapeAction").toMap().value(QStringLiteral("label")).toString() : QString();
}
} // namespace

bool answerWayOut(QQuickWindow *window)
{
    QObject *dialog = openDialog(window);
    // Calls the dialog's answerEscape, closing it as Escape would; false when no dialog is open or
    // the call fails.
    return dialog && QMetaObject::invokeMethod(dialog, "answerEscape");
}

bool pressGoAhead(QQuickWindow *window)
{
    // With no open dialog or no way out, wayOut is empty and the first action with any text is
    // pressed. Example: actions Cancel and Update with way out Cancel press Update, and an alert
    // with only Back presses Back.
    const QString wayOut = wayOutLabel(openDialog(window));
    for (QQuickItem *action : shown(window, QStringLiteral("dialogAction"))) {
        if (action->property("text").toString() != wayOut)
            return press(action);
    }
    return false;
}

bool connectAndWait(vantor::AppState &state, const QString &deviceName,
                    const std::function<bool(const std::function<bool()> &)> &wait)
{
    // The predicate captures the pointer by value, so it reads the same pair the coroutine writes.
    auto flags = std::make_shared<std::pair<bool, bool>>(false, false);
    auto running = connectAndLoad(state, deviceName, flags);
    // True only when the wait saw the coroutine finish and the state reported a connection at that
    // point.
    return wait([flags] { return flags->first; }) && flags->second;
}

bool shootDeviceInfoScreens(QQuickWindow *window, vantor::AppState &state, vantor::Router &router,
                            vantor::sim::SimFirmwareService &service, const std::function<bool(const QString &)> &save,
                            const std::function<bool(const std::function<bool()> &)> &wait)
{
    // Every step ANDs into ok instead of returning, so one missed wait or save still lets the rest
    // of the sequence run while the result reports the failure.
    bool ok = true;
    // Dialogs are told apart by their roles, never by their (translated) texts.
    const auto dialogShown = [&] { return wait([&] { return openDialog(window) != nullptr; }); };
    const auto dialogClosed = [&] { return wait([&] { return openDialog(window) == nullptr; }); };
    // Looked up anew at each use, because the device information screen is left and pushed again
    // further down.
    const auto controller = [&] {
        const QList<QQuickItem *> found = shown(window, QStringLiteral("firmwareController"));
        return found.isEmpty() ? nullptr : found.first();
    };

    // The Connect (linked by the caller): its information screen and hub settings.
    router.push(QStringLiteral("/vconnect/device-info"));
    ok &= wait([&] { return screenObject(window, QStringLiteral("vConnectDeviceInfoScreen")) != nullptr; });
    ok &= save(QStringLiteral("vconnect-device-info"));
    QObject *screen = screenObject(window, QStringLiteral("vConnectDeviceInfoScreen"));
    // hub is null when the screen never appeared or exposes no form; the volume change and the
    // reload are then skipped.
    auto *hub = screen ? screen->property("hub").value<vantor::HubSettingsForm *>() : nullptr;
    if (hub)
        hub->setValue(vantor::HubSettingsForm::volumeField, 3);
    ok &= save(QStringLiteral("vconnect-device-info-changed"));
    // _showMenu opens the menu; the wait then polls the menu's opened property before the shot is
    // taken, and the menu is closed again afterwards.
    if (QObject *row = screenObject(window, QStringLiteral("volumeRow"))) {
        QMetaObject::invokeMethod(row, "_showMenu");
        ok &= wait([&] {
            const QObject *menu = row->findChild<QObject *>(QStringLiteral("volumeMenu"));
            return menu && menu->property("opened").toBool();
        });
        ok &= save(QStringLiteral("vconnect-volume-menu"));
        if (auto *menu = row->findChild<QObject *>(QStringLiteral("volumeMenu")))
            QMetaObject::invokeMethod(menu, "close");
    }
    if (hub)
        hub->reload();

    // Check, update, the progress layer while the firmware streams, then cancel.
    QMetaObject::invokeMethod(controller(), "checkForUpdate");
    ok &= dialogShown();
    ok &= save(QStringLiteral("vconnect-update-available"));
    ok &= pressGoAhead(window);
    vantor::FirmwareUpdateManager *manager = state.vconnectFirmwareUpdateManager();
    // Waits until more than 30% is sent and the transfer-rate label has text, so the shot shows a
    // running transfer with its rate filled in.
    ok &= wait([&] {
        const auto rate = shown(window, QStringLiteral("transferRate"));
        return manager->progress() > 0.3 && !rate.isEmpty() && !rate.first()->property("text").toString().isEmpty();
    });
    ok &= save(QStringLiteral("vconnect-update-progress"));
    // value(0) yields null when no cancel button is shown, and press then does nothing.
    press(shown(window, QStringLiteral("progressCancel")).value(0));
    ok &= dialogShown();
    ok &= save(QStringLiteral("vconnect-update-canceled"));
    ok &= answerWayOut(window);
    ok &= dialogClosed();

    // A check the service refuses.
    service.faults().statusForEndpoint[QStringLiteral("/serverChallenge")] = 500;
    QMetaObject::invokeMethod(controller(), "checkForUpdate");
    ok &= dialogShown();
    ok &= save(QStringLiteral("vconnect-update-error"));
    ok &= answerWayOut(window);
    service.faults().statusForEndpoint.clear();
    ok &= dialogClosed();

    // A whole update, to its "Update Complete" alert (no way out but its
    // "Back", which leaves the screen).
    QMetaObject::invokeMethod(controller(), "checkForUpdate");
    ok &= dialogShown();
    ok &= pressGoAhead(window);
    // The update dialog closes first. The next wait accepts only a dialog with no way-out label,
    // which is how the completion alert is told apart.
    ok &= dialogClosed();
    ok &= wait([&] {
        QObject *dialog = openDialog(window);
        return dialog && wayOutLabel(dialog).isEmpty();
    });
    ok &= save(QStringLiteral("vconnect-update-complete"));
    // With no way out, pressGoAhead presses the alert's only action, which goes to /vconnect/home.
    // The screen is then pushed again and looked up anew, since the earlier pointer belongs to the
    // screen that was left.
    ok &= pressGoAhead(window);
    ok &= wait([&] { return router.currentLocation() == QLatin1String("/vconnect/home"); });
    router.push(QStringLiteral("/vconnect/device-info"));
    ok &= wait([&] { return screenObject(window, QStringLiteral("vConnectDeviceInfoScreen")) != nullptr; });
    screen = screenObject(window, QStringLiteral("vConnectDeviceInfoScreen"));

    QMetaObject::invokeMethod(screen, "_confirmFullDeviceReset");
    ok &= dialogShown();
    ok &= save(QStringLiteral("vconnect-confirm-reset"));
    // The reset confirmation is closed through its way out rather than confirmed.
    ok &= answerWayOut(window);
    ok &= dialogClosed();

    // The One: its action summary, information screen and reset confirmation.
    // The whole connection, settings included: one exchange at a time.
    ok &= connectAndWait(state, QStringLiteral("Vantor One"), wait);
    // go followed by push leaves home beneath each pushed screen. Going home again between the two
    // screens keeps the stack from growing.
    router.go(QStringLiteral("/vone/home"));
    router.push(QStringLiteral("/vone/action-summary"));
    ok &= wait([&] { return screenObject(window, QStringLiteral("vOneActionSummaryScreen")) != nullptr; });
    ok &= save(QStringLiteral("vone-action-summary"));
    router.go(QStringLiteral("/vone/home"));
    router.push(QStringLiteral("/vone/device-info"));
    ok &= wait([&] { return screenObject(window, QStringLiteral("deviceInfoScreen")) != nullptr; });
    ok &= save(QStringLiteral("vone-device-info"));
    QMetaObject::invokeMethod(screenObject(window, QStringLiteral("deviceInfoScreen")), "_confirmReset");
    ok &= dialogShown();
    ok &= save(QStringLiteral("vone-confirm-reset"));
    ok &= answerWayOut(window);
    ok &= dialogClosed();
    return ok;
}

// A nested event loop quit by a single-shot timer owned by it, so events and timers keep being
// handled for ms milliseconds before this returns.
void spinEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Prunes hidden subtrees as collect does, but stops at the first depth-first match.
QQuickItem *findShown(QQuickItem *item, const QString &name)
{
    if (!item->isVisible())
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findShown(child, name))
            return found;
    }
    return nullptr;
}
