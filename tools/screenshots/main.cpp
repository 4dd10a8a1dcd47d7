// Renders the app's screens in demo mode to PNG files, so a reviewer can look
// at every screen without clicking: vantor-screenshots OUTPUT_DIR
// With --guide it renders only the pictures the user guide shows, named as
// its pages name them: vantor-screenshots --guide OUTPUT_DIR
// With --look it renders the demo screen list and its dialogs in one look at
// one window size, checks the layout rules and compares with baselines.
#include <functional>
#include <tuple>

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include "bluetooth_constants.h"
#include "change_history_list.h"
#include "demo_history.h"
#include "demo_screens.h"
#include "device_info_shots.h"
#include "sharing_shots.h"
#include "display_settings.h"
#include "guide_shots.h"
#include "layout_rules.h"
#include "look_shots.h"
#include "qml_app_state.h"
#include "quick_setup.h"
#include "router.h"
#include "settled_frame.h"
#include "sim_backup_folder.h"
#include "sim_firmware_service.h"
#include "simulated_central.h"
#include "test_pad_shots.h"
#include "tracer_shots.h"
#include "trial_shots.h"
#include "translations.h"
#include "visual_report.h"

// Registers the statically linked VantorPlugin's QML module, so the engines below can resolve its
// types when they load QML from resources.
Q_IMPORT_QML_PLUGIN(VantorPlugin)

namespace {

// Works like `waitUntil` in look_shots.cpp, but spins in 20 ms slices. It returns false only after
// `timeoutMs` have passed with the condition still false.
bool waitFor(const std::function<bool()> &condition, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        spinEventLoop(20);
    }
    return true;
}

// Writes the window's settled frame to DIR/NAME.png and prints the path. On a failed write it
// warns and returns false, so callers' `ok` flags record it and later pictures are still taken.
bool save(QQuickWindow *window, const QDir &dir, const QString &name)
{
    const QImage image = settledFrame(window);
    const QString path = dir.filePath(name + QStringLiteral(".png"));
    if (!image.save(path)) {
        qWarning("could not write %s", qPrintable(path));
        return false;
    }
    qInfo("%s", qPrintable(path));
    return true;
}

// The demo's firmware service, with a smaller image and shorter pauses than
// the product's so an update fits in a few seconds.
struct FirmwareService {
    vantor::sim::SimFirmwareService service;
    vantor::FirmwareServiceSettings settings;
    FirmwareService()
    {
        // The smaller image and the local URL and CA file are used only if the simulated service
        // starts. Otherwise `settings` keeps its defaults.
        if (service.start()) {
            service.config().imageSize = 48 * 1024;
            settings.baseUrl = service.baseUrl();
            settings.caCertificateFile = service.caFile();
        }
    }
    static vantor::FirmwareUpdateTimings timings()
    {
        vantor::FirmwareUpdateTimings t;
        // A 50 ms device pause and a 40 ms chunk pause, against a 48 KiB image, keep a demo update
        // short.
        t.devicePause = std::chrono::milliseconds(50);
        t.chunkPause = std::chrono::milliseconds(40);
        return t;
    }
};

// Builds one running app on the given central: app state, router, and an engine that loads the
// main QML window. Members are built in declaration order, so `firmware` and `backups` exist
// before the `state` initializer reads `firmware.settings`. They are destroyed in reverse order,
// so the engine goes before the router and the state its QML was given.
struct App {
    FirmwareService firmware;
    // The demo's backups (before the update it shows) stay out of the user's backup folder.
    vantor::sim::SimBackupFolder backups;
    // Raw pointer to the central passed in. App never deletes it.
    vantor::sim::SimulatedCentral *central;
    std::unique_ptr<vantor::AppState> state;
    std::unique_ptr<vantor::Router> router;
    std::unique_ptr<QQmlApplicationEngine> engine;
    // Stays null when loading gives no root object or the root is not a window; every caller
    // checks it before use.
    QQuickWindow *window = nullptr;

