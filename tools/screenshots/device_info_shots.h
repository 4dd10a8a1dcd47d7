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
