#pragma once

#include <functional>

#include <QString>

class QQuickWindow;

namespace vantor {
class AppState;
class Router;
} // namespace vantor

// The One's gesture and jack screens (the One linked by the caller), each as
// opened and with an unsaved edit, and their reset confirmations.
// `save` writes the window as NAME.png; `wait` spins until the condition holds.
bool shootOneSettingsScreens(QQuickWindow *window, vantor::AppState &state, vantor::Router &router,
                             const std::function<bool(const QString &)> &save,
                             const std::function<bool(const std::function<bool()> &)> &wait);
