/*
 * Labels each input direction and lists all of them in declaration order, the same order the
 * defaulted comparison uses when matchingUserOption sorts offered directions.
 */
#include "vconnect_switch_input_direction.h"

namespace vantor {

QString VConnectSwitchInputDirection::displayName() const
{
    switch (m_value) {
    case tiltLeft: return QStringLiteral("Tilt Left");
    case tiltRight: return QStringLiteral("Tilt Right");
    case tiltUp: return QStringLiteral("Tilt Up");
    case tiltDown: return QStringLiteral("Tilt Down");
    case pointLeft: return QStringLiteral("Point Left");
    case pointRight: return QStringLiteral("Point Right");
    }
    // Reached only for a value outside the enum, and gives an empty string.
    return {};
}

QList<VConnectSwitchInputDirection> VConnectSwitchInputDirection::values()
{
    return {tiltLeft, tiltRight, tiltUp, tiltDown, pointLeft, pointRight};
}

} // namespace vantor
