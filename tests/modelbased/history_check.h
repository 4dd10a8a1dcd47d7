#pragma once

#include <QString>

#include "app_state.h"
#include "json.h"
#include "simulated_device.h"

namespace vantor::test {

// The device's change history agrees with the device: every field of its
// last entry holds that entry's after-value. Empty when it does; else what differs.
QString historyDiffersFromDevice(AppState &state, bool connect, sim::SimulatedDevice *device, const Json &held);

// Undoes the linked device's last entry (nothing changed since) through the
// app's write path and checks that the device then holds the entry's
// before-values. Empty when it does (or the history is empty); else what differs.
QString undoingTheLastEntryRestoresIt(AppState &state, bool connect, sim::SimulatedDevice *device);

} // namespace vantor::test
