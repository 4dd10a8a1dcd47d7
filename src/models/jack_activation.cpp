/*
 * Gives the display names of jack activations and reads activations from device values.
 */
#include "jack_activation.h"

namespace vantor {

QString JackActivation::displayName() const
{
    switch (m_value) {
    case none: return QStringLiteral("None");
    case shortPress: return QStringLiteral("Short Press");
    case longPress: return QStringLiteral("Long Press");
    }
    return {};
}

QList<JackActivation> JackActivation::values()
{
    return {none, shortPress, longPress};
}

JackActivation JackActivation::fromDeviceValue(qint64 value)
{
    // Only 1 and 2 map to presses; 0, negative and larger values all give none.
    return value == 1 ? shortPress : value == 2 ? longPress : none;
}

} // namespace vantor
