#pragma once

#include <QString>

namespace vantor {

// A firmware update must not start on a nearly empty device: a device that
// switches off mid-transfer is left with a partial image.
inline constexpr int minimumBatteryForUpdate = 25;
inline const QString lowBatteryForUpdateMessage =
        QStringLiteral("Charge the device to at least 25 % before updating the firmware.");
inline const QString unknownBatteryForUpdateMessage =
        QStringLiteral("The device's battery level is unknown.");

enum class UpdateBattery {
    sufficient, // at least minimumBatteryForUpdate
    low,        // below it: no update
    unknown,    // not read (-1): only with the user's consent
};

// The battery level in percent as the transport holds it (-1 when unknown).
UpdateBattery updateBatteryFor(int batteryLevel);

} // namespace vantor
