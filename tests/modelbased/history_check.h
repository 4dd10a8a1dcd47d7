#pragma once

#include <QString>

#include "app_state.h"
#include "json.h"
#include "simulated_device.h"

namespace vantor::test {

// The device's change history agrees with the device: every field of its
// last entry holds that entry's after-value. Empty when it does; else what differs.
QString historyDiffersFromDevice(AppState &state, bool connect, sim::SimulatedDevice *device, const Json &held);

} // namespace vantor::test
