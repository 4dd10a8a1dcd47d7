#pragma once

#include <functional>
#include <optional>

#include <QHash>
#include <QObject>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include "ble_vantor_repository.h"
#include "bluetooth_manager.h"
#include "pending_call.h"
#include "vantor_repository.h"

namespace vantor {

// The one object every screen reads: owns the Bluetooth manager, the device
// models, the repositories and the firmware managers, and offers one
// operation per thing a screen can do to a device. Notifies through changed()
// whenever any of its parts does.
class AppState : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY changed)
    Q_PROPERTY(bool hasConnectedDevices READ hasConnectedDevices NOTIFY changed)
    Q_PROPERTY(QVariantList homeDevices READ homeDevices NOTIFY changed)
    Q_PROPERTY(QString connectedDeviceName READ connectedDeviceName NOTIFY changed)
    Q_PROPERTY(bool showDisconnectAlert READ showDisconnectAlert NOTIFY changed)
    Q_PROPERTY(QString disconnectedDeviceName READ disconnectedDeviceNameText NOTIFY changed)
public:
    explicit AppState(BleCentral *central, QObject *parent = nullptr);
    // For tests: the same wiring over another transport configuration.
    AppState(BleCentral *central, BleTransportConfig config, QObject *parent = nullptr);
    ~AppState() override;

    BluetoothManager &bluetoothManager() { return *m_bluetoothManager; }
    DefaultVantorRepository &defaultRepository() { return m_defaultRepository; }
    // The linked device's repository while linked, else the placeholders.
    VantorRepository &repository();

    bool isConnected() const { return m_bluetoothManager->isConnected(); }
    bool hasConnectedDevices() const { return !m_bluetoothManager->bondedVantorDevices().isEmpty(); }
    // The listed devices in home-screen order, as maps {name, title, isConnect}.
    QVariantList homeDevices() const;
    // The linked device's name; empty when none.
    QString connectedDeviceName() const;
    bool showDisconnectAlert() const { return m_showDisconnectAlert; }
    const std::optional<QString> &disconnectedDeviceName() const { return m_disconnectedDeviceName; }
    QString disconnectedDeviceNameText() const { return m_disconnectedDeviceName.value_or(QString()); }

    // Connection and loading.
    QCoro::Task<void> connectToDevice(QString name);
    QCoro::Task<void> refreshDevices();
    Q_INVOKABLE void clearDisconnectAlert();

    // Starts one of the operations above (or a load, save or reset) by name
    // for QML; the call's result is the operation's (true/false for saves).
    Q_INVOKABLE vantor::PendingCall *start(const QString &operation, const QVariantList &arguments = QVariantList());
    QStringList operations() const { return m_operations.keys(); }

Q_SIGNALS:
    void changed();

private:
    using Operation = std::function<QCoro::Task<QVariant>(AppState *, QVariantList)>;

    void _registerOperations();
    void _onBleChanged();

    DefaultVantorRepository m_defaultRepository;
    BluetoothManager *m_bluetoothManager;
    BleVantorRepository m_bleRepository;
    BleRequestSender *m_requestSender;

    bool m_showDisconnectAlert = false;
    std::optional<QString> m_disconnectedDeviceName;
    bool m_wasConnected = false;
    QHash<QString, Operation> m_operations;
};

} // namespace vantor
