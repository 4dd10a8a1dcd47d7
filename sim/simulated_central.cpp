/*
 * Stands in for the platform Bluetooth central using SimulatedDevice objects. Each device gets a
 * Link record, keyed by its id, that tracks listing, connection and subscription. Every operation
 * except write records its name in m_calls, waits the configured latency, checks the link and the
 * device's SimFaults, then answers from the device's GATT layout. Device notifications reach
 * valueChanged only while the link is connected and subscribed, so callers must connect and
 * subscribe first. createDemoCentral builds the demo pair of devices with settings and firmware
 * installed.
 */
#include "simulated_central.h"

#include "bluetooth_constants.h"
#include "delay.h"
#include "diagnostic_record.h"
#include "errors.h"
#include "settings/simulated_settings.h"
#include "sim_device_firmware.h"

namespace vantor::sim {

namespace {
bool sameUuid(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
} // namespace

SimulatedCentral::SimulatedCentral(QObject *parent) : BleCentral(parent) {}

SimulatedDevice *SimulatedCentral::addDevice(SimulatedDevice *device)
{
    // The central becomes the device's parent and owns it.
    device->setParent(this);
    m_devices.append(device);
    // The device id is the key for every later Link lookup.
    m_links.insert(device->deviceId(), Link{});
    // Notifications before connect or subscribe, or after a link loss, are dropped, not queued.
    connect(device, &SimulatedDevice::notification, this, [this, device](const QByteArray &packet) {
        const Link link = m_links.value(device->deviceId());
        if (link.connected && link.subscription)
            Q_EMIT valueChanged(device->deviceId(), device->gatt().notifyCharacteristicUuid, packet);
    });
    connect(device, &SimulatedDevice::linkLost, this, [this, device] { _onLinkLost(device); });
    return device;
}

SimulatedDevice *SimulatedCentral::device(const QString &idOrName) const
{
    for (SimulatedDevice *d : m_devices) {
        // Matches an id or a name; operations that must take an id check the id again after this
        // lookup.
        if (d->deviceId() == idOrName || d->name() == idOrName)
            return d;
    }
    return nullptr;
}

void SimulatedCentral::setListed(SimulatedDevice *device, bool listed)
{
    // operator[] creates a Link for an id that was never added.
    m_links[device->deviceId()].listed = listed;
}

bool SimulatedCentral::isConnected(const QString &deviceId) const
{
    return m_links.value(deviceId).connected;
}

std::optional<BleSubscription> SimulatedCentral::subscription(const QString &deviceId) const
{
    return m_links.value(deviceId).subscription;
}

void SimulatedCentral::_onLinkLost(SimulatedDevice *device)
{
    Link &link = m_links[device->deviceId()];
    // A second loss, or a loss while not connected, is ignored, so connectionChanged is emitted
    // once per connection.
    if (!link.connected)
        return;
    link.connected = false;
    link.subscription.reset();
    Q_EMIT connectionChanged(device->deviceId(), false, QStringLiteral("Link lost"));
}

QCoro::Task<void> SimulatedCentral::_latency()
{
    if (m_operationLatency.count() > 0) {
        // The central may be destroyed while an operation waits; its caller
        // then gets an error instead of resuming into a dead object.
        QPointer<SimulatedCentral> self(this);
        co_await preciseDelay(m_operationLatency);
        if (!self)
            throw PlatformError(QStringLiteral("The Bluetooth central is gone"));
    }
}

SimulatedDevice *SimulatedCentral::_connected(const QString &deviceId) const
{
    SimulatedDevice *d = device(deviceId);
    // A name passes device() but fails this check, so operations need the exact id.
    if (!d || d->deviceId() != deviceId)
        throw PlatformError(QStringLiteral("Unknown device %1").arg(deviceId));
    if (!m_links.value(deviceId).connected)
        throw PlatformError(QStringLiteral("Device %1 is not connected").arg(deviceId));
    return d;
}

QCoro::Task<void> SimulatedCentral::requestPermissions()
{
    m_calls << QStringLiteral("requestPermissions");
    DiagnosticRecord::noteFact(QStringLiteral("Bluetooth stack"), QStringLiteral("simulated"));
    DiagnosticRecord::noteFact(QStringLiteral("Bluetooth adapter version"), QStringLiteral("simulated"));
    co_await _latency();
    // The permission fault is checked after the latency and the diagnostic facts, so both still
    // happen when permission is refused.
    if (m_failPermission)
        throw PlatformError(QStringLiteral("Bluetooth permission denied"), BluetoothProblem::accessDenied);
}

QCoro::Task<QList<BleDevice>> SimulatedCentral::systemDevices(QStringList withServices)
{
    m_calls << (withServices.isEmpty() ? QStringLiteral("systemDevices") : QStringLiteral("systemDevices(filtered)"));
    co_await _latency();
    QList<BleDevice> result;
    for (SimulatedDevice *d : m_devices) {
        // Unlisted devices are hidden from this list but can still be connected by id.
        if (!m_links.value(d->deviceId()).listed)
            continue;
        if (!withServices.isEmpty()) {
            // With a filter, a device is returned only if it advertises the frame service and the
            // filter includes the Vantor service UUID, compared case-insensitively; other
            // requested UUIDs never match.
            const bool exposes = d->gatt().advertisesFrameService
                    && std::any_of(withServices.cbegin(), withServices.cend(),
                                   [](const QString &s) { return sameUuid(s, vantorServiceUuid); });
            if (!exposes)
                continue;
        }
        result.append(BleDevice{d->deviceId(), d->name()});
    }
    co_return result;
}

QCoro::Task<void> SimulatedCentral::connectDevice(QString deviceId)
{
    m_calls << QStringLiteral("connect");
    co_await _latency();
    SimulatedDevice *d = device(deviceId);
    if (!d || d->deviceId() != deviceId)
        throw PlatformError(QStringLiteral("Unknown device %1").arg(deviceId));
    if (d->faults().refuseConnect)
        throw PlatformError(QStringLiteral("Connection refused"));
    // beginLink runs only when the link goes from not connected to connected; connecting twice
    // keeps the running link.
    if (!m_links[deviceId].connected)
        d->beginLink();
    m_links[deviceId].connected = true;
}

QCoro::Task<int> SimulatedCentral::requestMtu(QString deviceId, int mtu)
{
    m_calls << QStringLiteral("requestMtu");
    co_await _latency();
    SimulatedDevice *d = _connected(deviceId);
    if (d->faults().failMtu)
        throw PlatformError(QStringLiteral("MTU request failed"));
    // For example, a request of 517 on a device whose maxMtu is 247 negotiates 247, and the device
    // stores that value.
    const int negotiated = std::min(mtu, d->gatt().maxMtu);
    d->setNegotiatedMtu(negotiated);
    co_return negotiated;
}

QCoro::Task<QList<BleService>> SimulatedCentral::discoverServices(QString deviceId)
{
    m_calls << QStringLiteral("discoverServices");
    co_await _latency();
    SimulatedDevice *d = _connected(deviceId);
    const SimGattLayout &gatt = d->gatt();
    BleService frame{vantorServiceUuid,
                     {BleCharacteristic{gatt.writeCharacteristicUuid, gatt.writeProperties},
                      BleCharacteristic{gatt.notifyCharacteristicUuid, gatt.notifyProperties}}};
    frame.characteristics.append(gatt.extraFrameCharacteristics);
    const BleService battery{batteryServiceUuid, {BleCharacteristic{batteryLevelCharacteristicUuid, BleCharacteristicProperty::Read}}};
    const BleService info{deviceInfoServiceUuid, {BleCharacteristic{pnpIdCharacteristicUuid, BleCharacteristicProperty::Read}}};
    // Services come in the order device information, battery, frame; the frame service lists write
    // and notify first, then the extra characteristics.
    co_return QList<BleService>{info, battery, frame};
}

QCoro::Task<void> SimulatedCentral::subscribe(QString deviceId, QString, QString characteristicUuid, BleSubscription kind)
{
    m_calls << (kind == BleSubscription::Notifications ? QStringLiteral("subscribe(notify)") : QStringLiteral("subscribe(indicate)"));
    co_await _latency();
    SimulatedDevice *d = _connected(deviceId);
    const auto props = d->gatt().notifyProperties;
    // Only the notify characteristic can be subscribed; the kind must be in its properties and not
    // disabled by a fault.
    if (!sameUuid(characteristicUuid, d->gatt().notifyCharacteristicUuid))
        throw PlatformError(QStringLiteral("Characteristic cannot notify"));
    if (kind == BleSubscription::Notifications
        && (d->faults().failNotifySubscribe || !props.testFlag(BleCharacteristicProperty::Notify)))
        throw PlatformError(QStringLiteral("Notifications not supported"));
    if (kind == BleSubscription::Indications
        && (d->faults().failIndicateSubscribe || !props.testFlag(BleCharacteristicProperty::Indicate)))
        throw PlatformError(QStringLiteral("Indications not supported"));
    // A later subscribe overwrites the kind, and a link loss clears it.
    m_links[deviceId].subscription = kind;
}

QCoro::Task<QByteArray> SimulatedCentral::read(QString deviceId, QString, QString characteristicUuid,
                                               std::optional<std::chrono::milliseconds>)
{
    m_calls << QStringLiteral("read");
    co_await _latency();
    SimulatedDevice *d = _connected(deviceId);
    if (sameUuid(characteristicUuid, pnpIdCharacteristicUuid)) {
        if (d->faults().failPnpRead)
            throw PlatformError(QStringLiteral("PnP ID read failed"));
        co_return d->pnpId();
    }
    if (sameUuid(characteristicUuid, batteryLevelCharacteristicUuid)) {
        if (d->faults().failBatteryRead)
            throw PlatformError(QStringLiteral("Battery read failed"));
        // The battery level goes out as a single byte.
        co_return QByteArray(1, char(d->batteryLevel()));
    }
    if (sameUuid(characteristicUuid, d->gatt().notifyCharacteristicUuid)) {
        if (d->faults().failLivenessRead)
            throw PlatformError(QStringLiteral("Read timed out"));
        // Reading the notify characteristic only checks the link; it returns no bytes unless the
        // liveness fault is set.
        co_return QByteArray();
    }
    throw PlatformError(QStringLiteral("Characteristic %1 cannot be read").arg(characteristicUuid));
}

QCoro::Task<void> SimulatedCentral::write(QString deviceId, QString, QString characteristicUuid, QByteArray value,
                                          bool withoutResponse)
{
    co_await _latency();
    SimulatedDevice *d = _connected(deviceId);
    // Writes are taken on the write characteristic or any extra frame characteristic, and all go
    // to receiveWrite the same way.
    if (!sameUuid(characteristicUuid, d->gatt().writeCharacteristicUuid)) {
        const auto extra = d->gatt().extraFrameCharacteristics;
        const bool known = std::any_of(extra.cbegin(), extra.cend(),
                                       [&](const BleCharacteristic &c) { return sameUuid(c.uuid, characteristicUuid); });
        if (!known)
            throw PlatformError(QStringLiteral("Characteristic %1 cannot be written").arg(characteristicUuid));
    }
    // With or without response, a write is handled the same way.
    Q_UNUSED(withoutResponse);
    d->receiveWrite(value);
}

std::optional<QString> applyDemoEnvironment(SimulatedCentral *central)
{
    const QString battery = qEnvironmentVariable("VANTOR_SIM_BATTERY").trimmed();
    // An unset or blank variable changes nothing and is not an error.
    if (battery.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int level = battery.toInt(&ok);
    const bool unknown = battery == QLatin1String("unknown");
    // "unknown" is tested before the number; for example "150" or "half" yields this message,
    // which is returned, not thrown.
    if (!unknown && (!ok || level < 0 || level > 100))
        return QStringLiteral("VANTOR_SIM_BATTERY must be a percentage from 0 to 100 or \"unknown\", not \"%1\"").arg(battery);
    for (SimulatedDevice *device : central->devices()) {
        // "unknown" makes every battery read fail instead of setting a level.
        if (unknown)
            device->faults().failBatteryRead = true;
        else
            device->setBatteryLevel(level);
    }
    return std::nullopt;
}

SimulatedCentral *createDemoCentral(QObject *parent)
{
    auto *central = new SimulatedCentral(parent);
    // device() finds these by either the id or the name given here.
    auto *one = central->addDevice(new SimulatedDevice(SimulatedDevice::Kind::One, QStringLiteral("Vantor One"),
                                                       QStringLiteral("F1:21:00:00:00:01")));
    auto *hub = central->addDevice(new SimulatedDevice(SimulatedDevice::Kind::Connect, QStringLiteral("Vantor Connect"),
                                                       QStringLiteral("F1:22:00:00:00:02")));
    installSimulatedSettings(one);
    installSimulatedSettings(hub);
    // Both take firmware updates from the simulated firmware service.
    SimDeviceFirmware::install(one);
    SimDeviceFirmware::install(hub);
    return central;
}

} // namespace vantor::sim
