/*
 * Each sensitivity preset has a display name, a pair of accelerometer thresholds and a pair of
 * gyroscope thresholds. A preset can be found again by its display name.
 */
#include "preset_threshold.h"

namespace vantor {

QString PresetThreshold::displayName() const
{
    switch (m_value) {
    case low: return QStringLiteral("Low");
    // medium is shown as "Default", so fromDisplayName needs "Default", not "Medium".
    case medium: return QStringLiteral("Default");
    case high: return QStringLiteral("High");
    }
    return {};
}

QList<double> PresetThreshold::accelValues() const
{
    switch (m_value) {
    // From low to high, the first value falls 0.2, 0.15, 0.125 and the second falls 0.1, 0.05,
    // 0.025.
    case low: return {0.2, 0.1};
    case medium: return {0.15, 0.05};
    case high: return {0.125, 0.025};
    }
    return {};
}

QList<double> PresetThreshold::gyroValues() const
{
    switch (m_value) {
    // The gyroscope pairs also fall from low to high: 150/50, 125/25, 110/10.
    case low: return {150.0, 50.0};
    case medium: return {125.0, 25.0};
    case high: return {110.0, 10.0};
    }
    return {};
}

QList<PresetThreshold> PresetThreshold::values()
{
    return {low, medium, high};
}

PresetThreshold PresetThreshold::fromDisplayName(const QString &name)
{
    for (PresetThreshold preset : values()) {
        if (preset.displayName() == name)
            return preset;
    }
    // An unknown name, including "Medium", gives the medium preset.
    return medium;
}

} // namespace vantor
