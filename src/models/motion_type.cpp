/*
 * Gives motion type display names and converts from device values and display names, falling back
 * to auto_ when nothing matches.
 */
#include "motion_type.h"

namespace vantor {

QString MotionType::displayName() const
{
    switch (m_value) {
    case auto_: return QStringLiteral("Auto");
    case linear: return QStringLiteral("Linear");
    case rotational: return QStringLiteral("Rotational");
    }
    return {};
}

QList<MotionType> MotionType::values()
{
    return {auto_, linear, rotational};
}

MotionType MotionType::fromDeviceValue(qint64 value)
{
    // 3 or -1 give auto_, the same as 0.
    return value == 1 ? linear : value == 2 ? rotational : auto_;
}

MotionType MotionType::fromDisplayName(const QString &name)
{
    // The match is exact, so "linear" in lower case gives auto_.
    for (MotionType type : values()) {
        if (type.displayName() == name)
            return type;
    }
    return auto_;
}

} // namespace vantor
