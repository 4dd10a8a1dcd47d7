/*
 * Maps the model's Connect output keys to the hub's wire keys by exact, case-sensitive comparison.
 * Any other key, such as "BT1", gives nothing.
 */
#include "connect_wire_keys.h"

namespace vantor {

std::optional<std::string> connectWireKey(const QString &deviceKey)
{
    if (deviceKey == QLatin1String("bt1"))
        return "BT0";
    if (deviceKey == QLatin1String("bt2"))
        return "BT1";
    if (deviceKey == QLatin1String("bt3"))
        return "BT2";
    if (deviceKey == QLatin1String("system"))
        return "SYS";
    return std::nullopt;
}

} // namespace vantor
