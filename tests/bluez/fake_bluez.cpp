/*
 * Plays the BlueZ daemon on a D-Bus connection for tests: it owns the org.bluez name, serves a
 * virtual object tree rooted at "/", and answers ObjectManager, Properties, Device1 and
 * GattCharacteristic1 calls from an in-memory map of paths to interface property maps. Every
 * change to the tree goes through _addObject, _removeObject and _setProperty, which also emit
 * InterfacesAdded, InterfacesRemoved and PropertiesChanged. Each added SimulatedDevice gets a
 * Device record holding its path, faults, a GATT role per characteristic, notify sessions and
 * parked reads; reads and writes are forwarded to the simulated device, and its notifications
 * become Value changes. A per-device generation counter lets delayed Connect work notice that the
 * link dropped or the device was removed in the meantime. Every incoming call is logged in m_calls
 * before it is answered.
 */
#include "fake_bluez.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QTimer>

#include "bluetooth_constants.h"

namespace vantor::test {

namespace {

using Interfaces = QMap<QString, QVariantMap>;
using ObjectMap = QMap<QDBusObjectPath, Interfaces>;

const QString bluezService = QStringLiteral("org.bluez");
const QString adapterPath = QStringLiteral("/org/bluez/hci0");

const QString adapterInterface = QStringLiteral("org.bluez.Adapter1");
const QString deviceInterface = QStringLiteral("org.bluez.Device1");
const QString serviceInterface = QStringLiteral("org.bluez.GattService1");
const QString characteristicInterface = QStringLiteral("org.bluez.GattCharacteristic1");
const QString descriptorInterface = QStringLiteral("org.bluez.GattDescriptor1");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString objectManagerInterface = QStringLiteral("org.freedesktop.DBus.ObjectManager");
const QString introspectableInterface = QStringLiteral("org.freedesktop.DBus.Introspectable");

// These error names are the ones sent back in error replies to clients.
const QString errorFailed = QStringLiteral("org.bluez.Error.Failed");
const QString errorNotSupported = QStringLiteral("org.bluez.Error.NotSupported");
const QString errorNotPermitted = QStringLiteral("org.bluez.Error.NotPermitted");
const QString errorAlreadyConnected = QStringLiteral("org.bluez.Error.AlreadyConnected");
const QString errorInvalidArguments = QStringLiteral("org.bluez.Error.InvalidArguments");
const QString errorUnknownObject = QStringLiteral("org.freedesktop.DBus.Error.UnknownObject");
const QString errorUnknownMethod = QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod");
const QString errorInvalidArgs = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");
const QString errorReadOnly = QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly");

// This text is the error message for injected PnP and battery read failures and for injected
// StartNotify failures.
const QString attFailure = QStringLiteral("Operation failed with ATT error: 0x0e");

// Expands a 16-bit UUID into the Bluetooth base UUID, so "180f" becomes
// "0000180f-0000-1000-8000-00805f9b34fb".
QString uuid16(const char *hex)
{
    return QStringLiteral("0000%1-0000-1000-8000-00805f9b34fb").arg(QLatin1String(hex));
}

// Only the five listed bits produce a string, and any other property bits are dropped. For
// example, Write | WriteWithoutResponse gives ["write-without-response", "write"].
QStringList flagsOf(BleCharacteristicProperties properties)
{
    // In BlueZ's order.
    QStringList flags;
    if (properties.testFlag(BleCharacteristicProperty::Read))
        flags << QStringLiteral("read");
    if (properties.testFlag(BleCharacteristicProperty::WriteWithoutResponse))
        flags << QStringLiteral("write-without-response");
    if (properties.testFlag(BleCharacteristicProperty::Write))
        flags << QStringLiteral("write");
    if (properties.testFlag(BleCharacteristicProperty::Notify))
        flags << QStringLiteral("notify");
    if (properties.testFlag(BleCharacteristicProperty::Indicate))
        flags << QStringLiteral("indicate");
    return flags;
}

// The a{sv} argument of WriteValue can arrive still wrapped as a QDBusArgument, which has to be
// streamed into a map. Any other variant is converted with toMap.
QVariantMap variantMap(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
        QVariantMap map;
        value.value<QDBusArgument>() >> map;
        return map;
    }
    return value.toMap();
}

// Pads a handle to four lowercase hex digits, so 10 becomes "000a". This forms path segments such
// as service000a.
QString hex4(int handle) { return QStringLiteral("%1").arg(handle, 4, 16, QLatin1Char('0')); }

} // namespace

