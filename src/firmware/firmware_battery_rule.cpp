/*
 * Classifies a battery percentage for an update: a negative value is unknown, 25 and above is
 * sufficient, and 0 to 24 is low.
 */
#include "firmware_battery_rule.h"

namespace vantor {

UpdateBattery updateBatteryFor(int batteryLevel)
{
    if (batteryLevel < 0)
        return UpdateBattery::unknown;
    return batteryLevel >= minimumBatteryForUpdate ? UpdateBattery::sufficient : UpdateBattery::low;
}

} // namespace vantor
