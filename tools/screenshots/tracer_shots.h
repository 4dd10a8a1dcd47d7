#pragma once

#include <functional>

#include <QString>

class QQuickWindow;

namespace vantor {
class AppState;
class Router;
} // namespace vantor

// The tracer screens in the states a single shot of each does not show: the
// editor with both controls on and its location menu, the advanced settings
// of a gesture tracer with the reset confirmation, and an unknown tracer.
// Links the demo Connect first. `save` writes the window as NAME.png; `wait`
// spins until the condition holds.
bool shootTracerScreens(QQuickWindow *window, vantor::AppState &state, vantor::Router &router,
                        const std::function<bool(const QString &)> &save,
                        const std::function<bool(const std::function<bool()> &)> &wait);
