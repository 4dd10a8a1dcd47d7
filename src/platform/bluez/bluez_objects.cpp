/*
 * Turns BlueZ's D-Bus replies into plain Qt values. A GetManagedObjects reply becomes a list of
 * objects, each mapping interface names to property maps. Variant contents are unwrapped whether
 * Qt delivered them demarshalled or as a QDBusArgument. It also maps characteristic flag strings
 * to a property set, takes the Bluetooth address out of a device object path, and tests whether
 * one object path lies below another.
 */
#include "bluez_objects.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

#include "errors.h"

namespace vantor::bluez {

namespace {
// Qt leaves nested D-Bus containers as a QDBusArgument inside the variant, so the converters below
// check for that before falling back to QVariant's own conversions.
bool isArgument(const QVariant &value) { return value.metaType() == QMetaType::fromType<QDBusArgument>(); }
} // namespace

ManagedObjects parseManagedObjects(const QDBusMessage &reply)
{
    const QVariant first = reply.arguments().value(0);
    if (!isArgument(first))
        throw PlatformError(QStringLiteral("BlueZ sent an unreadable object list"));
    const QDBusArgument arg = first.value<QDBusArgument>();
    // Checking the whole signature up front means the nested begin/end calls below always match
    // the data's shape.
    if (arg.currentSignature() != QLatin1String("a{oa{sa{sv}}}"))
        throw PlatformError(QStringLiteral("BlueZ sent an object list of type %1").arg(arg.currentSignature()));

    ManagedObjects objects;
    arg.beginMap();
    while (!arg.atEnd()) {
        ManagedObject object;
        QDBusObjectPath path;
        arg.beginMapEntry();
        arg >> path;
        arg.beginMap();
        while (!arg.atEnd()) {
            QString interface;
            QVariantMap properties;
            arg.beginMapEntry();
            arg >> interface >> properties;
            arg.endMapEntry();
            // A repeated interface name in one entry keeps the last property map, since
            // QHash::insert replaces.
            object.interfaces.insert(interface, properties);
        }
        arg.endMap();
        arg.endMapEntry();
        object.path = path.path();
        objects.append(object);
    }
    arg.endMap();
    return objects;
}

QVariantMap toVariantMap(const QVariant &value)
{
    if (isArgument(value)) {
        QVariantMap map;
        value.value<QDBusArgument>() >> map;
        return map;
    }
    return value.toMap();
}

QStringList toStringList(const QVariant &value)
{
    if (isArgument(value)) {
        QStringList list;
        value.value<QDBusArgument>() >> list;
        return list;
    }
    return value.toStringList();
}

QByteArray toBytes(const QVariant &value)
{
    if (isArgument(value)) {
        QByteArray bytes;
        value.value<QDBusArgument>() >> bytes;
        return bytes;
    }
    return value.toByteArray();
}

QString toPath(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    return value.toString();
}

BleCharacteristicProperties propertiesFromFlags(const QStringList &flags)
{
    BleCharacteristicProperties properties;
    // Any other flag adds nothing to the set.
    for (const QString &flag : flags) {
        if (flag == QLatin1String("read"))
            properties |= BleCharacteristicProperty::Read;
        else if (flag == QLatin1String("write"))
            properties |= BleCharacteristicProperty::Write;
        else if (flag == QLatin1String("write-without-response"))
            properties |= BleCharacteristicProperty::WriteWithoutResponse;
        else if (flag == QLatin1String("notify"))
            properties |= BleCharacteristicProperty::Notify;
        else if (flag == QLatin1String("indicate"))
            properties |= BleCharacteristicProperty::Indicate;
    }
    return properties;
}

QString addressFromDevicePath(const QString &path)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    for (const QString &part : parts) {
        // A segment is taken only at 21 characters: "dev_" plus the 17 of an address written as
        // AA_BB_CC_DD_EE_FF, whose underscores become colons.
        if (part.startsWith(QLatin1String("dev_")) && part.size() == 4 + 17)
            return part.mid(4).replace(QLatin1Char('_'), QLatin1Char(':'));
    }
    return QString();
}

bool isBelow(const QString &path, const QString &parent)
{
    // Needs a '/' right after the parent prefix and at least one more character. With parent
    // "/a/dev_X", "/a/dev_X/service0001" is below, while "/a/dev_XY" and "/a/dev_X/" are not.
    return path.size() > parent.size() + 1 && path.startsWith(parent) && path.at(parent.size()) == QLatin1Char('/');
}

} // namespace vantor::bluez
