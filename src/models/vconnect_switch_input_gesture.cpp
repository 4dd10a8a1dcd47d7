/*
 * Gives each gesture its picker label and lists all five gestures in enum order.
 */
#include "vconnect_switch_input_gesture.h"

namespace vantor {

QString VConnectSwitchInputGesture::displayName() const
{
    switch (m_value) {
    case single: return QStringLiteral("Single Gesture");
    case doubleGesture: return QStringLiteral("Double Gesture");
    case triple: return QStringLiteral("Triple Gesture");
    case hold: return QStringLiteral("Hold");
    case holdAndRelease: return QStringLiteral("Hold & Release");
    }
    // Reached only for a value outside the enum, which gets an empty label.
    return {};
}

QList<VConnectSwitchInputGesture> VConnectSwitchInputGesture::values()
{
    return {single, doubleGesture, triple, hold, holdAndRelease};
}

} // namespace vantor
