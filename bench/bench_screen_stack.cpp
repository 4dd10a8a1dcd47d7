// Every built screen of the demo devices pushed on one stack, offscreen:
//   bench_screen_stack [RUNS] [IDLE_SECONDS] [DEPTH]
// prints the time from push() to the first frame of each screen (median over
// RUNS), and the CPU time the once-a-second device refresh costs with DEPTH
// screens standing (default 10). VANTOR_BENCH_SCREENS=name,name pushes only
// the screens named.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

#include <sys/resource.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include "bluetooth_constants.h"
#include "demo_screens.h"
#include "qml_app_state.h"
#include "quick_setup.h"
#include "router.h"
#include "simulated_central.h"

Q_IMPORT_QML_PLUGIN(VantorPlugin)

namespace {

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
            + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void spinUntil(const std::function<bool()> &done, int limitMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < limitMs) {
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

QCoro::Task<void> connectTo(vantor::AppState &state, QString name, bool *done)
{
    try {
        co_await state.connectToDevice(name);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "connecting to %s failed: %s\n", qPrintable(name), e.what());
    }
    *done = true;
}

// Runs the event loop for the given time without waking it otherwise (a
// polling wait would be counted as the refresh's CPU).
void idleFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// One push to its first frame, in milliseconds: the time is taken when the
// frame is swapped, before anything that waits for that frame runs. A
// function of its own, so that a profiler can count this part alone:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*pushToFirstFrame*'
[[gnu::noinline]] double pushToFirstFrame(vantor::Router &router, QQuickWindow *window, const QString &location)
{
    QEventLoop loop;
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    qint64 shownAt = -1;
    // Connected before the push, so before anything the new screen connects.
    const auto shown = QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
        if (shownAt < 0)
            shownAt = timer.nsecsElapsed();
        loop.quit();
    });
    timer.start();
    router.push(location);
    loop.exec();
    QObject::disconnect(shown);
    return double(shownAt < 0 ? timer.nsecsElapsed() : shownAt) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    const int idleSeconds = argc > 2 ? std::max(1, atoi(argv[2])) : 10;
    const int depth = argc > 3 ? std::max(1, atoi(argv[3])) : 10;

    vantor::qml::prepareQuickUi();
    auto *central = vantor::sim::createDemoCentral(&app);
    vantor::qml::QmlAppState state(central, vantor::vantorTransportConfig());
    vantor::Router router(vantor::appRouteTable(), &vantor::Router::qrcScreenLocator);
    QQmlApplicationEngine engine;
    vantor::qml::prepareEngine(engine);
    engine.setInitialProperties({{QStringLiteral("appState"), QVariant::fromValue(&state)},
                                 {QStringLiteral("router"), QVariant::fromValue(&router)}});
    engine.load(QUrl(QStringLiteral("qrc:/Vantor/MyApp.qml")));
    auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window)
        return 1;
    int frames = 0;
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&frames] { ++frames; });
    spinUntil([&] { return frames > 0 && state.hasConnectedDevices(); });

    // Both demo devices read, so every screen has its data; the Connect stays linked.
    for (const QString &name : {QStringLiteral("Vantor One"), QStringLiteral("Vantor Connect")}) {
        bool done = false;
        auto task = connectTo(state, name, &done);
        spinUntil([&] { return done; }, 60000);
    }

    const QStringList only = qEnvironmentVariable("VANTOR_BENCH_SCREENS").split(u',', Qt::SkipEmptyParts);
    QList<vantor::DemoScreen> screens;
    for (const vantor::DemoScreen &screen : vantor::demoScreens()) {
        if (router.canNavigate(screen.location) && (only.isEmpty() || only.contains(screen.name)))
            screens.append(screen);
    }
    if (screens.isEmpty())
        return 1;
    std::printf("%lld built screens of %lld routes\n", qlonglong(screens.size()), qlonglong(vantor::demoScreens().size()));

    // Push to first frame, per screen.
    std::map<QString, std::vector<double>> pushMs;
    for (int run = 0; run < runs; ++run) {
        router.go(QStringLiteral("/"));
        idleFor(50);
        for (const vantor::DemoScreen &screen : screens) {
            pushMs[screen.name].push_back(pushToFirstFrame(router, window, screen.location));
            // What a screen makes after its first frame is done before the
            // next push, as when a person opens screens one by one.
            idleFor(30);
        }
    }
    std::printf("push() to first frame, median of %d (goal: at most 16 ms in a release build):\n", runs);
    for (const vantor::DemoScreen &screen : screens)
        std::printf("  %-32s %7.2f ms\n", qPrintable(screen.name), median(pushMs[screen.name]));

    // The refresh with DEPTH screens standing.
    router.go(QStringLiteral("/"));
    for (int i = 1; i < depth; ++i)
        router.push(screens.at((i - 1) % screens.size()).location);
    idleFor(1500);
    int refreshes = 0;
    QObject::connect(&state.bluetoothManager(), &vantor::BluetoothManager::changed, &app, [&refreshes] { ++refreshes; });
    const double cpuBefore = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    idleFor(idleSeconds * 1000);
    const double cpu = cpuSeconds() - cpuBefore;
    const double seconds = double(wall.elapsed()) / 1000.0;
    std::printf("%d screens stacked, %.1f s: %d refresh notifications, CPU %.2f ms per second = %.2f %% of a core "
                "(goal: at most 1 %%)\n",
                router.depth(), seconds, refreshes, cpu * 1000.0 / seconds, cpu * 100.0 / seconds);
    return 0;
}