// The nested map types are registered so that ObjectMap and Interfaces can be marshalled in
// replies and signals. On any failure, the constructor stores a message in m_error and returns
// with m_registered left false.
FakeBluez::FakeBluez(QDBusConnection connection, QObject *parent)
    : QDBusVirtualObject(parent), m_connection(std::move(connection))
{
    qDBusRegisterMetaType<Interfaces>();
    qDBusRegisterMetaType<ObjectMap>();
    qDBusRegisterMetaType<QList<QDBusObjectPath>>();

    if (!m_connection.isConnected()) {
        m_error = QStringLiteral("not connected to a bus: %1").arg(m_connection.lastError().message());
        return;
    }
    // SubPath routes every path below "/" to this one virtual object, so any path held in
    // m_objects can be called.
    if (!m_connection.registerVirtualObject(QStringLiteral("/"), this, QDBusConnection::SubPath)) {
        m_error = QStringLiteral("cannot register the object tree: %1").arg(m_connection.lastError().message());
        return;
    }
    // If the name cannot be owned, the object tree is unregistered again, so a failed constructor
    // leaves nothing registered on the bus.
    if (!m_connection.registerService(bluezService)) {
        m_error = QStringLiteral("cannot own %1: %2").arg(bluezService, m_connection.lastError().message());
        m_connection.unregisterObject(QStringLiteral("/"));
        return;
    }
    m_registered = true;
    _addObject(QStringLiteral("/org/bluez"), {{QStringLiteral("org.bluez.AgentManager1"), {}},
                                              {QStringLiteral("org.bluez.ProfileManager1"), {}}});
    setAdapterPresent(true);
}

FakeBluez::~FakeBluez()
{
    // Registration is undone only if the constructor completed it.
    if (m_registered) {
        m_connection.unregisterService(bluezService);
        m_connection.unregisterObject(QStringLiteral("/"), QDBusConnection::UnregisterTree);
    }
}

// ---------------------------------------------------------------- set-up

bool FakeBluez::setRunning(bool running)
{
    // Unregistering the name makes the service look stopped to clients, while m_objects stays as
    // it is. The return value is Qt's result for the register or unregister call.
    return running ? m_connection.registerService(bluezService) : m_connection.unregisterService(bluezService);
}

void FakeBluez::setAdapterPresent(bool present)
{
    // Whether the adapter is present is read from m_objects, so asking for the current state does
    // nothing.
    if (present == m_objects.contains(adapterPath))
        return;
    if (!present) {
        // Devices are removed first, so their objects and GATT children are announced as removed
        // before the adapter object is.
        removeAllDevices();
        _removeObject(adapterPath);
        return;
    }
    QVariantMap adapter;
    adapter.insert(QStringLiteral("Address"), QStringLiteral("00:1A:7D:DA:71:13"));
    adapter.insert(QStringLiteral("AddressType"), QStringLiteral("public"));
    adapter.insert(QStringLiteral("Name"), QStringLiteral("fake-host"));
    adapter.insert(QStringLiteral("Alias"), QStringLiteral("fake-host"));
    adapter.insert(QStringLiteral("Class"), QVariant::fromValue<quint32>(0x6c010c));
    // Powered starts true each time the adapter object is recreated, whatever it was set to before
    // it was removed.
    adapter.insert(QStringLiteral("Powered"), true);
    adapter.insert(QStringLiteral("Discoverable"), false);
    adapter.insert(QStringLiteral("DiscoverableTimeout"), QVariant::fromValue<quint32>(180));
    adapter.insert(QStringLiteral("Pairable"), true);
    adapter.insert(QStringLiteral("PairableTimeout"), QVariant::fromValue<quint32>(0));
    adapter.insert(QStringLiteral("Discovering"), false);
    adapter.insert(QStringLiteral("UUIDs"), QStringList{uuid16("1800"), uuid16("1801"), uuid16("180a")});
    adapter.insert(QStringLiteral("Modalias"), QStringLiteral("usb:v1D6Bp0246d0542"));
    _addObject(adapterPath, {{adapterInterface, adapter},
                             {QStringLiteral("org.bluez.GattManager1"), {}},
                             {QStringLiteral("org.bluez.LEAdvertisingManager1"), {}}});
}

void FakeBluez::setAdapterPowered(bool powered)
{
    // Does nothing while the adapter is absent, so a power change requested in that state is lost.
    if (m_objects.contains(adapterPath))
        _setProperty(adapterPath, adapterInterface, QStringLiteral("Powered"), powered);
}

