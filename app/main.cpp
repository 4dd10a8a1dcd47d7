#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>

#include <QCommandLineParser>
#include <QApplication>
#include <QDesktopServices>
#include <QFont>
#include <QFontInfo>
#include <QLoggingCategory>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QSettings>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QtQml/qqmlextensionplugin.h>

#include "bluetooth_constants.h"
#include "bluez_central.h"
#include "diagnostic_record.h"
#include "change_history_list.h"
#include "demo_history.h"
#include "demo_screens.h"
#include "display_settings.h"
#include "switch_access_settings.h"
#include "qml_app_state.h"
#include "quick_setup.h"
#include "translations.h"
#include "trial_settings.h"
#include "user_guide.h"
#include "router.h"
#include "sim_backup_folder.h"
#include "firmware_service_settings.h"
#include "sim_firmware_service.h"
#include "simulated_central.h"
#include "simulated_settings.h"
#include "startup_heap.h"

Q_IMPORT_QML_PLUGIN(VantorPlugin)

namespace {

QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

} // namespace

int main(int argc, char *argv[])
{
    vantor::prepareStartupHeap();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Sets up Vantor One and Vantor Connect devices."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption simulatorOption(QStringLiteral("simulator"),
                                             QStringLiteral("Run on simulated devices (demo mode)."));
    const QCommandLineOption simStateOption(
            QStringLiteral("sim-state"),
            QStringLiteral("With --simulator: keep the simulated devices' settings in <dir> between runs."),
            QStringLiteral("dir"));
    const QCommandLineOption verboseOption(QStringLiteral("verbose"), QStringLiteral("Write diagnostic lines to stderr."));
    parser.addOptions({simulatorOption, simStateOption, verboseOption});
    const QCommandLineOption highContrastOption(QStringLiteral("high-contrast"),
                                                QStringLiteral("Show the high-contrast colours (this run only)."));
    const QCommandLineOption textScaleOption(QStringLiteral("text-scale"),
                                             QStringLiteral("Text size in percent: 100, 125, 150 or 200 (this run only)."),
                                             QStringLiteral("percent"));
    parser.addOptions({highContrastOption, textScaleOption});
    const QCommandLineOption scanOption(QStringLiteral("scan"),
                                        QStringLiteral("Switch scanning: off, auto or step (this run only)."),
                                        QStringLiteral("mode"));
    const QCommandLineOption scanIntervalOption(
            QStringLiteral("scan-interval"),
            QStringLiteral("Scan interval in milliseconds, 500 to 5000 (this run only)."), QStringLiteral("ms"));
    parser.addOptions({scanOption, scanIntervalOption});
    const QCommandLineOption trialSecondsOption(
            QStringLiteral("trial-seconds"),
            QStringLiteral("How long a movement setting is tried before it reverts, 10-60; 0 turns trials off (this run only)."),
            QStringLiteral("seconds"));
    parser.addOption(trialSecondsOption);
    const QCommandLineOption guideOption(QStringLiteral("guide"),
                                         QStringLiteral("Open the user guide in the web browser and exit."));
    parser.addOption(guideOption);
    const QCommandLineOption listScreensOption(
            QStringLiteral("list-screens"),
            QStringLiteral("Print the demo screens (name, device, location; tab-separated) and exit."));
    parser.addOption(listScreensOption);
    vantor::FirmwareServiceSettings::addOptions(parser);
    // --help and --version are answered before the GUI starts, without a
    // display. (A command line with Qt's own options, such as -platform, is
    // left to the full parse below, which knows them.)
    if (parser.parse(argumentsOf(argc, argv))) {
        if (parser.isSet(QStringLiteral("help"))) {
            fputs(qPrintable(parser.helpText()), stdout);
            return 0;
        }
        if (parser.isSet(QStringLiteral("version"))) {
            printf("vantor-setup %s\n", VANTOR_VERSION);
            return 0;
        }
        // The one list of screens the accessibility walk, the screenshot tool
        // and the screen benchmark go through.
        if (parser.isSet(listScreensOption)) {
            for (const vantor::DemoScreen &screen : vantor::demoScreens())
                printf("%s\t%s\t%s\n", qPrintable(screen.name), qPrintable(screen.deviceName), qPrintable(screen.location));
            return 0;
        }
    }

    // This run's diagnostic lines, for the support report.
    vantor::DiagnosticRecord::install();
    // An application with widgets, for the system's print dialog.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantor"));
    QApplication::setApplicationVersion(QStringLiteral(VANTOR_VERSION));
    parser.process(app);
    // The font database is read on another core while the rest starts: the
    // first text waits for it otherwise. (The future waits for it at exit.)
    const std::future<QString> fontsRead = std::async(std::launch::async, [] { return QFontInfo(QFont()).family(); });
    vantor::qml::installTranslations(app);

    if (parser.isSet(verboseOption))
        QLoggingCategory::setFilterRules(QStringLiteral("vantor.*=true"));

    if (parser.isSet(guideOption)) {
        const QUrl page = vantor::qml::UserGuide().location();
        if (page.isEmpty()) {
            qCritical("the user guide is not installed");
            return 1;
        }
        return QDesktopServices::openUrl(page) ? 0 : 1;
    }

    const bool simulated = parser.isSet(simulatorOption);
    if (parser.isSet(simStateOption) && !simulated) {
        qCritical("--sim-state needs --simulator");
        return 2;
    }
    vantor::FirmwareServiceSettings firmwareSettings = vantor::FirmwareServiceSettings::fromCommandLine(parser);
    if (const auto problem = firmwareSettings.validate()) {
        qCritical("%s", qPrintable(*problem));
        return 2;
    }
    // In demo mode the firmware service is simulated too, in-process. Its
    // port is taken now; TLS and its certificates are set up after the first
    // frame, and its throw-away CA is trusted by this process from then on.
    std::unique_ptr<vantor::sim::SimFirmwareService> firmwareService;
    if (simulated) {
        firmwareService = std::make_unique<vantor::sim::SimFirmwareService>();
        QString why;
        if (firmwareService->reservePort(&why)) {
            firmwareSettings.baseUrl = firmwareService->baseUrl();
            firmwareSettings.caCertificateFile.clear();
            QObject::connect(firmwareService.get(), &vantor::sim::SimFirmwareService::serving, &app,
                             [service = firmwareService.get()] {
                                 QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
                                 tls.addCaCertificates(QSslCertificate::fromPath(service->caFile()));
                                 QSslConfiguration::setDefaultConfiguration(tls);
                             });
        } else {
            qWarning("The simulated firmware service did not start: %s", qPrintable(why));
        }
    }

    // The display choices remembered from the last run (the text size
    // follows the desktop's until one is chosen), then this run's options,
    // which are not remembered.
    auto *display = vantor::qml::DisplaySettings::instance();
    {
        auto remembered = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                      QStringLiteral("Vantor"), QStringLiteral("Vantor Setup"));
        display->restore(*remembered, vantor::qml::DisplaySettings::systemTextScale());
        if (parser.isSet(highContrastOption))
            display->setHighContrast(true);
        if (parser.isSet(textScaleOption)) {
            const auto scale = vantor::qml::DisplaySettings::parseTextScale(parser.value(textScaleOption));
            if (!scale) {
                qCritical("--text-scale takes 100, 125, 150 or 200");
                return 2;
            }
            display->setTextScale(*scale);
        }
        display->storeChangesIn(remembered.release());
    }
    // Switch access likewise: remembered choices (a trial of them not kept
    // when the app was closed is reverted below), then this run's options.
    auto *switchAccess = vantor::qml::SwitchAccessSettings::instance();
    std::optional<vantor::qml::SwitchAccessSettings::Mode> scanThisRun;
    std::optional<int> scanIntervalThisRun;
    {
        auto remembered = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                      QStringLiteral("Vantor"), QStringLiteral("Vantor Setup"));
        switchAccess->restore(*remembered);
        if (parser.isSet(scanOption)) {
            scanThisRun = vantor::qml::SwitchAccessSettings::parseMode(parser.value(scanOption));
            if (!scanThisRun) {
                qCritical("--scan takes off, auto or step");
                return 2;
            }
        }
        if (parser.isSet(scanIntervalOption)) {
            scanIntervalThisRun = vantor::qml::SwitchAccessSettings::parseInterval(parser.value(scanIntervalOption));
            if (!scanIntervalThisRun) {
                qCritical("--scan-interval takes milliseconds from 500 to 5000");
                return 2;
            }
        }
        switchAccess->storeChangesIn(remembered.release());
    }
    // Whether movement settings are tried first, likewise.
    auto *trialSettings = vantor::qml::TrialSettings::instance();
    {
        auto remembered = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                      QStringLiteral("Vantor"), QStringLiteral("Vantor Setup"));
        trialSettings->restore(*remembered);
        if (parser.isSet(trialSecondsOption)) {
            const auto seconds = vantor::qml::TrialSettings::parseTrialSeconds(parser.value(trialSecondsOption));
            if (!seconds) {
                qCritical("--trial-seconds takes 0 (off) or 10 to 60");
                return 2;
            }
            trialSettings->setForThisRun(*seconds);
        }
        trialSettings->storeChangesIn(remembered.release());
    }

    vantor::qml::prepareQuickUi();
    // The system's Bluetooth stack (BlueZ over D-Bus), or the built-in simulated devices.
    vantor::BleCentral *central = nullptr;
    // Demo backups stay with the simulated devices, apart from the real devices' ones.
    std::unique_ptr<vantor::sim::SimBackupFolder> simBackups;
    if (simulated) {
        vantor::sim::SimulatedCentral *demo = vantor::sim::createDemoCentral(&app);
        if (const auto problem = vantor::sim::applyDemoEnvironment(demo)) {
            qCritical("%s", qPrintable(*problem));
            return 2;
        }
        if (parser.isSet(simStateOption))
            vantor::sim::persistSimulatedSettings(demo, parser.value(simStateOption));
        simBackups = std::make_unique<vantor::sim::SimBackupFolder>(parser.value(simStateOption));
        central = demo;
    } else {
        central = new vantor::BluezCentral(&app);
    }
    vantor::qml::QmlAppState appState(central, vantor::vantorTransportConfig(), firmwareSettings);
    if (simBackups) {
        appState.setBackupStore(vantor::BackupStore(simBackups->path()));
        vantor::seedDemoHistory(appState.backupStore());
        vantor::ChangeHistoryList::setDefaultClock(&vantor::demoHistoryNow);
    }
    trialSettings->applyTo(appState.settingsTrial());
    appState.settingsTrial()->revertPendingAppSettings();
    {
        auto thisRun = switchAccess->values();
        if (scanThisRun)
            thisRun.mode = *scanThisRun;
        if (scanIntervalThisRun)
            thisRun.timing.interval = *scanIntervalThisRun;
        switchAccess->setForThisRun(thisRun);
    }
    vantor::Router router(vantor::appRouteTable(), &vantor::Router::qrcScreenLocator);
    router.holdBackWhileWriting(&appState.writeQueue());

    QQmlApplicationEngine engine;
    vantor::qml::prepareEngine(engine);
    engine.setInitialProperties({{QStringLiteral("appState"), QVariant::fromValue(&appState)},
                                 {QStringLiteral("router"), QVariant::fromValue(&router)},
                                 {QStringLiteral("simulated"), simulated}});
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    // The shell, then the home screen, are compiled on the QML loader thread:
    // the home screen's while the shell's objects are made here.
    const QUrl shell(QStringLiteral("qrc:/Vantor/MyApp.qml"));
    auto *shellPreload = new QQmlComponent(&engine, shell, QQmlComponent::Asynchronous, &engine);
    auto *homePreload = new QQmlComponent(&engine, router.sourceOf(QStringLiteral("/")), QQmlComponent::Asynchronous, &engine);
    engine.load(shell);

    auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    // For the start-up benchmark: one line on stderr at the first frame
    // (connected first, so it comes before the work that waits for it).
    if (qEnvironmentVariableIsSet("VANTOR_REPORT_FIRST_FRAME")) {
        if (window) {
            // "exit": end the process right there (no clean-up either), for
            // profiling start-up alone.
            const bool exitAfter = qEnvironmentVariable("VANTOR_REPORT_FIRST_FRAME") == QLatin1String("exit");
            QObject::connect(
                    window, &QQuickWindow::frameSwapped, &app,
                    [exitAfter] {
                        fprintf(stderr, "first-frame\n");
                        if (exitAfter) {
                            fflush(stderr);
                            std::_Exit(0);
                        }
                    },
                    Qt::SingleShotConnection);
        }
    }

    // What the home screen does not need starts once it is shown.
    const auto shown = [service = firmwareService.get(), preloads = QObjectList{shellPreload, homePreload}] {
        qDeleteAll(preloads);
        QString why;
        if (service && service->isListening() && !service->startInBackground(&why))
            qWarning("The simulated firmware service did not start: %s", qPrintable(why));
    };
    if (window)
        QObject::connect(window, &QQuickWindow::frameSwapped, &engine, shown, Qt::SingleShotConnection);
    else
        shown();
    return app.exec();
}
