/*
 * Reads and writes a Bluetooth output's action for one gesture by its name. "single", "double" and
 * "triple" are matched exactly, and case matters.
 */
#include "gesture_actions.h"

namespace vantor {

QString GestureActions::action(const QString &gestureType) const
{
    if (gestureType == QLatin1String("single"))
        return singleAction;
    if (gestureType == QLatin1String("double"))
        return doubleAction;
    if (gestureType == QLatin1String("triple"))
        return tripleAction;
    // An unknown gesture reads as "None", the same text an unassigned gesture holds by default.
    return QStringLiteral("None");
}

void GestureActions::setAction(const QString &gestureType, const QString &action)
{
    // An unknown gesture name is ignored without any error.
    if (gestureType == QLatin1String("single"))
        singleAction = action;
    else if (gestureType == QLatin1String("double"))
        doubleAction = action;
    else if (gestureType == QLatin1String("triple"))
        tripleAction = action;
}

} // namespace vantor
