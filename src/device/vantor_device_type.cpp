/*
 * Maps a PnP ID product id to the device model, and a model to its short display name; any other
 * product id gives unknown, whose name is "unknown".
 */
#include "vantor_device_type.h"

namespace vantor {

VantorDeviceType deviceTypeForProductId(int productId)
{
    switch (productId) {
    case vantorOneProductId:
        return VantorDeviceType::vantorOne;
    case vantorConnectProductId:
        return VantorDeviceType::vantorConnect;
    default:
        return VantorDeviceType::unknown;
    }
}

QString deviceTypeName(VantorDeviceType type)
{
    switch (type) {
    case VantorDeviceType::vantorOne:
        return QStringLiteral("One");
    case VantorDeviceType::vantorConnect:
        return QStringLiteral("Connect");
    case VantorDeviceType::unknown:
        break;
    }
    // Outside the switch, so a value matching no enumerator still returns a text.
    return QStringLiteral("unknown");
}

} // namespace vantor
