#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QFuture>
#include <QObject>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include "backup_store.h"
#include "change_history.h"
#include "device_history_recorder.h"
#include "device_write.h"
#include "device_write_queue.h"
#include "profile_changes.h"
#include "settings_trial.h"
#include "ble_vantor_repository.h"
#include "bluetooth_manager.h"
#include "clean_firmware_update_manager.h"
#include "firmware_service_settings.h"
#include "vconnect_firmware_update_manager.h"
#include "vantor_connect_model.h"
#include "vantor_one_model.h"
#include "vantor_repository.h"

namespace vantor {

// The one object every screen reads: owns the Bluetooth manager, the device
// models, the repositories and the firmware managers, and offers one
// operation per thing a screen can do to a device. Notifies by area, so that
// a listener re-reads only what it shows: the link and the device list, the
// device information, each device's settings, and the firmware state.
class AppState : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY linkChanged)
    Q_PROPERTY(bool hasConnectedDevices READ hasConnectedDevices NOTIFY linkChanged)
    Q_PROPERTY(QVariantList homeDevices READ homeDevices NOTIFY linkChanged)
    Q_PROPERTY(QString connectedDeviceName READ connectedDeviceName NOTIFY linkChanged)
    Q_PROPERTY(bool showDisconnectAlert READ showDisconnectAlert NOTIFY linkChanged)
    Q_PROPERTY(QString disconnectedDeviceName READ disconnectedDeviceNameText NOTIFY linkChanged)
    Q_PROPERTY(bool disconnectedDeviceIsConnect READ disconnectedDeviceIsConnect NOTIFY linkChanged)
    Q_PROPERTY(vantor::AppState::BluetoothIssue bluetoothIssue READ bluetoothIssue NOTIFY linkChanged)
    Q_PROPERTY(vantor::VantorOneModel *oneModel READ oneModel CONSTANT)
    Q_PROPERTY(vantor::VantorConnectModel *connectModel READ connectModel CONSTANT)
    Q_PROPERTY(vantor::FirmwareUpdateManager *firmwareUpdateManager READ firmwareUpdateManager CONSTANT)
    Q_PROPERTY(vantor::FirmwareUpdateManager *vconnectFirmwareUpdateManager READ vconnectFirmwareUpdateManager CONSTANT)
    Q_PROPERTY(vantor::SettingsTrial *settingsTrial READ settingsTrial CONSTANT)
    // A write to a device runs (or waits): controls that start one show they are busy.
    Q_PROPERTY(bool isWriting READ isWriting NOTIFY writingChanged)
