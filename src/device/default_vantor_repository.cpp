/*
 * Supplies fixed device information for both models without any device: each fetch completes at
 * once with its own name, battery level 90, serial number 100100000 and firmware "v1.0".
 */
#include "vantor_repository.h"

namespace vantor {

namespace {
DeviceInfo placeholder(const QString &name)
{
    DeviceInfo info;
    info.name = name;
    info.batteryLevel = 90;
    info.serialNumber = 100100000;
    info.firmwareVersion = QStringLiteral("v1.0");
    return info;
}
} // namespace

QCoro::Task<DeviceInfo> DefaultVantorRepository::fetchVantorOneInfo()
{
    co_return placeholder(QStringLiteral("Vantor One"));
}

QCoro::Task<DeviceInfo> DefaultVantorRepository::fetchVantorConnectInfo()
{
    co_return placeholder(QStringLiteral("Vantor Connect"));
}

} // namespace vantor
