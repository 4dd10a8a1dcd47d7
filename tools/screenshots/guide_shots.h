#pragma once

#include <functional>

#include <QString>

class QQuickWindow;

namespace vantor {
class AppState;
class Router;
} // namespace vantor

// Backups of the connected Vantor One as the app takes them before a reset,
// an import and an update, at fixed times so the guide's backup list reads
// the same on every build. The app's backup store keeps the folder.
bool saveGuideBackups(vantor::AppState &state, const QString &folder);

// The Vantor One's support report as "Save Support Report" shows it, saved
// through `save` (NAME.png); the dialog is closed again.
bool shootSupportReport(QQuickWindow *window, vantor::Router &router, const std::function<bool(const QString &)> &save,
                        const std::function<bool(const std::function<bool()> &)> &wait, const QString &name);
