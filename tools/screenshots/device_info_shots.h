#pragma once

#include <functional>

#include <QString>

class QQuickWindow;

namespace vantor {
class AppState;
class Router;
namespace sim {
class SimFirmwareService;
}
} // namespace vantor

// The action summary and the two device information screens, with the
// firmware dialogs, the progress layer mid-update and each result alert.
// `save` writes the window as NAME.png; `wait` spins until the condition holds.
bool shootDeviceInfoScreens(QQuickWindow *window, vantor::AppState &state, vantor::Router &router,
                            vantor::sim::SimFirmwareService &service, const std::function<bool(const QString &)> &save,
                            const std::function<bool(const std::function<bool()> &)> &wait);
