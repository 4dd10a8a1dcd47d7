#pragma once

#include <QByteArray>
#include <QString>

namespace vantor {

// Kind of the connected device, told apart by the PnP ID product id.
enum class VantorDeviceType { vantorOne = 0, vantorConnect = 1, unknown = 2 };

inline constexpr int vantorOneProductId = 0xF121;
inline constexpr int vantorConnectProductId = 0xF122;

VantorDeviceType deviceTypeForProductId(int productId);
QString deviceTypeName(VantorDeviceType type); // "One", "Connect", "unknown"

} // namespace vantor
