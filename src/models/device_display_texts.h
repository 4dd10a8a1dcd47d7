#pragma once

#include <optional>

#include <QString>

namespace vantor {

// Texts of the device information screens, shared by both models.
QString firmwareVersionDisplayText(const std::optional<QString> &firmwareVersion); // "--" when absent or empty
QString serialNumberDisplayText(qint64 serialNumber);
QString batteryLevelDisplayText(int batteryLevel); // "--" when negative, else "87 %"

} // namespace vantor
