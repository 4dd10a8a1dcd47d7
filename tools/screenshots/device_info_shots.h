#pragma once

#include <functional>

#include <QString>

class QObject;
class QQuickItem;
class QQuickWindow;

namespace vantor {
class AppState;
class Router;
namespace sim {
class SimFirmwareService;
}
} // namespace vantor

// The first shown item below ITEM named NAME (its objectName), or null.
QQuickItem *findShown(QQuickItem *item, const QString &name);
// Runs the event loop for ms milliseconds.
void spinEventLoop(int ms);

// The window's open dialog, or null. Dialogs are told apart by their roles,
// never by their texts, which are in the user's language.
QObject *openDialog(QQuickWindow *window);
// Answers the open dialog as Escape does: its way out (its "Cancel" or "OK").
bool answerWayOut(QQuickWindow *window);
// Presses the open dialog's first action that is not its way out ("Reset",
// "Update", the "Back" of an alert without a way out).
bool pressGoAhead(QQuickWindow *window);

// Connects to a demo device and loads its information and settings, as the
// home screen does; false when that failed. `wait` spins until the condition holds.
bool connectAndWait(vantor::AppState &state, const QString &deviceName,
                    const std::function<bool(const std::function<bool()> &)> &wait);

// The action summary and the two device information screens, with the
// firmware dialogs, the progress layer mid-update and each result alert.
// `save` writes the window as NAME.png; `wait` spins until the condition holds.
bool shootDeviceInfoScreens(QQuickWindow *window, vantor::AppState &state, vantor::Router &router,
                            vantor::sim::SimFirmwareService &service, const std::function<bool(const QString &)> &save,
                            const std::function<bool(const std::function<bool()> &)> &wait);
