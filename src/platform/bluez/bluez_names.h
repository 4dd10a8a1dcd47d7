#pragma once

#include <QString>

// Bus names, interfaces and members of BlueZ's D-Bus API that the backend uses.
namespace vantor::bluez {

inline const QString serviceName = QStringLiteral("org.bluez");
inline const QString rootPath = QStringLiteral("/");

inline const QString adapterInterface = QStringLiteral("org.bluez.Adapter1");
inline const QString deviceInterface = QStringLiteral("org.bluez.Device1");
inline const QString gattServiceInterface = QStringLiteral("org.bluez.GattService1");
inline const QString gattCharacteristicInterface = QStringLiteral("org.bluez.GattCharacteristic1");

inline const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
inline const QString objectManagerInterface = QStringLiteral("org.freedesktop.DBus.ObjectManager");

} // namespace vantor::bluez