QString FakeBluez::addDevice(sim::SimulatedDevice *simDevice, bool connected, FakeBluezFaults faults)
{
    auto device = std::make_unique<Device>();
    device->sim = simDevice;
    device->faults = faults;
    // The path is built from the upper-cased address, so "F1:21:00:00:00:01" becomes
    // "/org/bluez/hci0/dev_F1_21_00_00_00_01".
    const QString address = simDevice->deviceId().toUpper();
    device->path = adapterPath + QStringLiteral("/dev_") + QString(address).replace(QLatin1Char(':'), QLatin1Char('_'));

    // Five standard UUIDs are always listed. The frame service UUID is added only when the layout
    // advertises it, and the upperCaseUuids fault sends every UUID in upper case.
    QStringList uuids{uuid16("1800"), uuid16("1801"), uuid16("180a"), uuid16("180f"), uuid16("1812")};
    if (simDevice->gatt().advertisesFrameService)
        uuids << vantorServiceUuid;
    if (faults.upperCaseUuids) {
        for (QString &uuid : uuids)
            uuid = uuid.toUpper();
    }
    QVariantMap properties;
    properties.insert(QStringLiteral("Address"), address);
    properties.insert(QStringLiteral("AddressType"), QStringLiteral("public"));
    if (!simDevice->name().isEmpty())
        properties.insert(QStringLiteral("Name"), simDevice->name());
    // BlueZ's alias falls back to the address with dashes.
    properties.insert(QStringLiteral("Alias"),
                      simDevice->name().isEmpty() ? QString(address).replace(QLatin1Char(':'), QLatin1Char('-')) : simDevice->name());
    properties.insert(QStringLiteral("Appearance"), QVariant::fromValue<quint16>(0x03c2));
    properties.insert(QStringLiteral("Icon"), QStringLiteral("input-mouse"));
    properties.insert(QStringLiteral("Paired"), true);
    properties.insert(QStringLiteral("Bonded"), true);
    properties.insert(QStringLiteral("Trusted"), true);
    properties.insert(QStringLiteral("Blocked"), false);
    properties.insert(QStringLiteral("LegacyPairing"), false);
    properties.insert(QStringLiteral("Connected"), connected);
    properties.insert(QStringLiteral("UUIDs"), uuids);
    properties.insert(QStringLiteral("Adapter"), QVariant::fromValue(QDBusObjectPath(adapterPath)));
    // ServicesResolved always starts false. It becomes true only once the GATT objects have been
    // exported, either below or when a link comes up later.
    properties.insert(QStringLiteral("ServicesResolved"), false);
    _addObject(device->path, {{deviceInterface, properties}});

    // The reference is taken before the unique_ptr is moved into m_devices. The Device itself does
    // not move, so the reference stays valid.
    Device &added = *device;
    m_devices.push_back(std::move(device));
    // Notifications from the simulated device turn into Value changes on its notify
    // characteristic, and its link loss turns into Connected=false. removeDevice disconnects both
    // of these again.
    connect(simDevice, &sim::SimulatedDevice::notification, this,
            [this, simDevice](const QByteArray &packet) { _onNotification(simDevice, packet); });
    connect(simDevice, &sim::SimulatedDevice::linkLost, this, [this, simDevice] { setConnected(simDevice, false); });
    // A device added with a link gets its GATT tree at once, so a client sees it as a device the
    // system had already connected.
    if (connected) {
        _exportGatt(added);
        _setProperty(added.path, deviceInterface, QStringLiteral("ServicesResolved"), true);
    }
    return added.path;
}

void FakeBluez::removeDevice(sim::SimulatedDevice *simDevice)
{
    auto it = std::find_if(m_devices.begin(), m_devices.end(), [simDevice](const auto &d) { return d->sim == simDevice; });
    if (it == m_devices.end())
        return;
    Device &device = **it;
    // Bumping the generation makes a pending Connect timer fail with "Device removed". Reads
    // parked on the device are answered with UnknownObject, so no caller is left waiting.
    ++device.generation;
    for (const QDBusMessage &call : std::exchange(device.hanging, {}))
        _error(call, errorUnknownObject, QStringLiteral("Object removed"));
    // Children first, as BlueZ unregisters them.
    QStringList below;
    for (auto object = m_objects.cbegin(); object != m_objects.cend(); ++object) {
        if (object.key().startsWith(device.path + QLatin1Char('/')))
            below << object.key();
    }
    // Sorting by path length puts descriptors before their characteristics and characteristics
    // before their services. For example, .../char000e/desc0010 is removed before .../char000e.
    std::sort(below.begin(), below.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &path : below)
        _removeObject(path);
    _removeObject(device.path);
    // Only this object's slots are disconnected, so other receivers of the simulated device's
    // signals keep theirs.
    if (simDevice)
        disconnect(simDevice, nullptr, this, nullptr);
    m_devices.erase(it);
}

void FakeBluez::removeAllDevices()
{
    // Works from the back of the list. A record without a simulated device only has its device
    // object removed, directly by path.
    while (!m_devices.empty()) {
        sim::SimulatedDevice *simDevice = m_devices.back()->sim;
        if (!simDevice) {
            _removeObject(m_devices.back()->path);
            m_devices.pop_back();
            continue;
        }
        removeDevice(simDevice);
    }
}

void FakeBluez::setConnected(sim::SimulatedDevice *simDevice, bool connected)
{
    // An unknown simulated device is ignored.
    if (Device *device = _device(simDevice))
        _setLink(*device, connected);
}

FakeBluezFaults &FakeBluez::faults(sim::SimulatedDevice *simDevice)
{
    Device *device = _device(simDevice);
    // Callers must pass a device that was added. Release builds do not check this.
    Q_ASSERT(device);
    return device->faults;
}

QString FakeBluez::devicePath(sim::SimulatedDevice *simDevice) const
{
    const Device *device = _device(simDevice);
    return device ? device->path : QString();
}

bool FakeBluez::isConnected(sim::SimulatedDevice *simDevice) const
{
    const Device *device = _device(simDevice);
    // The answer comes from the Connected property in the object tree, not from the simulated
    // device.
    return device && m_objects.value(device->path).value(deviceInterface).value(QStringLiteral("Connected")).toBool();
}

