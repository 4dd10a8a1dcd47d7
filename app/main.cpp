#include <QCommandLineParser>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlApplicationEngine>
#include <QtQml/qqmlextensionplugin.h>

#include "app_state.h"
#include "bluetooth_constants.h"
#include "bluez_central.h"
#include "quick_setup.h"
#include "router.h"
#include "sim_firmware_service.h"
#include "simulated_central.h"

Q_IMPORT_QML_PLUGIN(VantorPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Vantor"));
    QGuiApplication::setApplicationVersion(QStringLiteral(VANTOR_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Sets up Vantor One and Vantor Connect devices."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption simulatorOption(QStringLiteral("simulator"),
                                             QStringLiteral("Run on simulated devices (demo mode)."));
    const QCommandLineOption verboseOption(QStringLiteral("verbose"), QStringLiteral("Write diagnostic lines to stderr."));
    parser.addOptions({simulatorOption, verboseOption});
    vantor::FirmwareServiceSettings::addOptions(parser);
    parser.process(app);

    if (parser.isSet(verboseOption))
        QLoggingCategory::setFilterRules(QStringLiteral("vantor.*=true"));

    const bool simulated = parser.isSet(simulatorOption);
    vantor::qml::prepareQuickUi();
    // The system's Bluetooth stack (BlueZ over D-Bus), or the built-in simulated devices.
    vantor::BleCentral *central = simulated ? static_cast<vantor::BleCentral *>(vantor::sim::createDemoCentral(&app))
                                            : new vantor::BluezCentral(&app);
    // In demo mode the firmware service is simulated too, in-process.
    vantor::FirmwareServiceSettings firmwareSettings = vantor::FirmwareServiceSettings::fromCommandLine(parser);
    vantor::sim::SimFirmwareService firmwareService;
    if (simulated) {
        QString why;
        if (firmwareService.start(&why)) {
            firmwareSettings.baseUrl = firmwareService.baseUrl();
            firmwareSettings.caCertificateFile = firmwareService.caFile();
        } else {
            qWarning("Simulated firmware service not started: %s", qPrintable(why));
        }
    }
    vantor::AppState appState(central, vantor::vantorTransportConfig(), firmwareSettings, vantor::FirmwareUpdateTimings());
    vantor::Router router(vantor::appRouteTable(), &vantor::Router::qrcScreenLocator);

    QQmlApplicationEngine engine;
    vantor::qml::prepareEngine(engine);
    engine.setInitialProperties({{QStringLiteral("appState"), QVariant::fromValue(&appState)},
                                 {QStringLiteral("router"), QVariant::fromValue(&router)},
                                 {QStringLiteral("simulated"), simulated}});
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Vantor/MyApp.qml")));
    return app.exec();
}
