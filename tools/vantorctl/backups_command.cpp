#include "backup_store.h"
#include "cli_context.h"
#include "commands.h"
#include "device_settings.h"

namespace vantor::cli {

// Lists the backups of the named device, newest first: time, reason, file.
QCoro::Task<int> backupsCommand(CliContext &context, QStringList arguments)
{
    if (arguments.size() != 1)
        throw UsageError(QStringLiteral("backups takes one device name"));
    const BleDevice device = co_await context.connectByName(arguments.first());
    const ProfileKind kind = deviceKindOfName(device.name);
    // Two awaits in one conditional expression are miscompiled by g++ 12: kept apart.
    DeviceInfo info;
    if (kind == ProfileKind::connect)
        info = co_await context.repository().fetchVantorConnectInfo();
    else
        info = co_await context.repository().fetchVantorOneInfo();
    const BackupStore &store = context.backupStore();
    const QList<BackupEntry> entries = store.list(profileKindName(kind), info.serialNumber);
    if (entries.isEmpty()) {
        context.out() << "No backups of " << device.name << " in " << store.deviceFolder(profileKindName(kind), info.serialNumber)
                      << '\n';
        co_return 0;
    }
    for (const BackupEntry &entry : entries)
        context.out() << entry.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss 'UTC'")) << '\t'
                      << (entry.reason.isEmpty() ? QStringLiteral("-") : entry.reason) << '\t' << entry.filePath << '\n';
    co_return 0;
}

// Reads the device's settings and saves them as a backup; throws a
// BackupError (nothing is to be written then) when the backup cannot be saved.
QCoro::Task<QString> backUpDeviceSettings(CliContext &context, QString deviceName, QString reason)
{
    const DeviceSettings settings = co_await readDeviceSettings(context, deviceName);
    const QString file = context.backupStore().save(settings.profile(), reason);
    context.err() << "Backed up the device's settings to " << file << '\n';
    context.err().flush();
    co_return file;
}

} // namespace vantor::cli
