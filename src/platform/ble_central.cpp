/*
 * Formats a characteristic's property flags as text for diagnostics.
 */
#include "ble_central.h"

namespace vantor {

// Names are appended in a fixed order whatever order the flags were combined in, so
// Indicate|Read|Write gives "read, write, indicate"; no flags give an empty string.
QString describeProperties(BleCharacteristicProperties properties)
{
    QStringList names;
    if (properties.testFlag(BleCharacteristicProperty::Read))
        names << QStringLiteral("read");
    if (properties.testFlag(BleCharacteristicProperty::Write))
        names << QStringLiteral("write");
    if (properties.testFlag(BleCharacteristicProperty::WriteWithoutResponse))
        names << QStringLiteral("writeWithoutResponse");
    if (properties.testFlag(BleCharacteristicProperty::Notify))
        names << QStringLiteral("notify");
    if (properties.testFlag(BleCharacteristicProperty::Indicate))
        names << QStringLiteral("indicate");
    return names.join(QStringLiteral(", "));
}

} // namespace vantor
