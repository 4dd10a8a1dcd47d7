#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include <QDBusConnection>
#include <QHash>
#include <QMultiHash>
#include <QSet>

#include <qcoro/qcorotask.h>

#include "bluez_objects.h"
#include "ble_central.h"
#include "bluetooth_problem.h"
#include "read_echo_filter.h"

class QDBusMessage;

namespace vantor {

template <typename T>
class Completer;

// BleCentral over BlueZ's D-Bus API (org.bluez on the system bus).
//
// Device ids are Bluetooth addresses. The device is the user's keyboard and
// mouse, already connected to the system: this never calls Device1.Disconnect,
// and calls Device1.Connect only for a device that is not connected. All
// calls are asynchronous; every failure is thrown as a PlatformError.
class BluezCentral : public BleCentral {
    Q_OBJECT
public:
    struct Options {
        // Connecting (Device1.Connect and the wait for ServicesResolved) fails after this.
        std::chrono::milliseconds connectTimeLimit = std::chrono::seconds(15);
    };

    explicit BluezCentral(QObject *parent = nullptr);
    explicit BluezCentral(Options options, QObject *parent = nullptr);
    ~BluezCentral() override;

    QCoro::Task<void> requestPermissions() override;
    QCoro::Task<QList<BleDevice>> systemDevices(QStringList withServices) override;
    QCoro::Task<void> connectDevice(QString deviceId) override;
    QCoro::Task<int> requestMtu(QString deviceId, int mtu) override;
    QCoro::Task<QList<BleService>> discoverServices(QString deviceId) override;
    QCoro::Task<void> subscribe(QString deviceId, QString serviceUuid, QString characteristicUuid,
                                BleSubscription kind) override;
    QCoro::Task<QByteArray> read(QString deviceId, QString serviceUuid, QString characteristicUuid,
                                 std::optional<std::chrono::milliseconds> timeLimit) override;
    QCoro::Task<void> write(QString deviceId, QString serviceUuid, QString characteristicUuid, QByteArray value,
                            bool withoutResponse) override;

private Q_SLOTS:
    void _onPropertiesChanged(const QDBusMessage &message);
    void _onInterfacesRemoved(const QDBusMessage &message);

private:
    struct CharacteristicInfo {
        QString deviceId;
        QString uuid;
        BleCharacteristicProperties properties;
    };
    using ResolveWaiter = std::shared_ptr<Completer<bool>>;

    void _listen();
    static BluetoothProblem problemOf(const QString &errorName);
    QCoro::Task<QDBusMessage> _call(QDBusMessage message, int timeoutMs, QString what);
    QCoro::Task<bluez::ManagedObjects> _managedObjects(QString what);
    const bluez::ManagedObject *_findDevice(const bluez::ManagedObjects &objects, const QString &deviceId);
    QList<BleService> _services(const bluez::ManagedObjects &objects, const QString &devicePath,
                                const QString &deviceId);
    QCoro::Task<QString> _characteristicPath(QString deviceId, QString serviceUuid, QString characteristicUuid);
    void _onCharacteristicValue(const QString &path, const QByteArray &value);
    void _deliver(const QString &path, const QList<QByteArray> &values);
    void _settleWaiters(const QString &devicePath, std::optional<QString> failure);
    void _forgetBelow(const QString &path);

    Options m_options;
    QDBusConnection m_bus;
    bool m_listening = false;
    QHash<QString, QString> m_deviceIds; // device path -> address
    QHash<QString, CharacteristicInfo> m_characteristics; // path -> info
    QHash<QString, QString> m_characteristicPaths; // device|service|characteristic -> path
    QSet<QString> m_subscribed;
    bluez::ReadEchoFilter m_echoes;
    QMultiHash<QString, ResolveWaiter> m_resolveWaiters; // device path -> waiting connects
};

// The central the app uses on Linux.
std::unique_ptr<BleCentral> createBluezCentral();

} // namespace vantor
