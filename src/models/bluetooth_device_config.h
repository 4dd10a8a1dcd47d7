#pragma once

#include <optional>

#include <QString>

#include "connection_status.h"
#include "gesture_actions.h"

namespace vantor {

// One Bluetooth output of the One. Durations are milliseconds, kept as reals
// and rounded only when written.
struct BluetoothDeviceConfig {
    ConnectionStatus status = ConnectionStatus::notPaired;
    std::optional<QString> name;
    GestureActions actions;
    double singleClickDuration = 100.0;
    double doubleClickDuration = 200.0;
    double keystrokeDuration = 100.0;

    bool operator==(const BluetoothDeviceConfig &) const = default;
};

} // namespace vantor
