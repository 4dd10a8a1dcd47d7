#pragma once

#include <functional>
#include <optional>

#include <QHash>
#include <QObject>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include "ble_vantor_repository.h"
#include "bluetooth_manager.h"
#include "clean_firmware_update_manager.h"
#include "firmware_service_settings.h"
#include "vconnect_firmware_update_manager.h"
#include "pending_call.h"
#include "vantor_connect_model.h"
#include "vantor_one_model.h"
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
    Q_PROPERTY(vantor::VantorOneModel *oneModel READ oneModel CONSTANT)
    Q_PROPERTY(vantor::VantorConnectModel *connectModel READ connectModel CONSTANT)
    Q_PROPERTY(vantor::FirmwareUpdateManager *firmwareUpdateManager READ firmwareUpdateManager CONSTANT)
    Q_PROPERTY(vantor::FirmwareUpdateManager *vconnectFirmwareUpdateManager READ vconnectFirmwareUpdateManager CONSTANT)
public:
    explicit AppState(BleCentral *central, QObject *parent = nullptr);
    // The transport configuration (tests use shorter clocks) and the firmware
    // service settings.
    AppState(BleCentral *central, BleTransportConfig config, FirmwareServiceSettings firmwareSettings = {},
             FirmwareUpdateTimings firmwareTimings = {}, QObject *parent = nullptr);
    ~AppState() override;

    BluetoothManager &bluetoothManager() { return *m_bluetoothManager; }
    DefaultVantorRepository &defaultRepository() { return m_defaultRepository; }
    // The linked device's repository while linked, else the placeholders.
    VantorRepository &repository();
    VantorOneModel *oneModel() const { return m_oneModel; }
    VantorConnectModel *connectModel() const { return m_connectModel; }
    // Firmware updates of the One and of the Connect.
    CleanFirmwareUpdateManager *firmwareUpdateManager() const { return m_firmwareUpdateManager; }
    VConnectFirmwareUpdateManager *vconnectFirmwareUpdateManager() const { return m_vconnectFirmwareUpdateManager; }

    bool isConnected() const { return m_bluetoothManager->isConnected(); }
    bool hasConnectedDevices() const { return !m_bluetoothManager->bondedVantorDevices().isEmpty(); }
    // The listed devices in home-screen order, as maps {name, title, isConnect}.
    QVariantList homeDevices() const;
    // The linked device's name; empty when none.
    QString connectedDeviceName() const;
    bool showDisconnectAlert() const { return m_showDisconnectAlert; }
    const std::optional<QString> &disconnectedDeviceName() const { return m_disconnectedDeviceName; }
    QString disconnectedDeviceNameText() const { return m_disconnectedDeviceName.value_or(QString()); }

    // Connection and loading. Fails only when no listed device has that
    // name. A link that cannot be made loads nothing (no placeholder record
    // as if the device were there) and leaves its reason in
    // connectFailureReason().
    QCoro::Task<void> connectToDevice(QString name);
    // Why the last connectToDevice could not make the link; empty when it did.
    Q_INVOKABLE QString connectFailureReason() const { return m_connectFailureReason; }
    QCoro::Task<void> refreshDevices();
    QCoro::Task<void> loadVantorOneInfo();
    QCoro::Task<void> loadVantorConnectInfo();
    QCoro::Task<void> refreshVantorOneDeviceInfo();
    QCoro::Task<void> loadVantorOneSettings();
    QCoro::Task<void> loadVantorConnectSettings();
    Q_INVOKABLE void clearDisconnectAlert();

    // Saves and resets: each completes with true when every write succeeded;
    // false, without sending anything, when no device is linked; the first
    // failed write of a chain ends it with false. Transport and device errors
    // pass through.
    QCoro::Task<bool> saveVantorOneGesture();
    QCoro::Task<bool> saveVantorOneGestureAdvanced();
    QCoro::Task<bool> saveVantorOneBtActions(int outputIndex);
    QCoro::Task<bool> saveVantorOneBtAdvanced(int outputIndex);
    QCoro::Task<bool> saveVantorOneJackActions();
    QCoro::Task<bool> saveVantorOneJackDurations();
    QCoro::Task<bool> resetVantorOneDeviceSettings();

    QCoro::Task<bool> saveVantorConnectHubSettings();
    QCoro::Task<bool> saveVantorConnectTracerMetadata(int tracerIndex);
    QCoro::Task<bool> saveVantorConnectTracerGesture(int tracerIndex);
    QCoro::Task<bool> saveVantorConnectTracerProportional(int tracerIndex);
    QCoro::Task<bool> saveVantorConnectOutputDevice(QString deviceKey);
    QCoro::Task<bool> saveVantorConnectOutputAdvanced(QString deviceKey);
    QCoro::Task<bool> saveVantorConnectOutputMappings(QString deviceKey);
    QCoro::Task<bool> saveVantorConnectDeadzones();
    QCoro::Task<bool> resetVantorConnectActions(QString deviceKey);
    QCoro::Task<bool> resetVantorConnectTracer(int tracerIndex);
    QCoro::Task<bool> resetVantorConnectDeviceSettings();

    // Starts one of the operations above (or a load, save or reset) by name
    // for QML; the call's result is the operation's (true/false for saves).
    Q_INVOKABLE vantor::PendingCall *start(const QString &operation, const QVariantList &arguments = QVariantList());
    QStringList operations() const { return m_operations.keys(); }

    using Operation = std::function<QCoro::Task<QVariant>(AppState *, QVariantList)>;

Q_SIGNALS:
    void changed();

private:
    void _registerOperations();
    void _onBleChanged();

    bool _validTracer(int tracerIndex) const;

    DefaultVantorRepository m_defaultRepository;
    BluetoothManager *m_bluetoothManager;
    VantorOneModel *m_oneModel;
    VantorConnectModel *m_connectModel;
    BleVantorRepository m_bleRepository;
    BleRequestSender *m_requestSender;
    CleanFirmwareUpdateManager *m_firmwareUpdateManager;
    VConnectFirmwareUpdateManager *m_vconnectFirmwareUpdateManager;

    bool m_showDisconnectAlert = false;
    std::optional<QString> m_disconnectedDeviceName;
    bool m_wasConnected = false;
    QString m_connectFailureReason;
    QHash<QString, Operation> m_operations;
};

} // namespace vantor
