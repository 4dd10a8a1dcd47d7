/*
 * Names the six tracer sensitivity levels. Looks them up by index, where bad input gives nothing,
 * or by display name, where bad input gives medium.
 */
#include "sensitivity_level.h"

namespace vantor {

QString SensitivityLevel::displayName() const
{
    switch (m_value) {
    case veryLow: return QStringLiteral("Very Low");
    case low: return QStringLiteral("Low");
    case medium: return QStringLiteral("Medium");
    case mediumHigh: return QStringLiteral("Medium High");
    case high: return QStringLiteral("High");
    case veryHigh: return QStringLiteral("Very High");
    }
    return {};
}

QList<SensitivityLevel> SensitivityLevel::values()
{
    return {veryLow, low, medium, mediumHigh, high, veryHigh};
}

std::optional<SensitivityLevel> SensitivityLevel::fromIndex(qint64 index)
{
    // The index is also the device value: 0 is veryLow and 5 is veryHigh, while 6 or -1 give
    // nothing.
    if (index < veryLow || index > veryHigh)
        return std::nullopt;
    return SensitivityLevel(Value(index));
}

SensitivityLevel SensitivityLevel::fromDisplayName(const QString &name)
{
    // Only exact names match. "very low" therefore falls back to medium instead of giving veryLow.
    for (SensitivityLevel level : values()) {
        if (level.displayName() == name)
            return level;
    }
    return medium;
}

} // namespace vantor
