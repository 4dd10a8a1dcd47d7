#pragma once

#include <functional>

#include <QString>

class QQuickWindow;

namespace vantor {
class AppState;
class Router;
} // namespace vantor

// The "Switch Access" section of the settings screen, and the keep-or-revert
// dialog of a tried setting: for a device's movement settings, and for the
// switch access settings with the scanning highlight on "Keep Settings".
// Links the demo One first; every tried change is kept afterwards. `save`
// writes the window as NAME.png; `wait` spins until the condition holds.
bool shootTrialScreens(QQuickWindow *window, vantor::AppState &state, vantor::Router &router,
                       const std::function<bool(const QString &)> &save,
                       const std::function<bool(const std::function<bool()> &)> &wait);