bool FakeBluez::isNotifying(sim::SimulatedDevice *simDevice) const
{
    const Device *device = _device(simDevice);
    // True only when the frame notify characteristic has Notifying set, which _startNotify does
    // for the first session.
    return device && !device->notifyPath.isEmpty()
            && m_objects.value(device->notifyPath).value(characteristicInterface).value(QStringLiteral("Notifying")).toBool();
}

void FakeBluez::notify(sim::SimulatedDevice *simDevice, const QByteArray &value)
{
    // Injects a value as if the device had sent it. It passes through the same checks as real
    // notifications, so it is dropped when there is no session or no link.
    _onNotification(simDevice, value);
}

int FakeBluez::callCount(const QString &member) const
{
    // Counts logged calls with this member name across all paths. Calls refused by access denial
    // are counted too.
    return int(std::count_if(m_calls.cbegin(), m_calls.cend(), [&member](const FakeBluezCall &c) { return c.member == member; }));
}

FakeBluez::Device *FakeBluez::_device(sim::SimulatedDevice *simDevice)
{
    // Linear search that returns the first record with this simulated device.
    for (const auto &device : m_devices) {
        if (device->sim == simDevice)
            return device.get();
    }
    return nullptr;
}

const FakeBluez::Device *FakeBluez::_device(sim::SimulatedDevice *simDevice) const
{
    // The const overload reuses the non-const lookup, which only reads m_devices.
    return const_cast<FakeBluez *>(this)->_device(simDevice);
}

// Maps any path at or below a device path to its record, so .../dev_X/service000a/char000b
// resolves to device X. Appending '/' to the prefix stops dev_X from matching a sibling whose name
// merely begins the same way.
FakeBluez::Device *FakeBluez::_owner(const QString &path)
{
    for (const auto &device : m_devices) {
        if (path == device->path || path.startsWith(device->path + QLatin1Char('/')))
            return device.get();
    }
    return nullptr;
}

// ---------------------------------------------------------------- object tree

void FakeBluez::_addObject(const QString &path, const Interfaces &interfaces)
{
    // Every object also gets the Introspectable and Properties interfaces with empty maps, so they
    // show up in GetManagedObjects and in InterfacesAdded. Adding an existing path replaces its
    // interfaces.
    Interfaces all = interfaces;
    all.insert(introspectableInterface, {});
    all.insert(propertiesInterface, {});
    m_objects.insert(path, all);
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/"), objectManagerInterface,
                                                     QStringLiteral("InterfacesAdded"));
    signal << QVariant::fromValue(QDBusObjectPath(path)) << QVariant::fromValue(all);
    m_connection.send(signal);
}

void FakeBluez::_removeObject(const QString &path)
{
    // An unknown path is ignored and no signal is sent.
    const auto it = m_objects.constFind(path);
    if (it == m_objects.cend())
        return;
    const QStringList interfaces = it->keys();
    m_objects.remove(path);
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/"), objectManagerInterface,
                                                     QStringLiteral("InterfacesRemoved"));
    signal << QVariant::fromValue(QDBusObjectPath(path)) << interfaces;
    m_connection.send(signal);
}

void FakeBluez::_setProperty(const QString &path, const QString &interface, const QString &name, const QVariant &value)
{
    auto object = m_objects.find(path);
    // Does nothing if the object or the interface does not exist. Otherwise it stores the value
    // and always emits PropertiesChanged, even when the value is unchanged, with an empty list of
    // invalidated properties.
    if (object == m_objects.end() || !object->contains(interface))
        return;
    (*object)[interface].insert(name, value);
    QDBusMessage signal = QDBusMessage::createSignal(path, propertiesInterface, QStringLiteral("PropertiesChanged"));
    QVariantMap changed;
    changed.insert(name, value);
    signal << interface << changed << QStringList();
    m_connection.send(signal);
}