    // `badge`: the "Simulated devices" strip below the screens; the guide's
    // pictures show the app as its users see it, without it.
    explicit App(vantor::sim::SimulatedCentral *c, bool badge = true)
        : central(c),
          state(std::make_unique<vantor::qml::QmlAppState>(c, vantor::vantorTransportConfig(), firmware.settings,
                                                           FirmwareService::timings())),
          router(std::make_unique<vantor::Router>(vantor::appRouteTable(), &vantor::Router::qrcScreenLocator)),
          engine(std::make_unique<QQmlApplicationEngine>())
    {
        // The backup store is pointed at the simulated folder before the demo history is seeded,
        // so the seeded backups land there.
        state->setBackupStore(vantor::BackupStore(backups.path()));
        vantor::seedDemoHistory(state->backupStore());
        // Change history lists take `demoHistoryNow` as their default clock instead of the
        // system's.
        vantor::ChangeHistoryList::setDefaultClock(&vantor::demoHistoryNow);
        vantor::qml::prepareEngine(*engine);
        // The initial properties are set before `load`, so the root object receives them when it
        // is created.
        engine->setInitialProperties({{QStringLiteral("appState"), QVariant::fromValue(state.get())},
                                      {QStringLiteral("router"), QVariant::fromValue(router.get())},
                                      {QStringLiteral("simulated"), badge}});
        engine->load(QUrl(QStringLiteral("qrc:/Vantor/MyApp.qml")));
        if (!engine->rootObjects().isEmpty())
            window = qobject_cast<QQuickWindow *>(engine->rootObjects().first());
    }
};

// The user guide's pictures, in the language the process runs in.
bool shootGuidePictures(App &app, const QDir &dir)
{
    // Guide waits use the 5 s default of `waitFor`.
    const auto wait = [](const std::function<bool()> &done) { return waitFor(done); };
    bool ok = waitFor([&] { return app.state->hasConnectedDevices(); });
    ok &= save(app.window, dir, QStringLiteral("home"));
    ok &= connectAndWait(*app.state, QStringLiteral("Vantor One"), wait);
    ok &= saveGuideBackups(*app.state, app.backups.path());
    // Each picture starts from a clean One home stack. The location is pushed only when it is not
    // the home itself, so "device-home" is the home alone.
    const auto show = [&](const QString &location, const QString &name) {
        app.router->go(QStringLiteral("/vone/home"));
        if (location != QLatin1String("/vone/home"))
            app.router->push(location);
        return save(app.window, dir, name);
    };
    ok &= show(QStringLiteral("/vone/home"), QStringLiteral("device-home"));
    ok &= show(QStringLiteral("/vone/gesture"), QStringLiteral("gesture"));
    ok &= show(QStringLiteral("/vone/device-info"), QStringLiteral("device-info"));
    ok &= show(QStringLiteral("/vone/backups"), QStringLiteral("backups"));
    ok &= shootSupportReport(app.window, *app.router, [&](const QString &name) { return save(app.window, dir, name); },
                             wait, QStringLiteral("support-report"));
    ok &= show(QStringLiteral("/vone/history"), QStringLiteral("history"));
    // The query string picks a single history entry by its id.
    ok &= show(QStringLiteral("/vone/history-entry?id=3"), QStringLiteral("history-entry"));
    app.router->go(QStringLiteral("/vone/home"));
    app.router->push(QStringLiteral("/test-actions"));
    // Gives the pushed test pad 150 ms of event loop before the recorded input is played onto it.
    spinEventLoop(150);
    ok &= playTestPadInput(app.window);
    ok &= save(app.window, dir, QStringLiteral("test-pad"));
    app.router->go(QStringLiteral("/"));
    app.router->push(QStringLiteral("/display-settings"));
    ok &= save(app.window, dir, QStringLiteral("settings"));
    // The guide shows the app as its users see it: no demo strip in any picture.
    if (const QObject *badge = app.window->findChild<QObject *>(QStringLiteral("simulatedMarker"));
        badge && badge->property("visible").toBool()) {
        qWarning("the guide's pictures show the \"Simulated devices\" strip");
        ok = false;
    }
    return ok;
}


// The looks every screen is checked in.
struct Look {
    // Used both as the `--look` value and as the first half of the "LOOK-SIZE" folder and fault
    // names.
    const char *name;
    bool highContrast;
    // Text scale in percent: 100 is normal, 200 doubles it.
    int textScale;
    bool german;
};
// The four looks `--look` accepts, matching the list in the help text.
constexpr Look looks[] = {{"default", false, 100, false},
                          {"high-contrast", true, 100, false},
                          {"text-200", false, 200, false},
                          {"german", false, 100, true}};

