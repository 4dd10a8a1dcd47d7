#include <QCoreApplication>

#include "cli_runner.h"
#include "simulated_central.h"

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vantorctl"));
    const auto makeCentral = [](bool simulator, QObject *parent, QString *whyNot) -> vantor::BleCentral * {
        if (simulator)
            return vantor::sim::createDemoCentral(parent);
        *whyNot = QStringLiteral("No Bluetooth backend is available in this build; use --simulator for the simulated devices");
        return nullptr;
    };
    return vantor::cli::runCli(app.arguments().mid(1), makeCentral);
}
