#pragma once

#include <functional>

#include <QString>

class QQuickWindow;

namespace vantor {
class AppState;
class Router;
namespace sim {
class SimulatedCentral;
}
} // namespace vantor

// Every screen of the demo screen list and the dialogs they open (the reset
// confirmations, the keep-or-revert dialogs, the lost-link alert), one
// `shoot(NAME)` each, as the window shows them in the current look.
// Ends with the lost link: the demo One is gone afterwards.
bool shootLookScreens(QQuickWindow *window, vantor::AppState &state, vantor::Router &router,
                      vantor::sim::SimulatedCentral &central, const std::function<bool(const QString &)> &shoot);
