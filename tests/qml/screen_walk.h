#pragma once

// Walking the built screens the way a user reaches them: the screens of the
// demo screen list, opened over their device's home screen, and the items
// they show.
#include <QRegularExpression>
#include <QTest>

#include "demo_screens.h"
#include "route_table.h"
#include "router.h"
#include "screens_fixture.h"

namespace vantor::test {

// The words of a text as a reader takes them: markup (a styled text's <b>,
// <br>) and runs of white space count as one space.
inline QString words(QString text)
{
    text.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed();
}

// Shown to the eye: visible and not fully transparent, up to the window.
inline bool seen(const QQuickItem *item)
{
    for (const QQuickItem *p = item; p; p = p->parentItem()) {
        if (!p->isVisible() || p->opacity() <= 0.0)
            return false;
    }
    return true;
}

inline void collectItems(QQuickItem *item, QList<QQuickItem *> &out)
{
    out.append(item);
    for (QQuickItem *child : item->childItems())
        collectItems(child, out);
}

// Every item of the window, popups included.
inline QList<QQuickItem *> allItems(QQuickWindow *window)
{
    QList<QQuickItem *> items;
    collectItems(window->contentItem()->parentItem() ? window->contentItem()->parentItem() : window->contentItem(), items);
    return items;
}

// Opens a screen the way a user reaches it: the device home first (or the
// home screen, for a screen of the app itself).
inline bool openScreen(ScreensFixture &f, const QString &device, const QString &location)
{
    if (device.isEmpty()) {
        if (location != QLatin1String("/"))
            f.router->push(location);
        return f.router->currentLocation() == location;
    }
    connectToDemoDevice(*f.state, device);
    const QString home = device.contains(QLatin1String("Connect")) ? QStringLiteral("/vconnect/home")
                                                                     : QStringLiteral("/vone/home");
    f.router->go(home);
    if (location != home)
        f.router->push(location);
    return f.state->isConnected() && f.router->currentLocation() == location;
}

// Every screen of the build: the home screen and the demo screen list (the
// one the screenshot tool and the screen benchmark use), less the screens
// this build does not have.
inline QList<DemoScreen> everyScreen()
{
    const Router router(appRouteTable(), &Router::qrcScreenLocator);
    QList<DemoScreen> screens{{QStringLiteral("home"), QString(), QStringLiteral("/")}};
    for (const DemoScreen &screen : demoScreens()) {
        if (router.canNavigate(screen.location))
            screens.append(screen);
    }
    return screens;
}

// One row per screen: its device and location.
inline void addScreenRows()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("location");
    for (const DemoScreen &screen : everyScreen())
        QTest::newRow(qPrintable(screen.name)) << screen.deviceName << screen.location;
}

} // namespace vantor::test