public:
    // Why the system's Bluetooth could not be used at the last refresh (the
    // home screen advises by kind); NoIssue once a refresh worked.
    enum BluetoothIssue { NoIssue, AccessDenied, ServiceUnavailable, NoAdapter, PoweredOff, OtherIssue };
    Q_ENUM(BluetoothIssue)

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
    // Movement settings are tried first and revert unless kept.
    SettingsTrial *settingsTrial() const { return m_settingsTrial; }

    bool isConnected() const { return m_bluetoothManager->isConnected(); }
    bool hasConnectedDevices() const { return !m_bluetoothManager->bondedVantorDevices().isEmpty(); }
    // The listed devices in home-screen order, as maps {name, title, isConnect}.
    QVariantList homeDevices() const;
    // The linked device's name; empty when none.
    QString connectedDeviceName() const;
    bool showDisconnectAlert() const { return m_showDisconnectAlert; }
    const std::optional<QString> &disconnectedDeviceName() const { return m_disconnectedDeviceName; }
    QString disconnectedDeviceNameText() const { return m_disconnectedDeviceName.value_or(QString()); }
    // Whether the lost device's name denotes a Connect (the alert's label).
    bool disconnectedDeviceIsConnect() const;

    // Connection and loading. Fails only when no listed device has that
    // name. A link that cannot be made loads nothing (no placeholder record
    // as if the device were there) and leaves its reason in
    // connectFailureReason().
    QCoro::Task<void> connectToDevice(QString name);
    // Why the last connectToDevice could not make the link; empty when it did.
    Q_INVOKABLE QString connectFailureReason() const { return m_connectFailureReason; }
    QCoro::Task<void> refreshDevices();
    // The user's Refresh: as refreshDevices(), and after Bluetooth could not
    // be used (turned off, say) it tries again and restarts the periodic refresh.
    QCoro::Task<void> refreshDevicesOnRequest();
    BluetoothIssue bluetoothIssue() const;
    QCoro::Task<void> loadVantorOneInfo();
    QCoro::Task<void> loadVantorConnectInfo();
    QCoro::Task<void> refreshVantorOneDeviceInfo();
    QCoro::Task<void> loadVantorOneSettings();
    QCoro::Task<void> loadVantorConnectSettings();
    Q_INVOKABLE void clearDisconnectAlert();

    // Saves and resets: each completes with true when every write succeeded;
    // false, without sending anything, when no device is linked; the first
    // failed write of a chain ends it with false. Transport and device errors
    // pass through. Whatever the outcome, the model then holds what the
    // device holds: after a failure the settings the device last confirmed,
    // or the settings read from it again (see _write).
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
    // A change of a Connect output's actions, already in the model (an
    // action editor's save, a copy between hosts), written part by part in
    // the order given; the first part that fails ends it, and the model then
    // holds what the hub took.
    enum class OutputPart {
        mappings, // the output's mappings and switch keys
        advanced, // the hub-wide mouse speed and scrolling, the output's durations
        outputDevice, // the output's scrolling direction and dead zones
        deadzones, // the same for the three Bluetooth outputs, with "bt1"'s dead zones shared
    };
    QCoro::Task<bool> saveVantorConnectOutputParts(QString deviceKey, QList<OutputPart> parts);
    // Writes the output's mappings without the action and then removes it
    // from the model; until the hub took them the model keeps it, and when
    // the hub does not take them it stays.
    QCoro::Task<bool> deleteVantorConnectAction(QString deviceKey, QString actionName);
    QCoro::Task<bool> resetVantorConnectTracer(int tracerIndex);
    QCoro::Task<bool> resetVantorConnectDeviceSettings();

    // Writes run one at a time, in the order they were started. An
    // operation that backs up, changes the model or records a trial before
    // it writes runs in a turn of its own: `operation` starts once every
    // earlier write has ended, and the writes it starts are part of its turn.
    // False, without running it, when the link went while it waited.
    QCoro::Task<bool> runInWriteTurn(bool connect, std::function<QCoro::Task<bool>()> operation);
    bool isWriting() const { return m_writeQueue.isBusy(); }
    DeviceWriteQueue &writeQueue() { return m_writeQueue; }

    // How the last write to a device (a save, reset or profile) ended: the
    // groups written and not written, or why it did not start.
    const DeviceWriteResult &lastWriteResult() const { return m_lastWrite; }
    // Whether the last write did not start because its backup could not be
    // saved: backupFailed has told the user, and no other message is due.
    Q_INVOKABLE bool lastWriteNotBackedUp() const { return m_lastWrite.notBackedUp; }
    // Puts the settings the device last confirmed back into both models
    // (what an editing screen does after a save that failed).
    void revertToConfirmed();
    // The settings of each device kind as last read from or confirmed by the device.
    const VantorOneModel &confirmedOneSettings() const { return *m_oneConfirmed; }
    const VantorConnectModel &confirmedConnectSettings() const { return *m_connectConfirmed; }

    // Where the resets save the device's settings first (tests use a folder of their own).
    BackupStore &backupStore() { return m_backupStore; }
    void setBackupStore(BackupStore store) { m_backupStore = std::move(store); }
    // Why the last reset did not start: its backup could not be written.
    QString lastBackupError() const { return m_lastBackupError; }

    // Settings profiles of the linked device, of the kind asked for (a
    // Connect when `connect`). Writes its profile to `path` atomically; throws
    // a VantorError saying why when it cannot.
    void exportSettingsProfile(bool connect, const QString &path);
    // Reads a profile file (a backup is one) and compares it with the
    // device's model; throws a ProfileError naming the field at fault.
    std::shared_ptr<ProfileChanges> readProfileChanges(bool connect, const QString &path);
    // The same for a settings profile in hand (one the change history made).
    std::shared_ptr<ProfileChanges> profileChangesTo(bool connect, const Json &profile);
    // The linked device's change history, oldest first; empty when no such
    // device is linked. A damaged part is set aside (and said in `problem`).
    HistoryRead readChangeHistory(bool connect) const;
    // The settings profile of what the linked device holds, as last confirmed.
    Json confirmedProfile(bool connect) const;
    // The linked device's backups, newest first; none when no such device is linked.
    QList<BackupEntry> deviceBackups(bool connect) const;
    // The same, listed on a worker thread: each backup is a file to read.
    QFuture<QList<BackupEntry>> listDeviceBackups(bool connect) const;
    // Saves a backup (with `reason`; none for an empty reason, when the
    // caller has one already) and writes the profile's changed groups
    // in order, compared again with the model as it is now. `progress` gets
    // the groups written so far, their total and the group written next. On
    // success the model holds the profile's settings; after a failed write
    // it is read again from the device.
    using ProfileProgress = std::function<void(int written, int total, const QString &nextGroup)>;
    QCoro::Task<ProfileApplyResult> applyProfileChanges(std::shared_ptr<ProfileChanges> changes, QString reason,
                                                        ProfileProgress progress = {});
    // Saves the linked device's settings before its firmware is updated;
    // false (and backupFailed) when the backup cannot be written, and then
    // the update must not start. True without a device of that kind linked:
    // there is nothing to save, and the update refuses on its own.
    bool backUpBeforeFirmwareUpdate(bool connect);
    // The same before a reset of part of the settings (a group, an output);
    // the reason is what the backups list shows. True without a device linked.
    bool backUpBeforeReset(bool connect, const QString &reason);