// The attribute table: Device Information, Battery and the frame service
// (BlueZ keeps the HID service it claims to itself).
void FakeBluez::_exportGatt(Device &device)
{
    // Exports once per record and skips records without a simulated device. Handles start at
    // 0x000a; each service takes one, each characteristic takes two (its Handle property is the
    // second), and each CCC descriptor takes one. Traced: Device Information is service000a with
    // char000b (Handle 0x000c); Battery is service000d with char000e (Handle 0x000f) and desc0010;
    // the frame service is service0011.
    if (device.gattExported || !device.sim)
        return;
    device.gattExported = true;
    sim::SimulatedDevice &sim = *device.sim;
    // If either fault omits the MTU, no characteristic gets an MTU property at all.
    const bool withMtu = !device.faults.omitMtu && !sim.faults().failMtu;
    int handle = 0x000a;

    const auto addService = [&](const QString &uuid) {
        const QString path = device.path + QStringLiteral("/service") + hex4(handle);
        QVariantMap properties;
        properties.insert(QStringLiteral("UUID"), uuid);
        properties.insert(QStringLiteral("Device"), QVariant::fromValue(QDBusObjectPath(device.path)));
        properties.insert(QStringLiteral("Primary"), true);
        properties.insert(QStringLiteral("Includes"), QVariant::fromValue(QList<QDBusObjectPath>()));
        properties.insert(QStringLiteral("Handle"), QVariant::fromValue<quint16>(quint16(handle)));
        _addObject(path, {{serviceInterface, properties}});
        ++handle;
        return path;
    };
    const auto addCharacteristic = [&](const QString &servicePath, const QString &uuid,
                                       BleCharacteristicProperties props, Role role) {
        const QString path = servicePath + QStringLiteral("/char") + hex4(handle);
        QVariantMap properties;
        properties.insert(QStringLiteral("UUID"), uuid);
        properties.insert(QStringLiteral("Service"), QVariant::fromValue(QDBusObjectPath(servicePath)));
        properties.insert(QStringLiteral("Value"), QByteArray());
        properties.insert(QStringLiteral("Flags"), flagsOf(props));
        properties.insert(QStringLiteral("Handle"), QVariant::fromValue<quint16>(quint16(handle + 1)));
        if (withMtu)
            properties.insert(QStringLiteral("MTU"), QVariant::fromValue<quint16>(device.faults.mtu));
        // A characteristic that can notify or indicate gets Notifying=false and a 2902 descriptor
        // placed right after it.
        const bool notifies = props & (BleCharacteristicProperty::Notify | BleCharacteristicProperty::Indicate);
        if (notifies)
            properties.insert(QStringLiteral("Notifying"), false);
        if (props.testFlag(BleCharacteristicProperty::Notify))
            properties.insert(QStringLiteral("NotifyAcquired"), false);
        if (props.testFlag(BleCharacteristicProperty::WriteWithoutResponse))
            properties.insert(QStringLiteral("WriteAcquired"), false);
        _addObject(path, {{characteristicInterface, properties}});
        // The role is stored by path, so _readValue and _writeValue can tell which behaviour of
        // the simulated device a call reaches.
        device.roles.insert(path, role);
        handle += 2;
        if (notifies) {
            QVariantMap ccc;
            ccc.insert(QStringLiteral("UUID"), uuid16("2902"));
            ccc.insert(QStringLiteral("Characteristic"), QVariant::fromValue(QDBusObjectPath(path)));
            ccc.insert(QStringLiteral("Value"), QByteArray());
            ccc.insert(QStringLiteral("Handle"), QVariant::fromValue<quint16>(quint16(handle)));
            _addObject(path + QStringLiteral("/desc") + hex4(handle), {{descriptorInterface, ccc}});
            ++handle;
        }
        return path;
    };

    const QString info = addService(deviceInfoServiceUuid);
    addCharacteristic(info, pnpIdCharacteristicUuid, BleCharacteristicProperty::Read, Role::PnpId);
    const QString battery = addService(batteryServiceUuid);
    addCharacteristic(battery, batteryLevelCharacteristicUuid,
                      BleCharacteristicProperty::Read | BleCharacteristicProperty::Notify, Role::BatteryLevel);
    const sim::SimGattLayout &gatt = sim.gatt();
    const QString frame = addService(vantorServiceUuid);
    addCharacteristic(frame, gatt.writeCharacteristicUuid, gatt.writeProperties, Role::FrameWrite);
    // notifyPath is the characteristic that carries notifications, holds notify sessions and is
    // checked by isNotifying.
    device.notifyPath = addCharacteristic(frame, gatt.notifyCharacteristicUuid, gatt.notifyProperties, Role::FrameNotify);
    // Extra characteristics all take the FrameExtra role, and writes to them reach the simulated
    // device just as frame writes do.
    for (const BleCharacteristic &extra : gatt.extraFrameCharacteristics)
        addCharacteristic(frame, extra.uuid, extra.properties, Role::FrameExtra);
}

void FakeBluez::_setLink(Device &device, bool connected)
{
    // Does nothing when the link is already in the requested state.
    const bool wasConnected = m_objects.value(device.path).value(deviceInterface).value(QStringLiteral("Connected")).toBool();
    if (connected == wasConnected)
        return;
    if (connected) {
        _setProperty(device.path, deviceInterface, QStringLiteral("Connected"), true);
        _exportGatt(device);
        _setProperty(device.path, deviceInterface, QStringLiteral("ServicesResolved"), true);
        return;
    }
    // On link loss, the generation is bumped and parked reads are failed before any property
    // changes. ServicesResolved then drops before Connected. The exported GATT objects and the
    // notify sessions are left in place.
    ++device.generation;
    for (const QDBusMessage &call : std::exchange(device.hanging, {}))
        _error(call, errorFailed, QStringLiteral("Not connected"));
    _setProperty(device.path, deviceInterface, QStringLiteral("ServicesResolved"), false);
    _setProperty(device.path, deviceInterface, QStringLiteral("Connected"), false);
}

