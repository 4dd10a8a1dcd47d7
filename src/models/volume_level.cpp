/*
 * Labels each hub volume level and maps a raw integer back to a level.
 */
#include "volume_level.h"

namespace vantor {

QString VolumeLevel::displayName() const
{
    switch (m_value) {
    case mute: return QStringLiteral("Mute");
    case low: return QStringLiteral("Low");
    case medium: return QStringLiteral("Medium");
    case high: return QStringLiteral("High");
    }
    return {};
}

QList<VolumeLevel> VolumeLevel::values()
{
    return {mute, low, medium, high};
}

// Scans values() for a matching rawValue, which here equals the enum index, so 2 gives medium, and
// 7 or -1 fall back to medium.
VolumeLevel VolumeLevel::fromRawValue(qint64 value)
{
    for (VolumeLevel level : values()) {
        if (level.rawValue() == value)
            return level;
    }
    return medium;
}

} // namespace vantor
