/*
 * Gives each tracer mode a display name and resolves a raw device value to a mode. Because
 * rawValue equals the enum index, fromRawValue(2) yields proportionalAndGesture and 7 yields off.
 */
#include "tracer_mode.h"

namespace vantor {

QString TracerMode::displayName() const
{
    switch (m_value) {
    case off: return QStringLiteral("Off");
    case bodyReference: return QStringLiteral("Body Reference");
    case proportionalAndGesture: return QStringLiteral("Proportional & Gesture");
    case gesture: return QStringLiteral("Gesture");
    case proportional: return QStringLiteral("Proportional");
    }
    return {};
}

QList<TracerMode> TracerMode::values()
{
    return {off, bodyReference, proportionalAndGesture, gesture, proportional};
}

TracerMode TracerMode::fromRawValue(qint64 value)
{
    for (TracerMode mode : values()) {
        if (mode.rawValue() == value)
            return mode;
    }
    return off;
}

} // namespace vantor