void FakeBluez::_onNotification(sim::SimulatedDevice *simDevice, const QByteArray &packet)
{
    Device *device = _device(simDevice);
    // Drops the packet when there is no notify characteristic, no StartNotify session, or no link.
    // Otherwise the packet arrives as a Value PropertiesChanged on the notify characteristic.
    if (!device || device->notifyPath.isEmpty() || device->sessions.isEmpty())
        return;
    if (!m_objects.value(device->path).value(deviceInterface).value(QStringLiteral("Connected")).toBool())
        return;
    _setProperty(device->notifyPath, characteristicInterface, QStringLiteral("Value"), packet);
}

// ---------------------------------------------------------------- messages

bool FakeBluez::handleMessage(const QDBusMessage &message, const QDBusConnection &)
{
    // Qt answers introspection itself from introspect().
    if (message.interface() == introspectableInterface)
        return false;
    // Every other message is answered by _dispatch, and returning true tells Qt the message has
    // been handled.
    _dispatch(message);
    return true;
}

QString FakeBluez::introspect(const QString &path) const
{
    // Lists each interface of the object except Introspectable and Properties, then one node per
    // direct child. For "/org/bluez", the child entry is "hci0", the first path segment below it.
    QString xml;
    for (const QString &interface : m_objects.value(path).keys()) {
        if (interface != introspectableInterface && interface != propertiesInterface)
            xml += QStringLiteral("<interface name=\"%1\"/>").arg(interface);
    }
    // The root is kept as "/" so that the prefix never becomes "//".
    const QString prefix = path == QLatin1String("/") ? path : path + QLatin1Char('/');
    QSet<QString> children;
    for (auto it = m_objects.cbegin(); it != m_objects.cend(); ++it) {
        if (it.key().startsWith(prefix) && it.key() != path)
            children.insert(it.key().mid(prefix.size()).section(QLatin1Char('/'), 0, 0));
    }
    for (const QString &child : children)
        xml += QStringLiteral("<node name=\"%1\"/>").arg(child);
    return xml;
}

void FakeBluez::_reply(const QDBusMessage &call, const QList<QVariant> &arguments)
{
    m_connection.send(call.createReply(arguments));
}

void FakeBluez::_error(const QDBusMessage &call, const QString &name, const QString &text)
{
    m_connection.send(call.createErrorReply(name, text));
}

void FakeBluez::_dispatch(const QDBusMessage &message)
{
    const QString path = message.path();
    const QString interface = message.interface();
    const QString member = message.member();
    const QString signature = message.signature();
    // The call is logged before any checks, so refused calls are counted too. detail stays empty
    // here and is filled in later by _writeValue.
    m_calls.append(FakeBluezCall{member, path, QString()});

    const auto unknownMethod = [&] {
        _error(message, errorUnknownMethod,
               QStringLiteral("Method \"%1\" with signature \"%2\" on interface \"%3\" doesn't exist")
                       .arg(member, signature, interface));
    };

    // Access denial refuses every call, including GetManagedObjects and Properties calls.
    if (m_accessDenied) {
        _error(message, QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
               QStringLiteral("Rejected send message: the bus policy does not allow it"));
        return;
    }
    if (interface == propertiesInterface) {
        _properties(message);
        return;
    }
    // Only GetManagedObjects without arguments is served on "/". Any other ObjectManager call
    // there is an unknown method.
    if (path == QLatin1String("/") && interface == objectManagerInterface) {
        if (member == QLatin1String("GetManagedObjects") && signature.isEmpty())
            _getManagedObjects(message);
        else
            unknownMethod();
        return;
    }
    if (!m_objects.contains(path)) {
        _error(message, errorUnknownObject, QStringLiteral("No such object path '%1'").arg(path));
        return;
    }
    if (!m_objects.value(path).contains(interface)) {
        unknownMethod();
        return;
    }
    Device *device = _owner(path);
    // Device methods are matched only on a device's own object and only without arguments. Pair
    // and the profile calls always answer NotSupported.
    if (interface == deviceInterface && device && signature.isEmpty()) {
        if (member == QLatin1String("Connect"))
            return _connect(*device, message);
        if (member == QLatin1String("Disconnect"))
            return _disconnect(*device, message);
        if (member == QLatin1String("Pair") || member == QLatin1String("CancelPairing")
            || member == QLatin1String("ConnectProfile") || member == QLatin1String("DisconnectProfile")) {
            return _error(message, errorNotSupported, QStringLiteral("Operation is not supported"));
        }
    }
    // Characteristic methods must match their exact signature, so a ReadValue without its options
    // dictionary falls through to UnknownMethod.
    if (interface == characteristicInterface && device) {
        if (member == QLatin1String("ReadValue") && signature == QLatin1String("a{sv}"))
            return _readValue(*device, path, message);
        if (member == QLatin1String("WriteValue") && signature == QLatin1String("aya{sv}"))
            return _writeValue(*device, path, message);
        if (member == QLatin1String("StartNotify") && signature.isEmpty())
            return _startNotify(*device, path, message);
        if (member == QLatin1String("StopNotify") && signature.isEmpty())
            return _stopNotify(*device, path, message);
    }
    unknownMethod();
}

