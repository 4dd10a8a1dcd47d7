#pragma once

#include <QMetaType>

namespace vantor {

// Why the system's Bluetooth cannot be used, as far as the platform can tell;
// each has its own advice for the user.
enum class BluetoothProblem {
    none,
    accessDenied, // the system refuses this user access to the Bluetooth service
    serviceUnavailable, // no Bluetooth service (or no system bus) to talk to
    noAdapter, // no Bluetooth adapter in the machine
    poweredOff, // the adapter is switched off
    other, // any other failure of the platform
};

} // namespace vantor
