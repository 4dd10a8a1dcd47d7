#include <QCoreApplication>

#include "bluez_central.h"
#include "cli_runner.h"
#include "simulated_central.h"

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vantorctl"));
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
