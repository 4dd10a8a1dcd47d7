#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "action_config.h"
#include "connection_status.h"
#include "output_device_deadzones.h"

namespace vantor {

// One output of the Connect hub ("bt1" to "bt3" or "system"); changed in place.
struct OutputDeviceConfig {
    ConnectionStatus status = ConnectionStatus::notPaired;
    std::optional<QString> name;
    QList<ActionConfig> actions;
    OutputDeviceDeadzones deadzones;
    bool invertScroll = false;
    double singleClickDuration = 100.0;
    double doubleClickDuration = 200.0;
    double keypressDuration = 100.0;

    bool operator==(const OutputDeviceConfig &) const = default;
};

} // namespace vantor
