/*
 * Converts gesture behaviors to and from their device values and gives their display names.
 */
#include "gesture_behavior.h"

namespace vantor {

int GestureBehavior::bleValue() const
{
    switch (m_value) {
    // Device values are simple 1, multiSwitch 0 and pressAndHold 2, so the index and the device
    // value differ for the first two members.
    case simple: return 1;
    case multiSwitch: return 0;
    case pressAndHold: return 2;
    }
    // Reached only for a value outside the enum, which answers as simple.
    return 1;
}

QString GestureBehavior::displayName() const
{
    switch (m_value) {
    case simple: return QStringLiteral("Simple");
    case multiSwitch: return QStringLiteral("Multi-Switch");
    case pressAndHold: return QStringLiteral("Press and Hold");
    }
    return {};
}

QList<GestureBehavior> GestureBehavior::values()
{
    return {simple, multiSwitch, pressAndHold};
}

GestureBehavior GestureBehavior::fromBleValue(qint64 value)
{
    // Searches by device value, so 0 gives multiSwitch and 5 falls back to simple.
    for (GestureBehavior behavior : values()) {
        if (behavior.bleValue() == value)
            return behavior;
    }
    return simple;
}

} // namespace vantor
