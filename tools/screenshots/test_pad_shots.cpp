/*
 * Feeds a scripted run of key, button, wheel and pointer events straight into the open action test
 * pad's handlers, spinning the event loop between them so each takes effect before the next, and
 * ends with a pointer sweep just before the picture.
 */
#include "test_pad_shots.h"

#include "device_info_shots.h"

#include <cmath>

#include <QEventLoop>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include "action_test_pad.h"

namespace {

// Items are found through the visual tree: the screens are not QObject children of the window.
QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    // Hidden items are searched too; the first match in depth-first order is returned.
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

bool playTestPadInput(QQuickWindow *window)
{
    QQuickItem *screen = findItem(window->contentItem(), QStringLiteral("actionTestPadScreen"));
    QQuickItem *area = findItem(window->contentItem(), QStringLiteral("pointerPad"));
    auto *pad = screen ? screen->property("pad").value<vantor::qml::ActionTestPad *>() : nullptr;
    // The pad must also be running; otherwise nothing is sent.
    if (!pad || !area || !pad->running())
        return false;
    const auto tap = [&](int key, int modifiers, const QString &text = QString()) {
        pad->keyPressed(key, modifiers, false, text);
        pad->keyReleased(key, modifiers);
        spinEventLoop(120);
    };
    tap(Qt::Key_Space, 0, QStringLiteral(" "));
    pad->buttonPressed(Qt::LeftButton, 0);
    spinEventLoop(80);
    pad->buttonReleased(Qt::LeftButton, 0);
    spinEventLoop(200);
    pad->doubleClicked(Qt::LeftButton, 0);
    spinEventLoop(200);
    // Three wheel steps of -120 each, one standard notch apiece, sent with no pause between them.
    for (int i = 0; i < 3; ++i)
        pad->scrolled(QPoint(0, -120), 0);
    spinEventLoop(200);
    pad->buttonPressed(Qt::RightButton, 0);
    pad->buttonReleased(Qt::RightButton, 0);
    spinEventLoop(150);
    tap(Qt::Key_C, Qt::ControlModifier);
    // A sweep across the pointer area, the last point just before the picture.
    const QRectF box = area->mapRectToScene(QRectF(0, 0, area->width(), area->height())).adjusted(24, 16, -24, -40);
    // 25 points with t from 0 to 1: x crosses the inset box left to right while y swings by
    // sin(6t) times 0.4 of its height, inside its half height; 6 radians is just under one full
    // wave. At t = 0.25, sin(1.5) is about 1, putting the point 0.4 of the height below the
    // centre.
    for (int i = 0; i <= 24; ++i) {
        const double t = i / 24.0;
        pad->pointerMoved(QPointF(box.left() + t * box.width(),
                                  box.center().y() + std::sin(t * 6.0) * box.height() / 2.5));
        spinEventLoop(12);
    }
    return true;
}
