/*
 * Turns listed BLE devices into home-screen cards, titling unnamed ones with the translated
 * "Unknown Device", and moves Connect devices after the rest.
 */
#include "home_devices.h"

#include <QCoreApplication>

#include <algorithm>

namespace vantor {

bool isConnectName(const QString &name)
{
    return name.toLower().contains(QLatin1String("connect"));
}

QList<HomeDevice> homeDeviceOrder(const QList<BleDevice> &devices)
{
    QList<HomeDevice> result;
    for (const BleDevice &device : devices) {
        const QString title = device.name.isEmpty() ? QCoreApplication::translate("HomeDevices", "Unknown Device") : device.name;
        result.append(HomeDevice{device.name, title, isConnectName(title)});
    }
    // a sorts before b only when a is not a Connect and b is, so stable_sort keeps the listing
    // order within each group.
    std::stable_sort(result.begin(), result.end(),
                     [](const HomeDevice &a, const HomeDevice &b) { return !a.isConnect && b.isConnect; });
    return result;
}

} // namespace vantor
