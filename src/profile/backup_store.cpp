/*
 * Writes and lists per-device profile backups as JSON files named by their UTC time. save derives
 * the device folder from the profile's kind and serial number, picks a free file name and adds the
 * backup member. It then writes the file atomically and prunes the folder. list reads the names
 * back newest first, with each file's reason. Name order equals time order because the format is
 * fixed-width and starts with the year.
 */
#include "backup_store.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "profile_logging.h"

namespace vantor {

namespace {

// The app's name, whose data folder holds the backups of both programs.
const QString appName = QStringLiteral("Vantor");
// Hyphens stand where ISO times have colons, keeping the text usable as a file name; zero-padded
// fixed widths make string order equal time order.
const QString timeFormat = QStringLiteral("yyyy-MM-dd'T'HH-mm-ss.zzz'Z'");
const QString fileSuffix = QStringLiteral(".json");

QString fileNameFor(const QDateTime &time)
{
    return time.toUTC().toString(timeFormat) + fileSuffix;
}

} // namespace

BackupStore::BackupStore(QString folder, int keepPerDevice, Clock clock)
    : m_folder(std::move(folder)), m_keepPerDevice(keepPerDevice), m_clock(std::move(clock))
{
}

QString BackupStore::defaultFolder()
{
    // AppDataLocation is built from the application name, so any other program borrows the app's
    // name for one lookup and then restores its own.
    const QString own = QCoreApplication::applicationName();
    if (own == appName)
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/backups");
    QCoreApplication::setApplicationName(appName);
    const QString location = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QCoreApplication::setApplicationName(own);
    return location + QStringLiteral("/backups");
}

QString BackupStore::deviceFolder(const QString &kind, qint64 serialNumber) const
{
    // The kind is lower-cased, so kind "One" with serial 42 gives <folder>/one-42.
    return QStringLiteral("%1/%2-%3").arg(m_folder, kind.toLower()).arg(serialNumber);
}

QString BackupStore::save(const Json &profile, const QString &reason)
{
    const auto kind = profile.find("kind");
    const auto device = profile.find("device");
    // Requires kind to be a string and device.serialNumber an integer; without them no folder can
    // be named.
    if (kind == profile.end() || !kind->is_string() || device == profile.end() || !device->is_object()
        || !device->contains("serialNumber") || !(*device)["serialNumber"].is_number_integer())
        throw BackupError(
                QCoreApplication::translate("Backups", "Cannot back up the settings: the profile names no device"));
    const QString folder = deviceFolder(QString::fromStdString(kind->get<std::string>()),
                                        (*device)["serialNumber"].get<qint64>());
    if (!QDir().mkpath(folder))
        throw BackupError(QCoreApplication::translate("Backups", "Cannot create the backup folder %1").arg(folder));

    // Two backups in the same millisecond get successive times.
    QDateTime time = m_clock().toUTC();
    while (QFile::exists(folder + QLatin1Char('/') + fileNameFor(time)))
        time = time.addMSecs(1);
    const QString path = folder + QLatin1Char('/') + fileNameFor(time);

    Json document = profile;
    // createdAt matches the file name's time, including any millisecond steps taken above.
    document["backup"] = Json{{"createdAt", time.toString(Qt::ISODateWithMs).toStdString()},
                              {"reason", reason.toStdString()}};
    // Replace mode swaps invalid UTF-8 for the replacement character instead of throwing.
    const std::string text = document.dump(2, ' ', false, Json::error_handler_t::replace) + '\n';

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw BackupError(QCoreApplication::translate("Backups", "Cannot write the backup %1: %2").arg(path, file.errorString()));
    file.write(text.data(), qint64(text.size()));
    if (!file.commit())
        throw BackupError(QCoreApplication::translate("Backups", "Cannot write the backup %1: %2").arg(path, file.errorString()));
    qCDebug(lcProfile).noquote() << "backup written:" << path << reason;
    _prune(folder, path);
    return path;
}

QList<BackupEntry> BackupStore::list(const QString &kind, qint64 serialNumber) const
{
    QList<BackupEntry> entries;
    const QDir dir(deviceFolder(kind, serialNumber));
    // Reversed name order gives newest first, since names are fixed-width UTC times.
    const QStringList names = dir.entryList({QStringLiteral("*") + fileSuffix}, QDir::Files, QDir::Name | QDir::Reversed);
    for (const QString &name : names) {
        BackupEntry entry;
        entry.filePath = dir.filePath(name);
        // A file whose name does not fit the format gets an invalid time but is still listed.
        entry.time = QDateTime::fromString(name.chopped(fileSuffix.size()), timeFormat);
        entry.time.setTimeSpec(Qt::UTC);
        QFile file(entry.filePath);
        if (file.open(QIODevice::ReadOnly)) {
            // At most 4 MiB is read; a longer or unparsable file keeps an empty reason.
            const QByteArray text = file.read(4 * 1024 * 1024);
            const Json json = Json::parse(text.constBegin(), text.constEnd(), nullptr, false);
            if (json.is_object() && json.contains("backup") && json["backup"].is_object()
                && json["backup"].contains("reason") && json["backup"]["reason"].is_string())
                entry.reason = QString::fromStdString(json["backup"]["reason"].get<std::string>());
        }
        entries << entry;
    }
    return entries;
}

void BackupStore::_prune(const QString &deviceFolder, const QString &justWritten) const
{
    const QDir dir(deviceFolder);
    QStringList names = dir.entryList({QStringLiteral("*") + fileSuffix}, QDir::Files, QDir::Name | QDir::Reversed);
    // The backup just written is kept whatever its name says: with the clock
    // set back it sorts as the oldest, yet it is the one the caller relies on.
    names.removeAll(QFileInfo(justWritten).fileName());
    // Names are newest first, and the new file has been taken out of the list, so indexes from
    // keep-1 on are deleted. With keep 20, the new file plus 19 others stay; a keep of 0 or 1
    // leaves only the new file.
    for (qsizetype i = std::max(0, m_keepPerDevice - 1); i < names.size(); ++i) {
        if (!QFile::remove(dir.filePath(names[i])))
            qCWarning(lcProfile).noquote() << "cannot remove the old backup" << dir.filePath(names[i]);
    }
}

} // namespace vantor
