/*
 * Starts vantorctl: it makes the application object and hands the arguments and a factory for the
 * Bluetooth central to runCli.
 */
#include <memory>

#include <QCoreApplication>
#include <QGuiApplication>

#include "bluez_central.h"
#include "cli_runner.h"
#include "simulated_central.h"

int main(int argc, char *argv[])
{
    // The setup sheet's PDF needs fonts, so that command gets a GUI
    // application; it never opens a window.
    bool needsGui = false;
    for (int i = 1; i < argc; ++i)
        needsGui = needsGui || qstrcmp(argv[i], "sheet") == 0;
    // An offscreen platform is set only when the user has not chosen one, so no display is needed.
    if (needsGui && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> application =
            needsGui ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication &app = *application;
    QCoreApplication::setApplicationName(QStringLiteral("vantorctl"));
    // With the simulator, a demo central with its environment applied; if that fails, null and the
    // reason in whyNot. Otherwise a BlueZ central. Either is parented to parent.
    const auto makeCentral = [](bool simulator, QObject *parent, QString *whyNot) -> vantor::BleCentral * {
        if (simulator) {
            vantor::sim::SimulatedCentral *central = vantor::sim::createDemoCentral(parent);
            if (const auto problem = vantor::sim::applyDemoEnvironment(central)) {
                *whyNot = *problem;
                return nullptr;
            }
            return central;
        }
        return new vantor::BluezCentral(parent);
    };
    return vantor::cli::runCli(app.arguments().mid(1), makeCentral);
}
