/*
 * Holds one device-information fetch; battery -1 and serial 0 are the defaults left when a fetch
 * supplies neither, and equality compares every member.
 */
#pragma once

#include <optional>

#include <QList>
#include <QString>

namespace vantor {

// One device-information fetch.
struct DeviceInfo {
    std::optional<QString> name;
    int batteryLevel = -1;
    qint64 serialNumber = 0;
    std::optional<QString> firmwareVersion;
    std::optional<int> outputDeviceStatus;
    std::optional<QList<int>> bluetoothStatuses;

    bool operator==(const DeviceInfo &) const = default;
};

} // namespace vantor
