/*
 * Holds the application's device state. It builds the Bluetooth manager, repositories, device
 * models, firmware managers and settings trial, and forwards their change signals. connectToDevice
 * finds a bonded device by name and connects. It then loads info and settings for the kind the
 * name implies, and finally reverts a settings trial left pending. repository() picks the BLE
 * repository or a default one from the current connection state. _onBleChanged turns a lost
 * connection into a disconnect alert, and emits linkChanged only when the link snapshot differs
 * from the last one emitted.
 */
#include "app_state.h"

#include <QCoreApplication>
#include <QPointer>

#include "app_logging.h"
#include "bluetooth_constants.h"
#include "diagnostic_record.h"
#include "errors.h"
#include "home_devices.h"
#include "vantor_connect_reader.h"
#include "vantor_one_reader.h"

namespace vantor {

// Uses the Vantor transport config, firmware service settings from the environment and default
// update timings.
AppState::AppState(BleCentral *central, QObject *parent)
    : AppState(central, vantorTransportConfig(), FirmwareServiceSettings::fromEnvironment(), {}, parent)
{
}

// m_bleRepository and m_requestSender hold pointers to other members, and the firmware managers
// get the repository's address. The two confirmed models have no QObject parent and are owned
// through unique_ptr.
AppState::AppState(BleCentral *central, BleTransportConfig config, FirmwareServiceSettings firmwareSettings,
                   FirmwareUpdateTimings firmwareTimings, QObject *parent)
    : QObject(parent),
      m_bluetoothManager(new BluetoothManager(central, std::move(config), this)),
      m_oneModel(new VantorOneModel(this)),
      m_connectModel(new VantorConnectModel(this)),
      m_bleRepository(m_bluetoothManager),
      m_requestSender(&m_bleRepository),
      m_firmwareUpdateManager(
              new CleanFirmwareUpdateManager(m_bluetoothManager, &m_bleRepository, firmwareSettings, firmwareTimings, this)),
      m_vconnectFirmwareUpdateManager(
              new VConnectFirmwareUpdateManager(m_bluetoothManager, &m_bleRepository, firmwareSettings, firmwareTimings, this)),
      m_settingsTrial(new SettingsTrial(this)),
      m_oneConfirmed(std::make_unique<VantorOneModel>()),
      m_connectConfirmed(std::make_unique<VantorConnectModel>())
{
    connect(m_oneModel, &VantorOneModel::changed, this, &AppState::oneSettingsChanged);
    connect(m_connectModel, &VantorConnectModel::changed, this, &AppState::connectSettingsChanged);
    connect(m_oneModel, &VantorOneModel::infoChanged, this, &AppState::deviceInfoChanged);
    connect(m_connectModel, &VantorConnectModel::infoChanged, this, &AppState::deviceInfoChanged);
    connect(m_firmwareUpdateManager, &FirmwareUpdateManager::changed, this, &AppState::firmwareChanged);
    connect(m_vconnectFirmwareUpdateManager, &FirmwareUpdateManager::changed, this, &AppState::firmwareChanged);
    connect(m_bluetoothManager, &BluetoothManager::changed, this, &AppState::_onBleChanged);
    connect(&m_writeQueue, &DeviceWriteQueue::busyChanged, this, &AppState::writingChanged);
    // Seeds the snapshot so that the first _onBleChanged emits only on a real difference.
    m_lastLink = _linkSnapshot();
}

AppState::~AppState()
{
    // The firmware managers use the repository member: they go first.
    delete m_firmwareUpdateManager;
    delete m_vconnectFirmwareUpdateManager;
}

// Chosen on each call: a coroutine that awaits keeps the repository it got before suspending, even
// if the connection drops meanwhile.
VantorRepository &AppState::repository()
{
    if (m_bluetoothManager->isConnected())
        return m_bleRepository;
    return m_defaultRepository;
}

QVariantList AppState::homeDevices() const
{
    QVariantList list;
    // Keeps the order given by homeDeviceOrder. Each entry is a map with name, title and
    // isConnect.
    for (const HomeDevice &device : homeDeviceOrder(m_bluetoothManager->bondedVantorDevices())) {
        list.append(QVariantMap{{QStringLiteral("name"), device.name},
                                {QStringLiteral("title"), device.title},
                                {QStringLiteral("isConnect"), device.isConnect}});
    }
    return list;
}

QString AppState::connectedDeviceName() const
{
    if (!m_bluetoothManager->isConnected())
        return {};
    const auto &device = m_bluetoothManager->connectedDevice();
    return device ? device->name : QString();
}

bool AppState::disconnectedDeviceIsConnect() const
{
    // The kind is judged from the name text alone.
    return isConnectName(disconnectedDeviceNameText());
}

QCoro::Task<void> AppState::connectToDevice(QString name)
{
    // An earlier attempt's reason is no reason of this one, whatever ends it.
    m_connectFailureReason.clear();
    // The first bonded device whose name matches exactly is used.
    std::optional<BleDevice> found;
    for (const BleDevice &device : m_bluetoothManager->bondedVantorDevices()) {
        if (device.name == name) {
            found = device;
            break;
        }
    }
    if (!found)
        throw StateError(QStringLiteral("Device \"%1\" not found").arg(name));

    // The object may be destroyed while suspended, so each await is followed by a check of self
    // before any member is touched.
    QPointer<AppState> self(this);
    co_await m_bluetoothManager->connectToDevice(*found);
    if (!self)
        co_return;
    if (!isConnected()) {
        // Falls back to a generic reason when the manager reports no error.
        m_connectFailureReason = m_bluetoothManager->connectError().value_or(QCoreApplication::translate("AppState", "No link was made"));
        qCDebug(lcApp).noquote() << "Could not connect to" << DiagnosticRecord::privateName(name) << "-"
                                 << m_connectFailureReason;
        co_return;
    }
    // The battery level arrives on its own; nothing waits for it.
    m_bluetoothManager->readBattery();
    qCDebug(lcApp).noquote() << "Connected:" << isConnected() << "to" << DiagnosticRecord::privateName(name);

    // The device kind follows the name here, not the PnP ID.
    if (isConnectName(name)) {
        co_await loadVantorConnectInfo();
        if (!self)
            co_return;
        co_await loadVantorConnectSettings();
    } else {
        co_await loadVantorOneInfo();
        if (!self)
            co_return;
        // Exceptions from these loads propagate, and then the pending trial is not reverted.
        co_await loadVantorOneSettings();
    }
    // A trial that was not kept before the link was lost or the app closed.
    if (self)
        co_await m_settingsTrial->revertPending();
}

QCoro::Task<void> AppState::refreshDevices()
{
    co_await m_bluetoothManager->refreshDevices();
}

QCoro::Task<void> AppState::refreshDevicesOnRequest()
{
    co_await m_bluetoothManager->transport().resumeRefresh();
}

QCoro::Task<void> AppState::loadVantorOneInfo()
{
    QPointer<AppState> self(this);
    // Device info is applied only if the object still exists when the fetch returns.
    const DeviceInfo info = co_await repository().fetchVantorOneInfo();
    if (self)
        m_oneModel->applyDeviceInfo(info);
}

QCoro::Task<void> AppState::loadVantorConnectInfo()
{
    QPointer<AppState> self(this);
    const DeviceInfo info = co_await repository().fetchVantorConnectInfo();
    if (self)
        m_connectModel->applyDeviceInfo(info);
}

QCoro::Task<void> AppState::refreshVantorOneDeviceInfo()
{
    // Does nothing when no device is connected.
    if (isConnected())
        co_await loadVantorOneInfo();
}

QCoro::Task<void> AppState::loadVantorOneSettings()
{
    if (!isConnected())
        co_return;
    // Groups read before a failure stay in the model; either way what was
    // read is what the device confirmed.
    QPointer<AppState> self(this);
    // The _confirm argument is false for the One and true for the Connect, as the matching Connect
    // loader shows.
    VantorOneReader reader(m_requestSender);
    try {
        co_await reader.readAll(m_oneModel);
    } catch (...) {
        if (self)
            _confirm(false);
        // The confirmation still happens after a partial read, but _recordRead runs only after a
        // full one.
        throw;
    }
    if (self) {
        _confirm(false);
        _recordRead(false);
    }
}

QCoro::Task<void> AppState::loadVantorConnectSettings()
{
    if (!isConnected())
        co_return;
    // Groups read before a failure stay in the model; it has notified for
    // each. Either way what was read is what the device confirmed.
    QPointer<AppState> self(this);
    VantorConnectReader reader(m_requestSender);
    try {
        co_await reader.readAll(m_connectModel);
    } catch (...) {
        if (self)
            _confirm(true);
        throw;
    }
    if (self) {
        _confirm(true);
        _recordRead(true);
    }
}

void AppState::clearDisconnectAlert()
{
    // Always emits linkChanged, even when no alert was showing, and leaves m_lastLink unchanged.
    m_showDisconnectAlert = false;
    m_disconnectedDeviceName.reset();
    Q_EMIT linkChanged();
}

AppState::LinkSnapshot AppState::_linkSnapshot() const
{
    // Holds connection state, bonded devices, the connected device and the Bluetooth issue;
    // _onBleChanged compares snapshots.
    return {m_bluetoothManager->isConnected(), m_bluetoothManager->bondedVantorDevices(),
            m_bluetoothManager->connectedDevice(), bluetoothIssue()};
}

AppState::BluetoothIssue AppState::bluetoothIssue() const
{
    switch (m_bluetoothManager->transport().bluetoothProblem()) {
    case BluetoothProblem::none:
        return NoIssue;
    case BluetoothProblem::accessDenied:
        return AccessDenied;
    case BluetoothProblem::serviceUnavailable:
        return ServiceUnavailable;
    case BluetoothProblem::noAdapter:
        return NoAdapter;
    case BluetoothProblem::poweredOff:
        return PoweredOff;
    case BluetoothProblem::other:
        break;
    }
    // BluetoothProblem::other and any value not listed end here.
    return OtherIssue;
}

void AppState::_onBleChanged()
{
    const bool connected = m_bluetoothManager->isConnected();
    bool alertRaised = false;
    // The alert is raised only on a change from connected to disconnected. It closes firmware
    // alerts and refuses writes still queued.
    if (m_wasConnected && !connected) {
        alertRaised = true;
        m_disconnectedDeviceName = m_bluetoothManager->disconnectedDeviceName();
        m_showDisconnectAlert = true;
        m_firmwareUpdateManager->dismissAlert();
        m_vconnectFirmwareUpdateManager->dismissAlert();
        m_writeQueue.refuseWaiting(tr("The link to the device was lost before this change was written."));
        qCDebug(lcApp).noquote() << "Link lost:"
                                 << DiagnosticRecord::privateName(m_disconnectedDeviceName.value_or(QStringLiteral("(unnamed)")));
    }
    m_wasConnected = connected;
    // A refresh that found what the last one did changes nothing on screen.
    LinkSnapshot link = _linkSnapshot();
    // A raised alert emits even if the snapshot compares equal. Otherwise a refresh that found the
    // same devices emits nothing.
    if (alertRaised || !(link == m_lastLink)) {
        m_lastLink = std::move(link);
        Q_EMIT linkChanged();
    }
}

} // namespace vantor
