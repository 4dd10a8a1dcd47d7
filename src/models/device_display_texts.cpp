/*
 * Formats device information for display, with "--" standing in for values that are absent or
 * unknown.
 */
#include "device_display_texts.h"

namespace vantor {

QString firmwareVersionDisplayText(const std::optional<QString> &firmwareVersion)
{
    return firmwareVersion && !firmwareVersion->isEmpty() ? *firmwareVersion : QStringLiteral("--");
}

QString serialNumberDisplayText(qint64 serialNumber)
{
    return QString::number(serialNumber);
}

QString batteryLevelDisplayText(int batteryLevel)
{
    // A level of 87 gives "87 %"; -1 gives "--".
    return batteryLevel < 0 ? QStringLiteral("--") : QStringLiteral("%1 %").arg(batteryLevel);
}

} // namespace vantor
