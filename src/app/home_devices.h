#pragma once

#include <QList>
#include <QString>

#include "ble_central.h"

namespace vantor {

// One card of the home screen's device list.
struct HomeDevice {
    QString name;  // as listed; may be empty
    QString title; // the name, or "Unknown Device"
    bool isConnect = false;

    bool operator==(const HomeDevice &) const = default;
};

// Whether a device name denotes a Connect: the lower-cased name contains "connect".
bool isConnectName(const QString &name);

// The listed devices in home-screen order: names without "connect" first,
// the listing order kept within each group.
QList<HomeDevice> homeDeviceOrder(const QList<BleDevice> &devices);

} // namespace vantor
