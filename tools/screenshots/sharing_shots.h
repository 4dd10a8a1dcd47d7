#pragma once

#include <functional>

#include <QImage>
#include <QString>

class QQuickWindow;

namespace vantor {
class AppState;
class Router;
} // namespace vantor

// The first page of each demo device's setup sheet as a picture
// (NAME.png through saveImage), and the support report's dialog over the
// One's Device screen. `wait` spins until the condition holds.
bool shootSharing(QQuickWindow *window, vantor::AppState &state, vantor::Router &router,
                  const std::function<bool(const QString &)> &save,
                  const std::function<bool(const QString &, const QImage &)> &saveImage,
                  const std::function<bool(const std::function<bool()> &)> &wait);