Q_SIGNALS:
    // The link, the listed devices or the disconnect alert changed. The
    // transport's once-a-second refresh raises it only when one of them did.
    void linkChanged();
    // Either model's device information (name, battery, serial number,
    // firmware version, pairing states) changed.
    void deviceInfoChanged();
    void oneSettingsChanged();
    void connectSettingsChanged();
    // Either firmware manager's state changed.
    void firmwareChanged();
    // A reset, a firmware update or a profile write was not started because
    // the settings could not be backed up.
    void backupFailed(const QString &message);
    // A change to be tried was not started: another trial holds the device
    // (another program's, or one never kept or reverted).
    void trialRefused(const QString &message);
    void writingChanged();

private:
    // What the link notifications show; compared to tell a real change from a refresh.
    struct LinkSnapshot {
        bool connected = false;
        QList<BleDevice> devices;
        std::optional<BleDevice> connectedDevice;
        BluetoothIssue bluetoothIssue = NoIssue;
        bool operator==(const LinkSnapshot &) const = default;
    };
    LinkSnapshot _linkSnapshot() const;
    void _onBleChanged();
    // Saves the model of the device kind as a backup; false (and
    // backupFailed) when it cannot be written.
    bool _backUpSettings(bool connect, const QString &reason);
    // Whether a device of that kind is linked.
    bool _isLinked(bool connect) const;

    bool _validTracer(int tracerIndex) const;

    // Every write to a device goes through here. The model of that kind
    // holds the values to write; the steps write their groups in order and
    // the first that fails ends the write. Each group the device takes
    // becomes confirmed, field by field (and nothing a group did not carry).
    // On a refusal, a time-out or a lost link the confirmed values go back
    // into the model and, when the device's state is not known (a reply was
    // lost, or a group without field-wise confirmation was written), every
    // group is read again. Transport and device errors end up in
    // m_lastWriteError.
    using WrittenGroup = std::function<void(const QString &group)>;
    QCoro::Task<DeviceWriteResult> _write(bool connect, std::vector<DeviceWriteStep> steps, WrittenGroup onWritten = {});
    QCoro::Task<bool> _writeOk(bool connect, std::vector<DeviceWriteStep> steps);
    // A write that did not start: nothing was sent and the operation did not
    // change the model. Returns false for the operation.
    bool _notStarted(bool connect, const QString &why);
    // The same when the backup before the write could not be saved.
    bool _notBackedUp(bool connect);
    // The model's settings become the confirmed ones.
    void _confirm(bool connect);
    // The confirmed settings go back into the model.
    void _revert(bool connect);
    // The change history: what the device holds when a write begins, and
    // what it holds differently once the write is over.
    void _beginHistory(bool connect);
    void _recordHistory(bool connect, const QStringList &groups);
    // A write left unknown is recorded after the next full read of the device.
    void _postponeHistory(bool connect, const QStringList &groups);
    void _recordRead(bool connect);

    DeviceWriteQueue m_writeQueue;
    DefaultVantorRepository m_defaultRepository;
    BluetoothManager *m_bluetoothManager;
    VantorOneModel *m_oneModel;
    VantorConnectModel *m_connectModel;
    BleVantorRepository m_bleRepository;
    BleRequestSender *m_requestSender;
    CleanFirmwareUpdateManager *m_firmwareUpdateManager;
    VConnectFirmwareUpdateManager *m_vconnectFirmwareUpdateManager;
    SettingsTrial *m_settingsTrial;

    bool m_showDisconnectAlert = false;
    std::optional<QString> m_disconnectedDeviceName;
    bool m_wasConnected = false;
    LinkSnapshot m_lastLink;
    BackupStore m_backupStore;
    QString m_lastBackupError;
    QString m_connectFailureReason;
    std::unique_ptr<VantorOneModel> m_oneConfirmed;
    std::unique_ptr<VantorConnectModel> m_connectConfirmed;
    DeviceWriteResult m_lastWrite;
    // The transport or device error that ended the last write, for _writeOk.
    std::exception_ptr m_lastWriteError;
    DeviceHistoryRecorder m_historyRecorder;
};

} // namespace vantor
