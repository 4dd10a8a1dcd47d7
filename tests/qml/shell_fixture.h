/*
 * Loads the real MyApp shell over a simulated central the caller hands in, for tests that drive
 * the whole app. The fixture builds the app state with timer refreshes pushed out to a minute, a
 * router that finds screens in qrc, and an engine given both as initial properties before
 * MyApp.qml loads. ready waits for the window and the home screen item; findAll and find search
 * items by objectName, and click presses an item's centre. Its static collect and
 * slowRefreshConfig are reused by ScreensFixture.
 */
#pragma once

#include <memory>

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include "../app/app_state_fixture.h"
#include "async_test.h"
#include "qml_app_state.h"
#include "quick_setup.h"
#include "router.h"

namespace vantor::test {

// The real shell (MyApp) over a simulated central, offscreen.
struct ShellFixture {
    // Takes ownership of the pointer passed to the constructor; the caller must not delete it.
    std::unique_ptr<sim::SimulatedCentral> central;
    std::unique_ptr<AppState> state;
    std::unique_ptr<Router> router;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow *window = nullptr;

    // Members are initialised in declaration order, so state is built over c after central already
    // owns it.
    explicit ShellFixture(sim::SimulatedCentral *c)
        : central(c),
          state(std::make_unique<qml::QmlAppState>(c, slowRefreshConfig())),
          router(std::make_unique<Router>(appRouteTable(), &Router::qrcScreenLocator)),
          engine(std::make_unique<QQmlApplicationEngine>())
    {
        qml::prepareEngine(*engine);
        engine->setInitialProperties({{QStringLiteral("appState"), QVariant::fromValue(state.get())},
                                      {QStringLiteral("router"), QVariant::fromValue(router.get())}});
        engine->load(QUrl(QStringLiteral("qrc:/Vantor/MyApp.qml")));
        if (!engine->rootObjects().isEmpty())
            window = qobject_cast<QQuickWindow *>(engine->rootObjects().first());
    }
    ~ShellFixture()
    {
        // Engine first so QML drops its references, then router and state, and the central they
        // ran over last.
        engine.reset();
        router.reset();
        state.reset();
        central.reset();
    }

    // Refreshes come from the test (and the home screen), not from the clock.
    static BleTransportConfig slowRefreshConfig()
    {
        BleTransportConfig config = fastTransportConfig();
        // 60000 ms is one minute, longer than a test normally runs.
        config.refreshInterval = std::chrono::milliseconds(60000);
        return config;
    }

    bool ready()
    {
        // A null window returns false at once; otherwise QTest::qWaitFor polls up to its default 5
        // s for a visible homeScreen item.
        return window && QTest::qWaitForWindowExposed(window) && QTest::qWaitFor([this] { return find("homeScreen"); });
    }

    // Items of that name in the window's visual tree (popups included).
    QList<QQuickItem *> findAll(const QString &objectName, bool visibleOnly = true) const
    {
        QList<QQuickItem *> result;
        if (window)
            collect(window->contentItem()->parentItem() ? window->contentItem()->parentItem() : window->contentItem(),
                    objectName, visibleOnly, result);
        return result;
    }
    QQuickItem *find(const QString &objectName) const
    {
        const QList<QQuickItem *> all = findAll(objectName);
        return all.isEmpty() ? nullptr : all.first();
    }

    static void collect(QQuickItem *item, const QString &name, bool visibleOnly, QList<QQuickItem *> &out)
    {
        // A hidden item prunes its whole subtree, name match included; with visibleOnly false
        // every item is walked.
        if (visibleOnly && !item->isVisible())
            return;
        if (item->objectName() == name)
            out.append(item);
        for (QQuickItem *child : item->childItems())
            collect(child, name, visibleOnly, out);
    }

    void click(QQuickItem *item)
    {
        QVERIFY(item);
        // Layouts place their items on the next polish; click where it ends up.
        QVERIFY(QQuickTest::qWaitForPolish(window));
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    }
};

} // namespace vantor::test
