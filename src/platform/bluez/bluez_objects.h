#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include "ble_central.h"

class QDBusMessage;

namespace vantor::bluez {

// One object of BlueZ's tree with the properties of each of its interfaces.
struct ManagedObject {
    QString path;
    QHash<QString, QVariantMap> interfaces;

    bool has(const QString &interface) const { return interfaces.contains(interface); }
    QVariant property(const QString &interface, const QString &name) const
    {
        return interfaces.value(interface).value(name);
    }
};

// In the order BlueZ sent them.
using ManagedObjects = QList<ManagedObject>;

// Reads a GetManagedObjects reply (a{oa{sa{sv}}}); throws PlatformError when it has another shape.
ManagedObjects parseManagedObjects(const QDBusMessage &reply);

// Values inside D-Bus variants arrive either demarshalled or as a QDBusArgument
// depending on their type; these accept both.
QVariantMap toVariantMap(const QVariant &value);
QStringList toStringList(const QVariant &value);
QByteArray toBytes(const QVariant &value);
QString toPath(const QVariant &value);

// The property set named by a characteristic's Flags.
BleCharacteristicProperties propertiesFromFlags(const QStringList &flags);

// "AA:BB:CC:DD:EE:FF" from ".../dev_AA_BB_CC_DD_EE_FF" (empty when the path names no device).
QString addressFromDevicePath(const QString &path);

// True when path is below parent in the object tree.
bool isBelow(const QString &path, const QString &parent);

} // namespace vantor::bluez