void FakeBluez::_getManagedObjects(const QDBusMessage &message)
{
    ObjectMap objects;
    // Replies with a snapshot of the whole tree, including the Introspectable and Properties
    // entries added to every object.
    for (auto it = m_objects.cbegin(); it != m_objects.cend(); ++it)
        objects.insert(QDBusObjectPath(it.key()), it.value());
    _reply(message, {QVariant::fromValue(objects)});
}

void FakeBluez::_properties(const QDBusMessage &message)
{
    const QString member = message.member();
    const QString signature = message.signature();
    const QList<QVariant> args = message.arguments();
    const auto object = m_objects.constFind(message.path());
    // An unknown path is reported before the arguments are looked at.
    if (object == m_objects.cend()) {
        _error(message, errorUnknownObject, QStringLiteral("No such object path '%1'").arg(message.path()));
        return;
    }
    // A missing first argument gives an empty interface name, which no object has.
    const QString interface = args.value(0).toString();
    const bool known = object->contains(interface);
    if (member == QLatin1String("Get") && signature == QLatin1String("ss")) {
        const QString name = args.value(1).toString();
        if (!known)
            return _error(message, errorInvalidArgs, QStringLiteral("No such interface '%1'").arg(interface));
        if (!object->value(interface).contains(name))
            return _error(message, errorInvalidArgs, QStringLiteral("No such property '%1'").arg(name));
        return _reply(message, {QVariant::fromValue(QDBusVariant(object->value(interface).value(name)))});
    }
    if (member == QLatin1String("GetAll") && signature == QLatin1String("s")) {
        if (!known)
            return _error(message, errorInvalidArgs, QStringLiteral("No such interface '%1'").arg(interface));
        return _reply(message, {object->value(interface)});
    }
    // Set is always refused, so clients cannot change any property.
    if (member == QLatin1String("Set") && signature == QLatin1String("ssv"))
        return _error(message, errorReadOnly, QStringLiteral("Property '%1' is not writable").arg(args.value(1).toString()));
    _error(message, errorUnknownMethod,
           QStringLiteral("Method \"%1\" with signature \"%2\" on interface \"%3\" doesn't exist")
                   .arg(member, signature, message.interface()));
}

// Replies once the link is up; ServicesResolved follows after the device's delay.
void FakeBluez::_connect(Device &device, const QDBusMessage &message)
{
    // The path and generation are copied by value because the Device may be removed before the
    // timer fires. A device that is already connected is refused straight away.
    const QString path = device.path;
    if (m_objects.value(path).value(deviceInterface).value(QStringLiteral("Connected")).toBool())
        return _error(message, errorAlreadyConnected, QStringLiteral("Already Connected"));
    const int generation = device.generation;
    QTimer::singleShot(device.faults.connectLatency, this, [this, path, message, generation] {
        Device *d = _owner(path);
        // The record is looked up again by path. A missing record or a changed generation means it
        // was removed or its link dropped, and both cases answer "Device removed".
        if (!d || d->path != path || d->generation != generation) {
            _error(message, errorFailed, QStringLiteral("Device removed"));
            return;
        }
        // refuseConnect is checked when the reply is due, after the latency, not when the call
        // arrives.
        if (d->sim && d->sim->faults().refuseConnect) {
            _error(message, errorFailed, QStringLiteral("le-connection-abort-by-local"));
            return;
        }
        // The order is Connected, then the reply, then the GATT objects, then ServicesResolved
        // after its own delay. A client therefore sees the link before its Connect returns, and
        // all GATT objects before ServicesResolved.
        _setProperty(path, deviceInterface, QStringLiteral("Connected"), true);
        _reply(message);
        _exportGatt(*d);
        QTimer::singleShot(d->faults.servicesResolvedDelay, this, [this, path, generation] {
            Device *again = _owner(path);
            if (again && again->path == path && again->generation == generation)
                _setProperty(path, deviceInterface, QStringLiteral("ServicesResolved"), true);
        });
    });
}

void FakeBluez::_disconnect(Device &device, const QDBusMessage &message)
{
    // Always replies with success. If the device is already disconnected, _setLink changes
    // nothing.
    _setLink(device, false);
    _reply(message);
}

