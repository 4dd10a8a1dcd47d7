/*
 * Wraps one BLE central in the objects that commands need, and finds devices on it. connectByName
 * calls listDevices, so every connection starts with a fresh refresh of the bonded Vantor devices.
 */
#include "cli_context.h"

#include <cstdio>

#include "errors.h"

namespace vantor::cli {

// m_repository is built from m_bluetooth, so this relies on m_bluetooth being declared before
// m_repository in the class.
CliContext::CliContext(BleCentral *central, QString backupFolder)
    : m_central(central), m_bluetooth(new BluetoothManager(central, central)), m_repository(m_bluetooth),
      m_backups(std::move(backupFolder)), m_out(stdout), m_err(stderr)
{
}

QCoro::Task<QList<BleDevice>> CliContext::listDevices()
{
    // Asked first so that an unavailable Bluetooth stack is reported with its reason.
    co_await m_central->requestPermissions();
    co_await m_bluetooth->refreshDevices();
    if (m_bluetooth->transport().refreshStopped())
        throw StateError(QStringLiteral("Bluetooth is not available"));
    co_return m_bluetooth->bondedVantorDevices();
}

QCoro::Task<BleDevice> CliContext::connectByName(QString name)
{
    const QList<BleDevice> devices = co_await listDevices();
    // The comparison is exact and checks either the name or the device id; the first listed match
    // wins.
    const auto it = std::find_if(devices.cbegin(), devices.cend(),
                                 [&name](const BleDevice &d) { return d.name == name || d.deviceId == name; });
    if (it == devices.cend())
        throw StateError(QStringLiteral("Device not found: %1").arg(name));
    const BleDevice device = *it;
    co_await m_bluetooth->connectToDevice(device);
    // The connect await can end without a link, so the state is checked after it returns.
    if (!m_bluetooth->isConnected())
        throw StateError(QStringLiteral("Could not connect to %1").arg(device.name));
    co_return device;
}

} // namespace vantor::cli
