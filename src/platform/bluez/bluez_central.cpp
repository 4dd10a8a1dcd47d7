/*
 * Implements the Bluetooth LE central over BlueZ's D-Bus API on the system bus. Each public
 * operation starts from GetManagedObjects, sent through _call, which turns D-Bus errors into
 * PlatformError. The listing and discovery fill caches: m_deviceIds maps device object paths to
 * upper-case addresses, and m_characteristics and m_characteristicPaths let later reads, writes
 * and subscriptions find a characteristic's object path from the device and UUIDs. connectDevice
 * parks a Completer per device path in m_resolveWaiters, which the PropertiesChanged and
 * InterfacesRemoved handlers settle. Characteristic value changes reach valueChanged only for
 * paths in m_subscribed, and only after m_echoes accepts them.
 */
#include "bluez_central.h"

#include <algorithm>

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include <qcoro/qcorodbuspendingcall.h>

#include "bluez_logging.h"
#include "bluez_names.h"
#include "completer.h"
#include "diagnostic_record.h"
#include "errors.h"

namespace vantor {

using namespace bluez;

namespace {

// QtDBus's own limit when none is given (25 s).
constexpr int defaultCallTimeout = -1;

// Used after every co_await that can outlive this object, so a coroutine resumed after destruction
// touches no member.
[[noreturn]] void throwClosed() { throw PlatformError(QStringLiteral("Bluetooth central closed")); }

// Both reply names are reported as a timeout without a BluetoothProblem, unlike other errors,
// which go through problemOf.
bool isTimeout(const QDBusMessage &reply)
{
    return reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply")
            || reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.Timeout");
}

// The device id is upper-cased and the UUIDs lower-cased, so callers differing only in case share
// one entry, e.g. "aa:bb:cc:dd:ee:ff", "0000180F-…" and "00002A19-…" become
// "AA:BB:CC:DD:EE:FF|0000180f-…|00002a19-…".
QString characteristicKey(const QString &deviceId, const QString &serviceUuid, const QString &characteristicUuid)
{
    return deviceId.toUpper() + QLatin1Char('|') + serviceUuid.toLower() + QLatin1Char('|') + characteristicUuid.toLower();
}

// Every call this class makes is addressed to BlueZ's bus name.
QDBusMessage methodCall(const QString &path, const QString &interface, const QString &method)
{
    return QDBusMessage::createMethodCall(serviceName, path, interface, method);
}

// Plain string order of object paths, used so sorted results do not depend on the order
// GetManagedObjects returns.
bool byPath(const ManagedObject *a, const ManagedObject *b) { return a->path < b->path; }

} // namespace

// Delegates with default Options, so both constructors subscribe to signals the same way.
BluezCentral::BluezCentral(QObject *parent) : BluezCentral(Options{}, parent) {}

BluezCentral::BluezCentral(Options options, QObject *parent)
    : BleCentral(parent), m_options(options), m_bus(QDBusConnection::systemBus())
{
    // If the bus is not connected yet, this returns early and each _call retries it.
    _listen();
}

BluezCentral::~BluezCentral()
{
    // Each connect still waiting on services is failed with the closed error rather than left
    // waiting for a signal this object will no longer receive.
    for (const ResolveWaiter &waiter : std::as_const(m_resolveWaiters))
        waiter->fail(PlatformError(QStringLiteral("Bluetooth central closed")));
}

std::unique_ptr<BleCentral> createBluezCentral()
{
    return std::make_unique<BluezCentral>();
}

// Subscribes to BlueZ's signals once, before any call that could make them fire
// (StartNotify, Connect), so no value or state change is missed.
void BluezCentral::_listen()
{
    // Since _call invokes this before every request, a failed subscription is retried on the next
    // call rather than given up.
    if (m_listening || !m_bus.isConnected())
        return;
    const bool properties = m_bus.connect(serviceName, QString(), propertiesInterface,
                                          QStringLiteral("PropertiesChanged"), this,
                                          SLOT(_onPropertiesChanged(QDBusMessage)));
    const bool removals = m_bus.connect(serviceName, rootPath, objectManagerInterface,
                                        QStringLiteral("InterfacesRemoved"), this,
                                        SLOT(_onInterfacesRemoved(QDBusMessage)));
    // Counts as listening only when both subscriptions took, so a partial failure is also retried.
    m_listening = properties && removals;
    if (!m_listening)
        qCDebug(lcBluez) << "Cannot subscribe to BlueZ signals:" << m_bus.lastError().message();
}

// What a D-Bus error says about Bluetooth as a whole.
BluetoothProblem BluezCentral::problemOf(const QString &errorName)
{
    // Maps a D-Bus error name to a BluetoothProblem; e.g. NameHasNoOwner, meaning no process owns
    // BlueZ's bus name, gives serviceUnavailable, and any name not listed gives other.
    if (errorName == QLatin1String("org.freedesktop.DBus.Error.AccessDenied")
        || errorName == QLatin1String("org.bluez.Error.NotAuthorized"))
        return BluetoothProblem::accessDenied;
    if (errorName == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")
        || errorName == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")
        || errorName == QLatin1String("org.freedesktop.DBus.Error.NoServer"))
        return BluetoothProblem::serviceUnavailable;
    return BluetoothProblem::other;
}

QCoro::Task<QDBusMessage> BluezCentral::_call(QDBusMessage message, int timeoutMs, QString what)
{
    // Guards the continuation: after the await this object may have been destroyed by whoever owns
    // it.
    QPointer<BluezCentral> self(this);
    // Listening must be in place before the request is sent, so signals the request causes are not
    // missed.
    _listen();
    // Fails fast with serviceUnavailable instead of sending on a dead connection.
    if (!m_bus.isConnected()) {
        throw PlatformError(QStringLiteral("%1 failed: no connection to the system D-Bus (%2)")
                                    .arg(what, m_bus.lastError().message()),
                            BluetoothProblem::serviceUnavailable);
    }
    qCDebug(lcBluez).noquote() << "call" << message.interface() + QLatin1Char('.') + message.member() << message.path();
    // A timeoutMs of -1 leaves the limit to QtDBus.
    const QDBusPendingCall call = m_bus.asyncCall(message, timeoutMs);
    const QDBusMessage reply = co_await call;
    if (!self)
        throwClosed();
    if (reply.type() == QDBusMessage::ErrorMessage) {
        qCDebug(lcBluez).noquote() << "error" << reply.errorName() << reply.errorMessage();
        // The limit appears only when it was explicit, e.g. 5000 gives "Reading X timed out after
        // 5000 ms", while the default -1 gives "Reading X timed out".
        if (isTimeout(reply)) {
            throw PlatformError(timeoutMs > 0 ? QStringLiteral("%1 timed out after %2 ms").arg(what).arg(timeoutMs)
                                              : QStringLiteral("%1 timed out").arg(what));
        }
        throw PlatformError(QStringLiteral("%1 failed: %2 (%3)").arg(what, reply.errorMessage(), reply.errorName()),
                            problemOf(reply.errorName()));
    }
    co_return reply;
}

QCoro::Task<ManagedObjects> BluezCentral::_managedObjects(QString what)
{
    // Fetches BlueZ's whole object tree: adapters, devices, services and characteristics in one
    // reply.
    const QDBusMessage reply = co_await _call(methodCall(rootPath, objectManagerInterface,
                                                         QStringLiteral("GetManagedObjects")),
                                              defaultCallTimeout, what);
    // Refreshes m_deviceIds for every listed device, overwriting earlier entries; a device without
    // an Address property gets the address derived from its object path.
    ManagedObjects objects = parseManagedObjects(reply);
    for (const ManagedObject &object : objects) {
        if (object.has(deviceInterface)) {
            const QString address = object.property(deviceInterface, QStringLiteral("Address")).toString();
            m_deviceIds.insert(object.path, address.isEmpty() ? addressFromDevicePath(object.path) : address.toUpper());
        }
    }
    co_return objects;
}

// With several adapters a device can appear once per adapter: the connected one wins.
const ManagedObject *BluezCentral::_findDevice(const ManagedObjects &objects, const QString &deviceId)
{
    // Matches ids case-insensitively through m_deviceIds, so the objects must come from
    // _managedObjects, which filled it. A connected match returns at once; otherwise the first
    // match is kept, e.g. a device under hci0 (disconnected) and hci1 (connected) yields the hci1
    // object.
    const ManagedObject *found = nullptr;
    for (const ManagedObject &object : objects) {
        if (!object.has(deviceInterface) || m_deviceIds.value(object.path).compare(deviceId, Qt::CaseInsensitive) != 0)
            continue;
        if (object.property(deviceInterface, QStringLiteral("Connected")).toBool())
            return &object;
        if (!found)
            found = &object;
    }
    return found;
}

// ---------------------------------------------------------------- listing

namespace {

// BlueZ's version as its adapters' modalias carries it ("usb:v1D6Bp0246d0542" is 5.66).
QString bluezVersion(const QString &modalias)
{
    // Captures the last four hex digits after a final "d"; a modalias without them gives an empty
    // string, which the caller reports as "version not reported".
    static const QRegularExpression pattern(QStringLiteral("d([0-9A-Fa-f]{4})$"));
    const QRegularExpressionMatch match = pattern.match(modalias);
    if (!match.hasMatch())
        return {};
    // The high byte is the major and the low byte the minor version: 0x0542 gives 5 and 0x42 = 66,
    // i.e. "5.66"; the minor is zero-padded, so 0x0509 gives "5.09".
    const uint version = match.captured(1).toUInt(nullptr, 16);
    return QStringLiteral("%1.%2").arg(version >> 8).arg(version & 0xFF, 2, 10, QLatin1Char('0'));
}

// The Bluetooth core version of an HCI version number.
QString coreVersion(uint hciVersion)
{
    // Indexed by the HCI version number, e.g. 9 gives "5.0"; numbers past the table, e.g. 15, give
    // "HCI 15".
    static const char *const names[] = {"1.0b", "1.1", "1.2", "2.0", "2.1", "3.0", "4.0", "4.1",
                                         "4.2",  "5.0", "5.1", "5.2", "5.3", "5.4", "6.0"};
    return hciVersion < std::size(names) ? QString::fromLatin1(names[hciVersion])
                                         : QStringLiteral("HCI %1").arg(hciVersion);
}

// Notes the Bluetooth stack's and the adapter's versions for a support report.
void noteAdapterFacts(const ManagedObject &adapter)
{
    const QString modalias = adapter.property(adapterInterface, QStringLiteral("Modalias")).toString();
    const QString stack = bluezVersion(modalias);
    DiagnosticRecord::noteFact(QStringLiteral("Bluetooth stack"),
                               stack.isEmpty() ? QStringLiteral("BlueZ (version not reported)") : QStringLiteral("BlueZ ") + stack);
    QStringList adapterText;
    const QVariant version = adapter.property(adapterInterface, QStringLiteral("Version"));
    // Each part is added only when the adapter reports it, so the list may be empty.
    if (version.isValid())
        adapterText << QStringLiteral("Bluetooth %1").arg(coreVersion(version.toUInt()));
    const QVariant manufacturer = adapter.property(adapterInterface, QStringLiteral("Manufacturer"));
    if (manufacturer.isValid())
        adapterText << QStringLiteral("manufacturer 0x%1").arg(manufacturer.toUInt(), 4, 16, QLatin1Char('0'));
    if (!modalias.isEmpty())
        adapterText << QStringLiteral("modalias %1").arg(modalias);
    DiagnosticRecord::noteFact(QStringLiteral("Bluetooth adapter version"),
                               adapterText.isEmpty() ? QStringLiteral("not reported") : adapterText.join(QStringLiteral(", ")));
}

} // namespace

QCoro::Task<void> BluezCentral::requestPermissions()
{
    // Checks adapters rather than asking for a permission: a D-Bus failure here, e.g.
    // AccessDenied, propagates from _call with its BluetoothProblem.
    const ManagedObjects objects = co_await _managedObjects(QStringLiteral("Asking BlueZ for the Bluetooth adapters"));
    bool anyAdapter = false;
    // Adapters are visited in listing order; facts are noted for each one up to the first powered
    // adapter, where the method returns.
    for (const ManagedObject &object : objects) {
        if (!object.has(adapterInterface))
            continue;
        noteAdapterFacts(object); // the powered one's stay
        anyAdapter = true;
        if (object.property(adapterInterface, QStringLiteral("Powered")).toBool())
            co_return;
    }
    // No adapter at all gives noAdapter; adapters that are all unpowered give poweredOff.
    if (!anyAdapter)
        throw PlatformError(QStringLiteral("No Bluetooth adapter found"), BluetoothProblem::noAdapter);
    throw PlatformError(QStringLiteral("Bluetooth is turned off"), BluetoothProblem::poweredOff);
}

QCoro::Task<QList<BleDevice>> BluezCentral::systemDevices(QStringList withServices)
{
    // Only devices already connected at the system level are listed.
    const ManagedObjects objects = co_await _managedObjects(QStringLiteral("Listing Bluetooth devices"));
    QList<BleDevice> devices;
    for (const ManagedObject &object : objects) {
        if (!object.has(deviceInterface))
            continue;
        const QVariantMap &properties = object.interfaces[deviceInterface];
        if (!properties.value(QStringLiteral("Connected")).toBool())
            continue;
        // With services given, a device must advertise at least one of them, compared
        // case-insensitively against its UUIDs property; an empty list skips this filter.
        if (!withServices.isEmpty()) {
            const QStringList uuids = toStringList(properties.value(QStringLiteral("UUIDs")));
            const bool exposes = std::any_of(withServices.cbegin(), withServices.cend(), [&uuids](const QString &wanted) {
                return uuids.contains(wanted, Qt::CaseInsensitive);
            });
            if (!exposes)
                continue;
        }
        // Falls back to Alias, so the name stays empty only when neither property is set.
        QString name = properties.value(QStringLiteral("Name")).toString();
        if (name.isEmpty())
            name = properties.value(QStringLiteral("Alias")).toString();
        // The id comes from m_deviceIds, which the listing above just filled for this path.
        devices.append(BleDevice{m_deviceIds.value(object.path), name});
    }
    co_return devices;
}

// ---------------------------------------------------------------- connect

QCoro::Task<void> BluezCentral::connectDevice(QString deviceId)
{
    QPointer<BluezCentral> self(this);
    // Started before the listing, so the listing's time counts against the connect limit.
    const QDeadlineTimer deadline(m_options.connectTimeLimit);
    const ManagedObjects objects = co_await _managedObjects(QStringLiteral("Connecting to %1").arg(deviceId));
    if (!self)
        throwClosed();
    const ManagedObject *device = _findDevice(objects, deviceId);
    if (!device)
        throw PlatformError(QStringLiteral("Bluetooth device %1 is not known to the system").arg(deviceId));
    const QString path = device->path;
    const bool connected = device->property(deviceInterface, QStringLiteral("Connected")).toBool();
    // Already connected with services resolved: returns without registering a waiter or calling
    // Connect.
    if (connected && device->property(deviceInterface, QStringLiteral("ServicesResolved")).toBool())
        co_return;

    // Registered before Connect so that no ServicesResolved change can slip by.
    auto waiter = std::make_shared<Completer<bool>>();
    // A multi-hash, so concurrent connects to the same path each get their own waiter, and
    // _settleWaiters settles all of them.
    m_resolveWaiters.insert(path, waiter);
    const qint64 limitMs = m_options.connectTimeLimit.count();
    // Fires after the remaining time, clamped to 0 if the listing already used it up. The timer is
    // bound to this, and it holds the waiter by shared pointer, so the waiter outlives its removal
    // from the hash.
    QTimer::singleShot(std::chrono::milliseconds(std::max<qint64>(0, deadline.remainingTime())), this,
                       [waiter, deviceId, limitMs] {
        waiter->fail(PlatformError(
                QStringLiteral("Connecting to %1 timed out after %2 ms").arg(deviceId).arg(limitMs)));
    });

    std::exception_ptr failure;
    try {
        if (!connected) {
            const QDBusMessage call = methodCall(path, deviceInterface, QStringLiteral("Connect"));
            // Connect gets the remaining time as its D-Bus timeout, at least 1 ms, so an expired
            // deadline never becomes -1, which would mean QtDBus's default.
            co_await _call(call, int(std::max<qint64>(1, deadline.remainingTime())),
                           QStringLiteral("Connecting to %1").arg(deviceId));
            if (!self)
                throwClosed();
        }
        // Services may have been resolved before the waiter existed.
        QDBusMessage get = methodCall(path, propertiesInterface, QStringLiteral("Get"));
        get << deviceInterface << QStringLiteral("ServicesResolved");
        const QDBusMessage resolved = co_await _call(get, defaultCallTimeout,
                                                     QStringLiteral("Connecting to %1").arg(deviceId));
        if (!self)
            throwClosed();
        // Get returns the property wrapped in a D-Bus variant, which is unwrapped before reading
        // the bool.
        if (resolved.arguments().value(0).value<QDBusVariant>().variant().toBool())
            waiter->complete(true);
        // Completes when _settleWaiters sees ServicesResolved become true; fails on disconnect, on
        // removal, from the timer or in the destructor.
        co_await waiter->wait();
    } catch (...) {
        failure = std::current_exception();
    }
    if (self)
        m_resolveWaiters.remove(path, waiter);
    if (failure)
        std::rethrow_exception(failure);
}

void BluezCentral::_settleWaiters(const QString &devicePath, std::optional<QString> failure)
{
    // Iterates over a copy, since settling a waiter may resume a connectDevice that removes its
    // entry from m_resolveWaiters. Waiters are not removed here; each connectDevice removes its
    // own.
    const QList<ResolveWaiter> waiters = m_resolveWaiters.values(devicePath);
    for (const ResolveWaiter &waiter : waiters) {
        if (failure)
            waiter->fail(PlatformError(*failure));
        else
            waiter->complete(true);
    }
}

// BlueZ negotiates the MTU itself when it connects and reports it on every
// characteristic of the link; the requested value cannot change it.
QCoro::Task<int> BluezCentral::requestMtu(QString deviceId, int)
{
    // The requested MTU is ignored; the result is the first positive MTU among the device's
    // characteristics.
    QPointer<BluezCentral> self(this);
    const ManagedObjects objects = co_await _managedObjects(QStringLiteral("Reading the MTU of %1").arg(deviceId));
    if (!self)
        throwClosed();
    const ManagedObject *device = _findDevice(objects, deviceId);
    if (!device)
        throw PlatformError(QStringLiteral("Bluetooth device %1 is not known to the system").arg(deviceId));
    QList<const ManagedObject *> characteristics;
    for (const ManagedObject &object : objects) {
        // Only characteristics under the device's own object path count, so another adapter's copy
        // of the device does not.
        if (object.has(gattCharacteristicInterface) && isBelow(object.path, device->path))
            characteristics.append(&object);
    }
    // Sorting by path makes the chosen characteristic the same from call to call.
    std::sort(characteristics.begin(), characteristics.end(), byPath);
    for (const ManagedObject *object : characteristics) {
        const QVariant mtu = object->property(gattCharacteristicInterface, QStringLiteral("MTU"));
        if (mtu.isValid() && mtu.toInt() > 0)
            co_return mtu.toInt();
    }
    // Reached when the device has no characteristics or all report MTU 0 or none, e.g. before
    // services are resolved.
    throw PlatformError(QStringLiteral("BlueZ reports no MTU for %1").arg(deviceId));
}

// ---------------------------------------------------------------- discovery

QCoro::Task<QList<BleService>> BluezCentral::discoverServices(QString deviceId)
{
    QPointer<BluezCentral> self(this);
    const ManagedObjects objects = co_await _managedObjects(QStringLiteral("Discovering the services of %1").arg(deviceId));
    if (!self)
        throwClosed();
    const ManagedObject *device = _findDevice(objects, deviceId);
    if (!device)
        throw PlatformError(QStringLiteral("Bluetooth device %1 is not known to the system").arg(deviceId));
    // Unlike requestMtu, discovery refuses a device that is listed but not connected.
    if (!device->property(deviceInterface, QStringLiteral("Connected")).toBool())
        throw PlatformError(QStringLiteral("Bluetooth device %1 is not connected").arg(deviceId));
    // Builds the result from the listing already fetched, without another D-Bus call.
    co_return _services(objects, device->path, deviceId);
}

// Sorted by path: BlueZ names GATT objects after their handles, so this is the
// order of the device's attribute table (GetManagedObjects has no order).
QList<BleService> BluezCentral::_services(const ManagedObjects &objects, const QString &devicePath,
                                          const QString &deviceId)
{
    QList<const ManagedObject *> serviceObjects;
    QList<const ManagedObject *> characteristicObjects;
    for (const ManagedObject &object : objects) {
        if (object.has(gattServiceInterface)) {
            const QString owner = toPath(object.property(gattServiceInterface, QStringLiteral("Device")));
            // A service belongs to the device by its Device property or, when that is missing, by
            // lying under the device's path.
            if (owner == devicePath || (owner.isEmpty() && isBelow(object.path, devicePath)))
                serviceObjects.append(&object);
        } else if (object.has(gattCharacteristicInterface)) {
            // All characteristics are collected here and matched to services by their Service
            // property below.
            characteristicObjects.append(&object);
        }
    }
    std::sort(serviceObjects.begin(), serviceObjects.end(), byPath);
    std::sort(characteristicObjects.begin(), characteristicObjects.end(), byPath);

    QList<BleService> services;
    for (const ManagedObject *serviceObject : std::as_const(serviceObjects)) {
        BleService service;
        service.uuid = serviceObject->property(gattServiceInterface, QStringLiteral("UUID")).toString();
        for (const ManagedObject *object : std::as_const(characteristicObjects)) {
            if (toPath(object->property(gattCharacteristicInterface, QStringLiteral("Service"))) != serviceObject->path)
                continue;
            BleCharacteristic characteristic;
            characteristic.uuid = object->property(gattCharacteristicInterface, QStringLiteral("UUID")).toString();
            characteristic.properties =
                    propertiesFromFlags(toStringList(object->property(gattCharacteristicInterface, QStringLiteral("Flags"))));
            service.characteristics.append(characteristic);

            // Records each characteristic's device, UUID and flags by path; subscribe checks the
            // flags and _deliver reads the device and UUID.
            m_characteristics.insert(object->path, CharacteristicInfo{deviceId, characteristic.uuid, characteristic.properties});
            const QString key = characteristicKey(deviceId, service.uuid, characteristic.uuid);
            // An existing mapping is kept while its path is still known, so a second
            // characteristic with the same UUIDs, later in path order, does not replace the first.
            if (!m_characteristicPaths.contains(key) || !m_characteristics.contains(m_characteristicPaths.value(key)))
                m_characteristicPaths.insert(key, object->path);
        }
        services.append(service);
    }
    return services;
}

QCoro::Task<QString> BluezCentral::_characteristicPath(QString deviceId, QString serviceUuid, QString characteristicUuid)
{
    QPointer<BluezCentral> self(this);
    const QString key = characteristicKey(deviceId, serviceUuid, characteristicUuid);
    // Only a cache miss triggers discovery, which requires the device to be connected.
    if (!m_characteristicPaths.contains(key)) {
        co_await discoverServices(deviceId);
        if (!self)
            throwClosed();
    }
    const QString path = m_characteristicPaths.value(key);
    // Still missing after discovery: value() returned an empty path, so the characteristic does
    // not exist on this device.
    if (path.isEmpty()) {
        throw PlatformError(QStringLiteral("Characteristic %1 of service %2 not found on %3")
                                    .arg(characteristicUuid, serviceUuid, deviceId));
    }
    co_return path;
}

// ---------------------------------------------------------------- characteristics

// StartNotify serves notifications and indications alike (BlueZ picks the one
// the characteristic offers); the kind asked for must be among its flags.
QCoro::Task<void> BluezCentral::subscribe(QString deviceId, QString serviceUuid, QString characteristicUuid,
                                          BleSubscription kind)
{
    QPointer<BluezCentral> self(this);
    const QString path = co_await _characteristicPath(deviceId, serviceUuid, characteristicUuid);
    if (!self)
        throwClosed();
    const bool notifications = kind == BleSubscription::Notifications;
    const auto needed = notifications ? BleCharacteristicProperty::Notify : BleCharacteristicProperty::Indicate;
    // The flags come from discovery via _characteristicPath, so an unknown path has no flags and
    // is refused here.
    if (!m_characteristics.value(path).properties.testFlag(needed)) {
        throw PlatformError(QStringLiteral("Characteristic %1 does not support %2")
                                    .arg(characteristicUuid, notifications ? QStringLiteral("notifications")
                                                                           : QStringLiteral("indications")));
    }
    // Marked subscribed before StartNotify, so values BlueZ pushes while the call is in flight
    // pass the filter in _onCharacteristicValue.
    const bool wasSubscribed = m_subscribed.contains(path);
    m_subscribed.insert(path);
    std::exception_ptr failure;
    try {
        co_await _call(methodCall(path, gattCharacteristicInterface, QStringLiteral("StartNotify")), defaultCallTimeout,
                       QStringLiteral("Subscribing to %1").arg(characteristicUuid));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        throwClosed();
    if (failure) {
        // A failed repeat subscription keeps an earlier successful one; only a first attempt is
        // undone.
        if (!wasSubscribed)
            m_subscribed.remove(path);
        std::rethrow_exception(failure);
    }
}

QCoro::Task<QByteArray> BluezCentral::read(QString deviceId, QString serviceUuid, QString characteristicUuid,
                                           std::optional<std::chrono::milliseconds> timeLimit)
{
    QPointer<BluezCentral> self(this);
    const QString path = co_await _characteristicPath(deviceId, serviceUuid, characteristicUuid);
    if (!self)
        throwClosed();
    QDBusMessage call = methodCall(path, gattCharacteristicInterface, QStringLiteral("ReadValue"));
    // ReadValue takes an options dictionary; an empty one asks for no special options.
    call << QVariantMap();
    // An explicit limit is kept at 1 ms or more, e.g. 0 ms becomes 1 ms; without one, the QtDBus
    // default applies.
    const int timeoutMs = timeLimit ? int(std::max<qint64>(1, timeLimit->count())) : defaultCallTimeout;
    const QString what = QStringLiteral("Reading %1").arg(characteristicUuid);

    // Only a subscribed characteristic's changes are notifications to sort out.
    const bool filtered = m_subscribed.contains(path);
    if (filtered)
        m_echoes.readStarted(path);
    // Left empty on failure; readFinished still receives it so the in-flight state opened by
    // readStarted is closed.
    std::optional<QByteArray> value;
    std::exception_ptr failure;
    try {
        const QDBusMessage reply = co_await _call(call, timeoutMs, what);
        value = toBytes(reply.arguments().value(0));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        throwClosed();
    // Runs whether or not the read failed, pairing every readStarted with a readFinished and
    // emitting any values m_echoes held back meanwhile.
    if (filtered)
        _deliver(path, m_echoes.readFinished(path, value));
    if (failure)
        std::rethrow_exception(failure);
    // Only reached without a failure, when value was set from the reply.
    co_return *value;
}

QCoro::Task<void> BluezCentral::write(QString deviceId, QString serviceUuid, QString characteristicUuid,
                                      QByteArray value, bool withoutResponse)
{
    QPointer<BluezCentral> self(this);
    const QString path = co_await _characteristicPath(deviceId, serviceUuid, characteristicUuid);
    if (!self)
        throwClosed();
    QDBusMessage call = methodCall(path, gattCharacteristicInterface, QStringLiteral("WriteValue"));
    QVariantMap options;
    // "request" makes BlueZ wait for the device's write response; "command" writes without a
    // response.
    options.insert(QStringLiteral("type"), withoutResponse ? QStringLiteral("command") : QStringLiteral("request"));
    call << value << options;
    co_await _call(call, defaultCallTimeout, QStringLiteral("Writing %1").arg(characteristicUuid));
}

// ---------------------------------------------------------------- signals

void BluezCentral::_onPropertiesChanged(const QDBusMessage &message)
{
    const QList<QVariant> arguments = message.arguments();
    // PropertiesChanged carries the interface name and a map of changed properties; shorter
    // messages are ignored.
    if (arguments.size() < 2)
        return;
    const QString interface = arguments.at(0).toString();
    const QVariantMap changed = toVariantMap(arguments.at(1));
    const QString path = message.path();

    // For characteristics, only a new Value matters; other changed properties are ignored.
    if (interface == gattCharacteristicInterface) {
        const auto value = changed.constFind(QStringLiteral("Value"));
        if (value != changed.constEnd())
            _onCharacteristicValue(path, toBytes(*value));
        return;
    }
    if (interface != deviceInterface)
        return;

    // A device not yet in m_deviceIds gets the address derived from its object path.
    const QString deviceId = m_deviceIds.value(path, addressFromDevicePath(path));
    const auto connected = changed.constFind(QStringLiteral("Connected"));
    if (connected != changed.constEnd()) {
        const bool up = connected->toBool();
        qCDebug(lcBluez) << "device" << deviceId << "connected:" << up;
        // Waiters are failed before connectionChanged is emitted, so a pending connect fails with
        // the disconnect message.
        if (!up)
            _settleWaiters(path, QStringLiteral("Bluetooth device %1 disconnected while connecting").arg(deviceId));
        Q_EMIT connectionChanged(deviceId, up, up ? QString() : QStringLiteral("Disconnected"));
    }
    const auto resolved = changed.constFind(QStringLiteral("ServicesResolved"));
    // Only a change to true settles waiters; a change to false leaves them to the timer or a
    // disconnect.
    if (resolved != changed.constEnd() && resolved->toBool())
        _settleWaiters(path, std::nullopt);
}

void BluezCentral::_onCharacteristicValue(const QString &path, const QByteArray &value)
{
    // Only characteristics this central subscribed to notify; other changes are read results.
    if (!m_subscribed.contains(path))
        return;
    // m_echoes decides whether a value counts as a notification while a read of the same path may
    // be in flight.
    if (m_echoes.accept(path, value))
        _deliver(path, {value});
}

void BluezCentral::_deliver(const QString &path, const QList<QByteArray> &values)
{
    // Checks the subscription again, since _forgetBelow may have dropped the path while a read was
    // in flight.
    if (values.isEmpty() || !m_subscribed.contains(path))
        return;
    const CharacteristicInfo info = m_characteristics.value(path);
    QPointer<BluezCentral> self(this);
    for (const QByteArray &value : values) {
        Q_EMIT valueChanged(info.deviceId, info.uuid, value);
        // A slot may destroy this object; emitting stops at once rather than touching freed
        // members.
        if (!self)
            return;
    }
}

void BluezCentral::_onInterfacesRemoved(const QDBusMessage &message)
{
    const QList<QVariant> arguments = message.arguments();
    // InterfacesRemoved carries the object path and the list of interface names removed from it.
    if (arguments.size() < 2)
        return;
    const QString path = toPath(arguments.at(0));
    const QStringList interfaces = toStringList(arguments.at(1));

    // A removed characteristic drops its own entries and any entries below its path.
    if (interfaces.contains(gattCharacteristicInterface))
        _forgetBelow(path);
    if (!interfaces.contains(deviceInterface))
        return;
    // The id is read before m_deviceIds.remove below, so the signal still names the device.
    const QString deviceId = m_deviceIds.value(path, addressFromDevicePath(path));
    qCDebug(lcBluez) << "device" << deviceId << "removed";
    // Pending connects fail before the cached data of the device and its children is dropped and
    // listeners are told.
    _settleWaiters(path, QStringLiteral("Bluetooth device %1 was removed while connecting").arg(deviceId));
    _forgetBelow(path);
    m_deviceIds.remove(path);
    Q_EMIT connectionChanged(deviceId, false, QStringLiteral("Device removed"));
}

// Drops what is known about the object at path and everything below it.
void BluezCentral::_forgetBelow(const QString &path)
{
    // Matches the path itself and any object path below it.
    const auto gone = [&path](const QString &p) { return p == path || isBelow(p, path); };
    for (auto it = m_characteristics.begin(); it != m_characteristics.end();) {
        if (gone(it.key())) {
            // Echo state, subscription and characteristic info are dropped together, so no later
            // value for the path is delivered.
            m_echoes.forget(it.key());
            m_subscribed.remove(it.key());
            it = m_characteristics.erase(it);
        } else {
            ++it;
        }
    }
    // Lookup keys pointing at removed paths are dropped, so the next _characteristicPath call runs
    // discovery again.
    m_characteristicPaths.removeIf([&gone](const auto &entry) { return gone(entry.value()); });
}

} // namespace vantor