void FakeBluez::_readValue(Device &device, const QString &path, const QDBusMessage &message)
{
    // The link is checked before the Read flag, so a read on a dead link reports "Not connected"
    // even when reading is not permitted.
    if (!m_objects.value(device.path).value(deviceInterface).value(QStringLiteral("Connected")).toBool())
        return _error(message, errorFailed, QStringLiteral("Not connected"));
    const QVariantMap characteristic = m_objects.value(path).value(characteristicInterface);
    if (!characteristic.value(QStringLiteral("Flags")).toStringList().contains(QStringLiteral("read")))
        return _error(message, errorNotPermitted, QStringLiteral("Read not permitted"));

    // Without a special role, a read returns the stored Value. For the notify characteristic, that
    // is the last packet delivered.
    QByteArray value = characteristic.value(QStringLiteral("Value")).toByteArray();
    const sim::SimFaults &simFaults = device.sim->faults();
    switch (device.roles.value(path)) {
    case Role::PnpId:
        if (simFaults.failPnpRead)
            return _error(message, errorFailed, attFailure);
        value = device.sim->pnpId();
        break;
    case Role::BatteryLevel:
        if (simFaults.failBatteryRead)
            return _error(message, errorFailed, attFailure);
        // The level is sent as a single byte, so level 55 becomes one byte with value 55.
        value = QByteArray(1, char(device.sim->batteryLevel()));
        break;
    case Role::FrameNotify:
        // A dead link: the read never completes.
        if (simFaults.failLivenessRead) {
            // The parked call stays unanswered until a link loss or a device removal answers it
            // with an error.
            device.hanging.append(message);
            return;
        }
        break;
    default:
        break;
    }
    // BlueZ stores a read's result as the new Value and announces it.
    if (device.faults.readEchoAfterReply) {
        _reply(message, {value});
        _setProperty(path, characteristicInterface, QStringLiteral("Value"), value);
    } else {
        _setProperty(path, characteristicInterface, QStringLiteral("Value"), value);
        _reply(message, {value});
    }
}

void FakeBluez::_writeValue(Device &device, const QString &path, const QDBusMessage &message)
{
    const QList<QVariant> args = message.arguments();
    const QByteArray value = args.value(0).toByteArray();
    const QVariantMap options = variantMap(args.value(1));
    const QStringList flags = m_objects.value(path).value(characteristicInterface).value(QStringLiteral("Flags")).toStringList();
    // Without a "type" option, the type defaults to "request" when the characteristic has the
    // write flag and to "command" otherwise. For example, a characteristic offering only
    // write-without-response gets "command".
    QString type = options.value(QStringLiteral("type")).toString();
    if (type.isEmpty())
        type = flags.contains(QStringLiteral("write")) ? QStringLiteral("request") : QStringLiteral("command");
    // The type is stored on the last logged call, which is this one because _dispatch appended it.
    // It is stored before validation, so rejected writes also show their type.
    m_calls.last().detail = type;

    if (type != QLatin1String("request") && type != QLatin1String("command"))
        return _error(message, errorInvalidArguments, QStringLiteral("Invalid write type"));
    const QString needed = type == QLatin1String("request") ? QStringLiteral("write") : QStringLiteral("write-without-response");
    // The requested type must match a flag, so "request" on a characteristic offering only
    // write-without-response fails with NotSupported. The type and flag checks come before the
    // link check.
    if (!flags.contains(needed))
        return _error(message, errorNotSupported, QStringLiteral("Operation is not supported"));
    if (!m_objects.value(device.path).value(deviceInterface).value(QStringLiteral("Connected")).toBool())
        return _error(message, errorFailed, QStringLiteral("Not connected"));

    const Role role = device.roles.value(path);
    // The path is copied because handing the write to the simulated device can drop the link, or
    // remove the record, before the check that follows.
    const QString devicePath = device.path;
    // Only frame roles reach the simulated device. Writes to other writable characteristics are
    // simply acknowledged.
    if (role == Role::FrameWrite || role == Role::FrameExtra)
        device.sim->receiveWrite(value);
    // The write may have dropped the link (and device may be gone).
    if (!m_objects.value(devicePath).value(deviceInterface).value(QStringLiteral("Connected")).toBool())
        return _error(message, errorFailed, QStringLiteral("Not connected"));
    _reply(message);
}

// BlueZ enables notifications, or indications when only those are offered.
void FakeBluez::_startNotify(Device &device, const QString &path, const QDBusMessage &message)
{
    const QStringList flags = m_objects.value(path).value(characteristicInterface).value(QStringLiteral("Flags")).toStringList();
    // The flag check comes first, and each injected failure is used up by one call. For example,
    // startNotifyFailures=1 makes the first call fail and the second succeed.
    if (!flags.contains(QStringLiteral("notify")) && !flags.contains(QStringLiteral("indicate")))
        return _error(message, errorNotSupported, QStringLiteral("Operation is not supported"));
    if (device.faults.startNotifyFailures > 0) {
        --device.faults.startNotifyFailures;
        return _error(message, errorFailed, attFailure);
    }
    // Sessions are keyed by the caller's bus name, and Notifying goes true only with the first
    // session. StartNotify on any other characteristic, such as battery level, succeeds but
    // records nothing.
    if (path == device.notifyPath) {
        const bool first = device.sessions.isEmpty();
        device.sessions.insert(message.service());
        if (first)
            _setProperty(path, characteristicInterface, QStringLiteral("Notifying"), true);
    }
    _reply(message);
}

void FakeBluez::_stopNotify(Device &device, const QString &path, const QDBusMessage &message)
{
    // Fails unless the call is on the frame notify characteristic and the caller holds a session
    // there. Notifying goes false when the last session is removed.
    if (path != device.notifyPath || !device.sessions.remove(message.service()))
        return _error(message, errorFailed, QStringLiteral("No notify session started"));
    if (device.sessions.isEmpty())
        _setProperty(path, characteristicInterface, QStringLiteral("Notifying"), false);
    _reply(message);
}

} // namespace vantor::test
