#pragma once

#include <QHash>
#include <QList>
#include <QPointer>

#include "ble_central.h"
#include "simulated_device.h"

namespace vantor::sim {

// An in-process BLE central over simulated peripherals: the demo mode's and
// the tests' stand-in for the operating system's Bluetooth stack.
class SimulatedCentral : public BleCentral {
    Q_OBJECT
public:
    explicit SimulatedCentral(QObject *parent = nullptr);

    // Adds a device the system knows (bonded); the central owns it.
    SimulatedDevice *addDevice(SimulatedDevice *device);
    SimulatedDevice *device(const QString &idOrName) const;
    QList<SimulatedDevice *> devices() const { return m_devices; }

    // The system stops (or starts again) listing the device.
    void setListed(SimulatedDevice *device, bool listed);
    bool isConnected(const QString &deviceId) const;
    std::optional<BleSubscription> subscription(const QString &deviceId) const;

    // Fault injection at the platform level.
    void setFailPermission(bool fail) { m_failPermission = fail; }
    // Time every platform operation takes.
    void setOperationLatency(std::chrono::milliseconds latency) { m_operationLatency = latency; }
    // Names of the platform operations called, in order, for tests.
    const QStringList &calls() const { return m_calls; }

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

private:
    struct Link {
        bool listed = true;
        bool connected = false;
        std::optional<BleSubscription> subscription;
    };

    QCoro::Task<void> _latency();
    SimulatedDevice *_connected(const QString &deviceId) const;
    void _onLinkLost(SimulatedDevice *device);

    QList<SimulatedDevice *> m_devices;
    QHash<QString, Link> m_links;
    bool m_failPermission = false;
    std::chrono::milliseconds m_operationLatency{0};
    QStringList m_calls;
};

// The demo's devices: "Vantor One" and "Vantor Connect".
SimulatedCentral *createDemoCentral(QObject *parent = nullptr);

// Settings of the demo devices from the environment, for demo runs of the
// application and vantorctl: VANTOR_SIM_BATTERY is the battery level in
// percent of every simulated device, or "unknown" for a battery that cannot
// be read. Returns a problem with the value, or nothing.
std::optional<QString> applyDemoEnvironment(SimulatedCentral *central);

} // namespace vantor::sim