// Exact, case-sensitive match on the name. Returns null for an unknown name, and `main` then exits
// with 2.
const Look *lookNamed(const QString &name)
{
    for (const Look &look : looks) {
        if (name == QLatin1String(look.name))
            return &look;
    }
    return nullptr;
}

// One look at one window size: every picture is written to DIR, checked by
// the layout rules and, given baselines, compared with them (DIR/report.html).
// With `renew` the pictures are written to the baseline folder instead.
int shootLook(QApplication &application, const Look &look, const QString &size, QDir dir, const QString &baselines,
              bool renew, const QString &knownFaultsFile)
{
    // Display settings and the language are set before the App is built, so its first frame
    // already uses the look.
    vantor::qml::DisplaySettings::instance()->setHighContrast(look.highContrast);
    vantor::qml::DisplaySettings::instance()->setTextScale(look.textScale);
    vantor::qml::installTranslations(application, look.german ? QLocale(QLocale::German, QLocale::Germany)
                                                              : QLocale(QLocale::English, QLocale::UnitedStates));
    // For example, baselines "b", look "german" and size "smallest" give "b/german-smallest". An
    // empty `baselines` gives an empty path, which is what `VisualReport` gets when there is
    // nothing to compare.
    const QString baselineDir = baselines.isEmpty() ? QString()
                                                    : QDir(baselines).filePath(QStringLiteral("%1-%2").arg(
                                                              QLatin1String(look.name), size));
    // With renew, the output goes to the baseline folder, which is wiped and made again so
    // pictures of screens no longer shot do not linger.
    if (renew) {
        dir = QDir(baselineDir);
        dir.removeRecursively();
        dir.mkpath(QStringLiteral("."));
    }
    App app(vantor::sim::createDemoCentral(&application));
    if (!app.window)
        return 1;
    // "smallest" shrinks the window to the minimum it allows; "default" keeps the window's own
    // size.
    if (size == QLatin1String("smallest")) {
        app.window->setWidth(app.window->minimumWidth());
        app.window->setHeight(app.window->minimumHeight());
    }
    // Waits up to 5 s for the window to be shown. A timeout is not treated as a failure here.
    waitFor([&] { return app.window->isExposed(); });
    // Given an empty baseline directory when renewing, so the report compares nothing.
    VisualReport report(dir, renew ? QString() : baselineDir,
                        QStringLiteral("%1 look, %2 window").arg(QLatin1String(look.name), size));
    // Faults known and not mended yet: "LOOK-SIZE PICTURE: FAULT" lines.
    QSet<QString> known;
    // Lines are trimmed; blank lines and lines starting with '#' are skipped. An unreadable file
    // ends the look with 1 before any picture is taken.
    if (!knownFaultsFile.isEmpty()) {
        QFile file(knownFaultsFile);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            qWarning("cannot read %s", qPrintable(knownFaultsFile));
            return 1;
        }
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
                known.insert(line);
        }
    }
    // The same "LOOK-SIZE" form as the baseline folder, so known-fault lines read like
    // "german-smallest home: FAULT".
    const QString lookAndSize = QStringLiteral("%1-%2").arg(QLatin1String(look.name), size);
    bool ok = shootLookScreens(app.window, *app.state, *app.router, *app.central, [&](const QString &name) {
        // Converting to RGB888 drops the alpha channel before saving.
        const QImage image = settledFrame(app.window).convertToFormat(QImage::Format_RGB888);
        const QString path = dir.filePath(name + QStringLiteral(".png"));
        if (!image.save(path, "PNG", 0)) { // the smallest file: baselines are committed
            qWarning("could not write %s", qPrintable(path));
            return false;
        }
        QStringList faults;
        QStringList knownHere;
        for (const QString &fault : layoutFaults(app.window)) {
            // Each fault is matched as a whole line against the known set. Known ones go to
            // `knownHere` and are not printed; new ones are printed and listed as faults.
            const QString line = QStringLiteral("%1 %2: %3").arg(lookAndSize, name, fault);
            (known.contains(line) ? knownHere : faults) << fault;
            if (!known.contains(line))
                qInfo("fault: %s", qPrintable(line));
        }
        report.add(name, image, faults, knownHere);
        // Layout faults never fail the shot itself. They reach the report, and `finish` decides on
        // them below.
        return true;
    });
    if (!ok)
        qWarning("a screen or dialog could not be shown");
    // When renewing, `finish` is skipped, so only failures to show or write a picture set the exit
    // code.
    if (!renew)
        ok &= report.finish();
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // Uses the offscreen platform unless QT_QPA_PLATFORM is already set, so no display is needed.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // QApplication rather than QGuiApplication, so widget-based parts of the app can be shown.
    QApplication application(argc, argv); // widgets: the print dialog's button shows as in the app
    QApplication::setApplicationVersion(QStringLiteral(VANTOR_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
            "Renders the app's screens in demo mode (offscreen) to PNG files in OUTPUT_DIR.\n"
            "Looks: default, high-contrast, text-200, german."));
    parser.addHelpOption();
    const QCommandLineOption guideOption(QStringLiteral("guide"), QStringLiteral("Only the user guide's pictures."));
    const QCommandLineOption lookOption(QStringLiteral("look"),
                                        QStringLiteral("Every screen and dialog of the demo screen list in LOOK, "
                                                       "checked by the layout rules; writes OUTPUT_DIR/report.html."),
                                        QStringLiteral("LOOK"));
    const QCommandLineOption sizeOption(QStringLiteral("size"),
                                        QStringLiteral("With --look: the window's size, default (480 x 860) or "
                                                       "smallest (the least the window allows)."),
                                        QStringLiteral("SIZE"), QStringLiteral("default"));
    const QCommandLineOption baselinesOption(QStringLiteral("baselines"),
                                             QStringLiteral("With --look: compare with the pictures in DIR/LOOK-SIZE."),
                                             QStringLiteral("DIR"));
    const QCommandLineOption renewOption(QStringLiteral("renew"),
                                         QStringLiteral("With --look and --baselines: write the pictures as the new "
                                                        "baselines instead of comparing."));
    const QCommandLineOption knownOption(QStringLiteral("known-faults"),
                                         QStringLiteral("With --look: layout faults in FILE (\"LOOK-SIZE PICTURE: "
                                                        "FAULT\" lines) are reported but fail nothing."),
                                         QStringLiteral("FILE"));
    parser.addOptions({guideOption, lookOption, sizeOption, baselinesOption, renewOption, knownOption});
    parser.addPositionalArgument(QStringLiteral("OUTPUT_DIR"), QStringLiteral("Where the pictures go."));
    // Exits on its own for --help or an unknown option.
    parser.process(application);
    const bool guide = parser.isSet(guideOption);
    const bool renew = parser.isSet(renewOption);
    const QString size = parser.value(sizeOption);
    // Null when --look is absent; the next check turns an unknown name into exit code 2.
    const Look *look = parser.isSet(lookOption) ? lookNamed(parser.value(lookOption)) : nullptr;
    if (parser.isSet(lookOption) && !look) {
        qWarning("unknown look: %s", qPrintable(parser.value(lookOption)));
        return 2;
    }
    // Usage errors exit with 2, kept apart from 1, which means a picture could not be made.
    if (size != QLatin1String("default") && size != QLatin1String("smallest")) {
        qWarning("unknown size: %s", qPrintable(size));
        return 2;
    }
    if (renew && (!look || !parser.isSet(baselinesOption))) {
        qWarning("--renew needs --look and --baselines");
        return 2;
    }
    // A renew run needs no OUTPUT_DIR, since its pictures go to the baseline folder; otherwise
    // exactly one is required, and help is shown with exit code 2.
    if (parser.positionalArguments().size() != 1 && !renew) {
        parser.showHelp(2);
    }
    // Falls back to the current directory when no OUTPUT_DIR is given. That happens only with
    // --renew, where `shootLook` replaces `dir` anyway.
    QDir dir(parser.positionalArguments().value(0, QStringLiteral(".")));
    if (!renew)
        dir.mkpath(QStringLiteral("."));
    // Both calls run before any engine is created, so every window below uses them.
    vantor::qml::prepareQuickUi();
    installFastAnimations();
    // A --look run returns here, before the system language is installed below; the look chooses
    // the language instead.
    if (look)
        return shootLook(application, *look, size, dir, parser.value(baselinesOption), renew, parser.value(knownOption));
    // In the system's language, as the app: LANG=de_DE.UTF-8 gives the German screens.
    vantor::qml::installTranslations(application);
    bool ok = true;

    if (guide) {
        // The badge is off because the guide shows the app as its users see it, which
        // `shootGuidePictures` checks again.
        App app(vantor::sim::createDemoCentral(&application), false);
        return app.window && shootGuidePictures(app, dir) ? 0 : 1;
    }

    {
        // A central with no devices, for the empty home. The block destroys this App, with its
        // engine and window, before the demo app is built.
        App empty(new vantor::sim::SimulatedCentral(&application));
        if (!empty.window)
            return 1;
        waitFor([&] { return empty.window->isExposed(); });
        ok &= save(empty.window, dir, QStringLiteral("home-empty"));
    }

    App app(vantor::sim::createDemoCentral(&application));
    if (!app.window)
        return 1;
    // The home picture is taken even if no device connected in time; the timeout alone fails the
    // run.
    ok &= waitFor([&] { return app.state->hasConnectedDevices(); });
    ok &= save(app.window, dir, QStringLiteral("home"));

    // Each device's home screen, reached the way a tap does.
    const auto open = [&](const QString &name, const QString &route) {
        // The whole connection, settings included, as the home screen waits for it.
        ok &= connectAndWait(*app.state, name, [&](const std::function<bool()> &done) { return waitFor(done); });
        app.router->push(route);
    };
    open(QStringLiteral("Vantor One"), QStringLiteral("/vone/home"));
    ok &= save(app.window, dir, QStringLiteral("vone-home"));

    open(QStringLiteral("Vantor Connect"), QStringLiteral("/vconnect/home"));
    ok &= save(app.window, dir, QStringLiteral("vconnect-home"));

    // Device information screens get 20 s waits, which is more room than the 5 s default.
    ok &= shootDeviceInfoScreens(
            app.window, *app.state, *app.router, app.firmware.service,
            [&](const QString &name) { return save(app.window, dir, name); },
            [&](const std::function<bool()> &condition) { return waitFor(condition, 20000); });

    // The setup sheets' first pages and the sharing dialogs.
    ok &= shootSharing(
            app.window, *app.state, *app.router, [&](const QString &name) { return save(app.window, dir, name); },
            [&](const QString &name, const QImage &image) {
                const QString path = dir.filePath(name + QStringLiteral(".png"));
                if (!image.save(path)) {
                    qWarning("could not write %s", qPrintable(path));
                    return false;
                }
                qInfo("%s", qPrintable(path));
                return true;
            },
            [&](const std::function<bool()> &condition) { return waitFor(condition, 20000); });

    // Every other screen of the build, as the demo devices show it.
    QString device;
    for (const vantor::DemoScreen &screen : vantor::demoScreens()) {
        // Skips the two homes saved above, every screen whose name ends in "device-info", the
        // action summary, and any screen the router cannot open.
        if (screen.name == QLatin1String("vone-home") || screen.name == QLatin1String("vconnect-home")
            || screen.name.endsWith(QLatin1String("device-info")) || screen.name == QLatin1String("vone-action-summary")
            || !app.router->canNavigate(screen.location))
            continue;
        if (screen.deviceName.isEmpty()) {
            // A screen of the app itself, over the home screen.
            app.router->go(QStringLiteral("/"));
            app.router->push(screen.location);
            ok &= save(app.window, dir, screen.name);
            continue;
        }
        // Connects only when the device changes, so consecutive screens of one device share one
        // connection.
        if (device != screen.deviceName) {
            device = screen.deviceName;
            ok &= connectAndWait(*app.state, device, [&](const std::function<bool()> &done) { return waitFor(done); });
        }
        // Device screens start from their own device's home, so each has a one-level back stack.
        app.router->go(screen.deviceName == QLatin1String("Vantor Connect") ? QStringLiteral("/vconnect/home")
                                                                            : QStringLiteral("/vone/home"));
        app.router->push(screen.location);
        ok &= save(app.window, dir, screen.name);
    }
    // The action test pad at work.
    app.router->go(QStringLiteral("/vone/home"));
    app.router->push(QStringLiteral("/test-actions"));
    // Gives the test pad 150 ms of event loop before the recorded input is played.
    spinEventLoop(150);
    ok &= playTestPadInput(app.window);
    ok &= save(app.window, dir, QStringLiteral("test-actions-events"));
    // Leaves a plain One home stack for the tracer screens that follow.
    app.router->go(QStringLiteral("/vone/home"));

    ok &= shootTracerScreens(
            app.window, *app.state, *app.router, [&](const QString &name) { return save(app.window, dir, name); },
            [&](const std::function<bool()> &condition) { return waitFor(condition); });
    ok &= shootTrialScreens(
            app.window, *app.state, *app.router, [&](const QString &name) { return save(app.window, dir, name); },
            [&](const std::function<bool()> &condition) { return waitFor(condition); });

    // Home, a device information screen and an editing screen in high
    // contrast, and with the largest text.
    for (const auto &[suffix, highContrast, textScale] :
         {std::tuple{"high-contrast", true, 100}, std::tuple{"text-200", false, 200}}) {
        vantor::qml::DisplaySettings::instance()->setHighContrast(highContrast);
        vantor::qml::DisplaySettings::instance()->setTextScale(textScale);
        app.router->go(QStringLiteral("/"));
        spinEventLoop(300); // the colours' short fades
        ok &= save(app.window, dir, QStringLiteral("home-%1").arg(QLatin1String(suffix)));
        // `open` pushes the device information screen straight onto the "/" stack set by `go`
        // above.
        open(QStringLiteral("Vantor One"), QStringLiteral("/vone/device-info"));
        ok &= save(app.window, dir, QStringLiteral("vone-device-info-%1").arg(QLatin1String(suffix)));
        app.router->go(QStringLiteral("/vone/home"));
        app.router->push(QStringLiteral("/vone/gesture"));
        ok &= save(app.window, dir, QStringLiteral("vone-gesture-%1").arg(QLatin1String(suffix)));
    }
    // Returns to the default look, so the pictures after the loop are not taken in high contrast
    // or with 200 % text.
    vantor::qml::DisplaySettings::instance()->setHighContrast(false);
    vantor::qml::DisplaySettings::instance()->setTextScale(100);

    // A lost link, last: back home with the alert (the lost device stays
    // hidden from the list until the system drops it, so nothing follows).
    open(QStringLiteral("Vantor One"), QStringLiteral("/vone/home"));
    app.central->device(QStringLiteral("Vantor One"))->loseLink();
    // The alert is found as the child object named "sleekDialog", with the 5 s default wait.
    ok &= waitFor([&] { return app.window->findChild<QObject *>(QStringLiteral("sleekDialog")) != nullptr; });
    ok &= save(app.window, dir, QStringLiteral("disconnect-alert"));
    // The alert is closed and cleared in the state, so it is not left open over the window.
    if (auto *dialog = app.window->findChild<QObject *>(QStringLiteral("sleekDialog")))
        QMetaObject::invokeMethod(dialog, "close");
    app.state->clearDisconnectAlert();

    // The shared elements side by side.
    {
        // A separate engine with no app state or router: the gallery shows the shared elements on
        // their own. The block ends both engine and window before `main` returns.
        QQmlApplicationEngine engine;
        vantor::qml::prepareEngine(engine);
        engine.load(QUrl(QStringLiteral("qrc:/screenshots/ElementGallery.qml")));
        auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
        if (!window)
            return 1;
        waitFor([&] { return window->isExposed(); });
        ok &= save(window, dir, QStringLiteral("elements"));
        // Calls the gallery's own `showDialogs` function, then spins 100 ms so the dialogs are
        // showing before the second picture.
        QMetaObject::invokeMethod(window, "showDialogs");
        spinEventLoop(100);
        ok &= save(window, dir, QStringLiteral("elements-dialog"));
    }
    // Any failed step above gives 1; the pictures that did succeed stay written.
    return ok ? 0 : 1;
}
