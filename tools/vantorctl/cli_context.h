#pragma once

#include <memory>
#include <optional>

#include <QStringList>
#include <QTextStream>

#include <qcoro/qcorotask.h>

#include "backup_store.h"
#include "ble_vantor_repository.h"
#include "bluetooth_manager.h"

namespace vantor::cli {

// Thrown by commands for bad usage (exit status 2).
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// What every command works with: the Bluetooth stack (real or simulated), the
// device link over it, where backups go, and the output streams.
class CliContext {
public:
    explicit CliContext(BleCentral *central, QString backupFolder = BackupStore::defaultFolder());

    BleCentral &central() { return *m_central; }
    BluetoothManager &bluetooth() { return *m_bluetooth; }
    BleVantorRepository &repository() { return m_repository; }
    BackupStore &backupStore() { return m_backups; }
    QTextStream &out() { return m_out; }
    QTextStream &err() { return m_err; }

    // Lists the system's devices once.
    QCoro::Task<QList<BleDevice>> listDevices();
    // Finds a listed device by name (or id) and connects to it; throws a
    // VantorError with a clear text when it is not listed or the link fails.
    QCoro::Task<BleDevice> connectByName(QString name);

private:
    BleCentral *m_central;
    BluetoothManager *m_bluetooth;
    BleVantorRepository m_repository;
    BackupStore m_backups;
    QTextStream m_out;
    QTextStream m_err;
};

} // namespace vantor::cli
