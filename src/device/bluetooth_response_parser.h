#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "json.h"

namespace vantor {

// The four members of a device-information reply's "A" object (not to be
// confused with the ConnectionStatus enumeration of the models).
struct ConnectionStatusReply {
    std::optional<qint64> serialNumber;
    std::optional<QString> firmwareVersion;
    std::optional<QList<int>> bluetoothStatuses;
    std::optional<int> outputDeviceStatus;
};

// Extracts "A" from a reply; nothing when "A" is missing or not an object.
// A member of the wrong JSON type throws TypeError. JSON null counts as absent.
std::optional<ConnectionStatusReply> parseConnectionStatus(const Json &reply);

} // namespace vantor
