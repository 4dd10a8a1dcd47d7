#pragma once

#include <memory>
#include <vector>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariantMap>

#include "fake_bluez_faults.h"
#include "simulated_device.h"

namespace vantor::test {

// One method call the fake received.
struct FakeBluezCall {
    QString member; // "Connect", "ReadValue", ...
    QString path;
    QString detail; // the write type of WriteValue
};

// A stand-in for bluetoothd on a private bus: BlueZ's documented D-Bus API
// (org.bluez objects /org/bluez/hci0/dev_XX_XX_XX_XX_XX_XX/serviceXXXX/charYYYY,
// ObjectManager, Properties, Device1, GattService1, GattCharacteristic1 and
// org.bluez.Error.* errors) over simulated devices, which serve the GATT
// traffic: a write goes to SimulatedDevice::receiveWrite and the device's
// notifications come back as changes of the characteristic's Value.
class FakeBluez : public QDBusVirtualObject {
    Q_OBJECT
public:
    // Owns org.bluez on the connection's bus.
    explicit FakeBluez(QDBusConnection connection, QObject *parent = nullptr);
    ~FakeBluez() override;

    bool isRegistered() const { return m_registered; }
    QString errorString() const { return m_error; }

    // Releases or takes back the name org.bluez, as when bluetoothd stops or starts.
    bool setRunning(bool running);
    void setAdapterPresent(bool present);
    void setAdapterPowered(bool powered);
    // Every call is refused as the system bus refuses a user its policy does
    // not allow (org.freedesktop.DBus.Error.AccessDenied).
    void setAccessDenied(bool denied) { m_accessDenied = denied; }

    // Adds a bonded device served by the simulated one (not owned). A device
    // with an empty name has no Name property. Returns its object path.
    QString addDevice(sim::SimulatedDevice *device, bool connected = true, FakeBluezFaults faults = {});
    // The device object disappears (InterfacesRemoved), as when it is removed from the system.
    void removeDevice(sim::SimulatedDevice *device);
    void removeAllDevices();
    // The link comes up or drops outside the app's doing.
    void setConnected(sim::SimulatedDevice *device, bool connected);

    FakeBluezFaults &faults(sim::SimulatedDevice *device);
    QString devicePath(sim::SimulatedDevice *device) const;
    bool isConnected(sim::SimulatedDevice *device) const;
    bool isNotifying(sim::SimulatedDevice *device) const;
    // Sends a notification on the device's notify characteristic now.
    void notify(sim::SimulatedDevice *device, const QByteArray &value);

    const QList<FakeBluezCall> &calls() const { return m_calls; }
    int callCount(const QString &member) const;
    void clearCalls() { m_calls.clear(); }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;
    QString introspect(const QString &path) const override;

private:
    enum class Role { Other, FrameWrite, FrameNotify, FrameExtra, PnpId, BatteryLevel };

    struct Device {
        QPointer<sim::SimulatedDevice> sim;
        QString path;
        FakeBluezFaults faults;
        bool gattExported = false;
        QMap<QString, Role> roles; // characteristic path -> role
        QString notifyPath;
        QSet<QString> sessions; // senders with a StartNotify session on notifyPath
        QList<QDBusMessage> hanging; // calls left unanswered
        int generation = 0; // bumped when the link drops, to cancel pending steps
    };

    using Interfaces = QMap<QString, QVariantMap>;

    void _dispatch(const QDBusMessage &message);
    void _reply(const QDBusMessage &call, const QList<QVariant> &arguments = {});
    void _error(const QDBusMessage &call, const QString &name, const QString &text);

    void _getManagedObjects(const QDBusMessage &message);
    void _properties(const QDBusMessage &message);
    void _connect(Device &device, const QDBusMessage &message);
    void _disconnect(Device &device, const QDBusMessage &message);
    void _readValue(Device &device, const QString &path, const QDBusMessage &message);
    void _writeValue(Device &device, const QString &path, const QDBusMessage &message);
    void _startNotify(Device &device, const QString &path, const QDBusMessage &message);
    void _stopNotify(Device &device, const QString &path, const QDBusMessage &message);

    void _addObject(const QString &path, const Interfaces &interfaces);
    void _removeObject(const QString &path);
    void _setProperty(const QString &path, const QString &interface, const QString &name, const QVariant &value);
    void _setLink(Device &device, bool connected);
    void _exportGatt(Device &device);
    void _onNotification(sim::SimulatedDevice *device, const QByteArray &packet);

    Device *_device(sim::SimulatedDevice *device);
    const Device *_device(sim::SimulatedDevice *device) const;
    Device *_owner(const QString &path);

    QDBusConnection m_connection;
    bool m_accessDenied = false;
    bool m_registered = false;
    QString m_error;
    QMap<QString, Interfaces> m_objects;
    std::vector<std::unique_ptr<Device>> m_devices;
    QList<FakeBluezCall> m_calls;
};

} // namespace vantor::test
