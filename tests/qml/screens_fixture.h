/*
 * Builds the real app shell over demo devices and a simulated firmware service, for tests that
 * open screens and run firmware updates. The fixture starts the service, points the firmware
 * settings at it, creates the app state and a router, then loads MyApp.qml with both as initial
 * properties; the destructor tears them down in a fixed order. connectToDemoDevice and open
 * connect a device and navigate, the lookup helpers find visible items by objectName from above
 * the content item, and click presses an item's centre once layouts have settled.
 */
#pragma once

#include <memory>

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include "shell_fixture.h"
#include "sim_firmware_service.h"

namespace vantor::test {

// Short pauses of the update sequence, so a whole update takes well under a second.
inline FirmwareUpdateTimings fastFirmwareTimings()
{
    // Only the three pauses are shortened to 1 ms; the two answer limits are set to 5 s, so a slow
    // machine still gets its replies in time.
    FirmwareUpdateTimings timings;
    timings.devicePause = std::chrono::milliseconds(1);
    timings.initRetryPause = std::chrono::milliseconds(1);
    timings.chunkPause = std::chrono::milliseconds(1);
    timings.deviceAnswerLimit = std::chrono::milliseconds(5000);
    timings.windowAnswerLimit = std::chrono::milliseconds(5000);
    return timings;
}

// The real shell over the demo devices and the simulated firmware service.
// Screens the build lacks can be stood in for by a plain screen.
// Finds and connects to a demo device as the app does. On a machine too busy
// to answer within the link's response time a connect fails now and then; a
// test about a screen tries up to three times.
inline void connectToDemoDevice(AppState &state, const QString &deviceName)
{
    // Attempts 1 and 2 swallow any std::exception and start again from a fresh device refresh; the
    // third failure is rethrown to the test.
    for (int attempt = 1;; ++attempt) {
        try {
            runAsync(state.refreshDevices());
            runAsync(state.connectToDevice(deviceName));
            return;
        } catch (const std::exception &) {
            if (attempt == 3)
                throw;
        }
    }
}

// Each owned part is held in a unique_ptr so the destructor can release them in a chosen order
// rather than reverse declaration order.
struct ScreensFixture {
    std::unique_ptr<sim::SimulatedCentral> central;
    std::unique_ptr<sim::SimFirmwareService> service;
    std::unique_ptr<AppState> state;
    std::unique_ptr<Router> router;
    std::unique_ptr<QQmlApplicationEngine> engine;
    // Borrowed from the engine's root objects; null when MyApp.qml failed to load or its root is
    // not a QQuickWindow.
    QQuickWindow *window = nullptr;

    // A screen named in standIns is routed to LoadingView.qml instead of its own file; imageSize
    // is handed to the simulated service's config.
    explicit ScreensFixture(FirmwareUpdateTimings timings = fastFirmwareTimings(), QStringList standIns = {},
                            int imageSize = 3000)
        : central(sim::createDemoCentral()), service(std::make_unique<sim::SimFirmwareService>())
    {
        QString why;
        // The service must be running before its base URL and CA file are read into the settings;
        // qFatal ends the whole test run, printing the reason.
        if (!service->start(&why))
            qFatal("firmware service: %s", qPrintable(why));
        service->config().imageSize = imageSize;
        service->config().chunkSize = 1024;
        FirmwareServiceSettings settings;
        settings.baseUrl = service->baseUrl();
        settings.caCertificateFile = service->caFile();
        settings.supportContact = QStringLiteral("help@example.org");
        // Built with ShellFixture's slow refresh config, so device refreshes come from tests and
        // screens rather than a timer.
        state = std::make_unique<qml::QmlAppState>(central.get(), ShellFixture::slowRefreshConfig(), settings, timings);
        // standIns is captured by value, so the locator stays valid after the constructor's
        // parameter is gone.
        router = std::make_unique<Router>(appRouteTable(), [standIns](const QString &screen) {
            if (standIns.contains(screen))
                return QUrl(QStringLiteral("qrc:/Vantor/LoadingView.qml"));
            return Router::qrcScreenLocator(screen);
        });
        router->holdBackWhileWriting(&state->writeQueue());
        engine = std::make_unique<QQmlApplicationEngine>();
        qml::prepareEngine(*engine);
        // Set before load so the root object is created with appState and router already assigned.
        engine->setInitialProperties({{QStringLiteral("appState"), QVariant::fromValue(state.get())},
                                      {QStringLiteral("router"), QVariant::fromValue(router.get())}});
        engine->load(QUrl(QStringLiteral("qrc:/Vantor/MyApp.qml")));
        if (!engine->rootObjects().isEmpty())
            window = qobject_cast<QQuickWindow *>(engine->rootObjects().first());
    }
    ~ScreensFixture()
    {
        // The engine goes first so QML stops using router and state; the router goes before state,
        // whose write queue it was given; service and central go last.
        engine.reset();
        router.reset();
        state.reset();
        service.reset();
        central.reset();
    }

    // Unlike ShellFixture::ready, this waits only for exposure, not for a home screen item.
    bool ready() { return window && QTest::qWaitForWindowExposed(window); }

    // Connects to a demo device and opens the location over its home screen.
    bool open(const QString &deviceName, const QString &location)
    {
        connectToDemoDevice(*state, deviceName);
        // A name containing "Connect" (e.g. "Vantor Connect") uses /vconnect/home, any other
        // /vone/home; the location is pushed even when it equals that home.
        const bool connect = deviceName.contains(QLatin1String("Connect"));
        router->go(connect ? QStringLiteral("/vconnect/home") : QStringLiteral("/vone/home"));
        router->push(location);
        return state->isConnected() && router->currentLocation() == location;
    }

    QList<QQuickItem *> findAll(const QString &objectName) const
    {
        QList<QQuickItem *> result;
        // Starting at the content item's parent reaches popup items outside the content item;
        // hidden subtrees are skipped.
        if (window)
            ShellFixture::collect(window->contentItem()->parentItem() ? window->contentItem()->parentItem()
                                                                      : window->contentItem(),
                                  objectName, true, result);
        return result;
    }
    QQuickItem *find(const QString &objectName) const
    {
        const QList<QQuickItem *> all = findAll(objectName);
        // The first match in depth-first pre-order: an ancestor before its descendants, earlier
        // siblings first.
        return all.isEmpty() ? nullptr : all.first();
    }
    QString text(const QString &objectName) const
    {
        QQuickItem *item = find(objectName);
        // A missing item and an empty text both give an empty string.
        return item ? item->property("text").toString() : QString();
    }
    // Titles of the open dialogs.
    QStringList dialogTitles() const
    {
        QStringList titles;
        // One entry per visible dialogTitle item in tree order; an empty list means no dialog is
        // open.
        for (QQuickItem *title : findAll(QStringLiteral("dialogTitle")))
            titles.append(title->property("text").toString());
        return titles;
    }
    QQuickItem *dialogAction(const QString &label) const
    {
        // Exact, case-sensitive match on the label; the first match wins.
        for (QQuickItem *action : findAll(QStringLiteral("dialogAction"))) {
            if (action->property("text").toString() == label)
                return action;
        }
        return nullptr;
    }

    void click(QQuickItem *item)
    {
        // A failed QVERIFY here returns only from click; the calling test keeps running.
        QVERIFY(item);
        // Waiting for polish lets layouts place the item first; its centre is then mapped to
        // window coordinates and rounded to whole pixels.
        QVERIFY(QQuickTest::qWaitForPolish(window));
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    }
};

} // namespace vantor::test
