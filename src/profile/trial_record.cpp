/*
 * Keeps one pending trial per device as a "vantor-trial" JSON file in that device's backup folder.
 * toJson and fromJson convert a TrialRecord, and parse bounds size and nesting before parsing.
 * TrialRecordStore saves atomically through QSaveFile. On read, a file that does not parse is
 * moved aside so it is not met again. removeOwn deletes only a record written under the given
 * owner token.
 */
#include "trial_record.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "profile_logging.h"

namespace vantor {

namespace {

const char *const recordFormat = "vantor-trial";
// Not ".json": the backups list of the device folder takes only those.
const QString fileName = QStringLiteral("pending.trial");

std::string text(const QString &value)
{
    return value.toStdString();
}

// A missing or non-string member gives an empty string, so optional members of a record read as
// empty instead of failing.
QString stringAt(const Json &json, const char *key)
{
    const auto it = json.find(key);
    return it != json.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

} // namespace

Json TrialRecord::toJson() const
{
    Json fields = Json::array();
    for (const QString &field : changedFields)
        fields.push_back(text(field));
    // The deadline is written in UTC with milliseconds. A tried value that is not an object is
    // stored as {} so a read always finds an object.
    return Json{{"format", recordFormat},
                {"version", 1},
                {"device", Json{{"kind", text(kind)}, {"serialNumber", serialNumber}, {"name", text(deviceName)}}},
                {"deadline", text(deadline.toUTC().toString(Qt::ISODateWithMs))},
                {"change", text(change)},
                {"changedFields", fields},
                {"tried", tried.is_object() ? tried : Json::object()},
                {"owner", text(owner)},
                {"before", before}};
}

std::optional<TrialRecord> TrialRecord::fromJson(const Json &json)
{
    // Only format, an object device with an integer serialNumber, an object before, and a
    // non-empty kind are required. Every other member falls back to its default.
    if (!json.is_object() || stringAt(json, "format") != QLatin1String(recordFormat))
        return std::nullopt;
    const auto device = json.find("device");
    const auto before = json.find("before");
    if (device == json.end() || !device->is_object() || before == json.end() || !before->is_object())
        return std::nullopt;
    const auto serial = device->find("serialNumber");
    if (serial == device->end() || !serial->is_number_integer())
        return std::nullopt;
    TrialRecord record;
    record.kind = stringAt(*device, "kind");
    record.serialNumber = serial->get<qint64>();
    record.deviceName = stringAt(*device, "name");
    // A missing or malformed deadline gives an invalid QDateTime rather than refusing the record.
    record.deadline = QDateTime::fromString(stringAt(json, "deadline"), Qt::ISODateWithMs);
    record.change = stringAt(json, "change");
    if (const auto fields = json.find("changedFields"); fields != json.end() && fields->is_array()) {
        for (const Json &field : *fields) {
            // List entries that are not strings are skipped one by one.
            if (field.is_string())
                record.changedFields << QString::fromStdString(field.get<std::string>());
        }
    }
    record.before = *before;
    if (const auto tried = json.find("tried"); tried != json.end() && tried->is_object())
        record.tried = *tried;
    record.owner = stringAt(json, "owner");
    if (record.kind.isEmpty())
        return std::nullopt;
    return record;
}

std::optional<TrialRecord> TrialRecord::parse(const QByteArray &text)
{
    // The parser and the values it builds recurse once per level: a record
    // nested far deeper than any profile is refused before it is parsed.
    if (text.size() > maxTrialRecordSize || jsonNestingDepth(text) > maxTrialRecordDepth)
        return std::nullopt;
    const Json json = Json::parse(text.constBegin(), text.constEnd(), nullptr, false);
    if (json.is_discarded())
        return std::nullopt;
    return fromJson(json);
}

QString TrialRecordStore::filePath(const QString &kind, qint64 serialNumber) const
{
    return m_store.deviceFolder(kind, serialNumber) + QLatin1Char('/') + fileName;
}

void TrialRecordStore::save(const TrialRecord &record) const
{
    const QString folder = m_store.deviceFolder(record.kind, record.serialNumber);
    if (!QDir().mkpath(folder))
        throw BackupError(QCoreApplication::translate("Backups", "Cannot create the backup folder %1").arg(folder));
    // Arguments: two-space indent, non-ASCII kept as is, and invalid UTF-8 in texts replaced
    // rather than throwing during the dump.
    const std::string body = record.toJson().dump(2, ' ', false, Json::error_handler_t::replace) + '\n';
    const QString path = filePath(record.kind, record.serialNumber);
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and commit() replaces the old record only when all
    // bytes were written. A failed save therefore leaves any earlier record intact.
    if (!file.open(QIODevice::WriteOnly) || file.write(body.data(), qint64(body.size())) != qint64(body.size())
        || !file.commit())
        throw BackupError(QCoreApplication::translate("Backups", "Cannot write the backup %1: %2").arg(path, file.errorString()));
    qCDebug(lcProfile).noquote() << "trial recorded:" << path << record.change;
}

QString TrialRecordStore::lockPath(const QString &kind, qint64 serialNumber) const
{
    return filePath(kind, serialNumber) + QStringLiteral(".lock");
}

TrialRecordLoad TrialRecordStore::read(const QString &kind, qint64 serialNumber) const
{
    TrialRecordLoad load;
    QFile file(filePath(kind, serialNumber));
    // A missing or unopenable file gives an empty load: no record and no set-aside path.
    if (!file.open(QIODevice::ReadOnly))
        return load;
    // One byte more than a record may have, so that an oversized file is refused as such.
    const QByteArray body = file.read(maxTrialRecordSize + 1);
    file.close();
    load.record = TrialRecord::parse(body);
    if (load.record)
        return load;
    // Moved out of the way: a record that cannot be read would otherwise
    // stand in the way of every trial of the device, at every connection.
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss.zzz"));
    const QString aside = file.fileName() + QStringLiteral(".unreadable-") + stamp;
    if (QFile::rename(file.fileName(), aside)) {
        load.setAsideAs = aside;
    } else {
        // When the rename fails, the record is deleted instead, and setAsideAs holds its own path
        // so callers still learn it was dropped.
        QFile::remove(file.fileName());
        load.setAsideAs = file.fileName();
    }
    qCWarning(lcProfile).noquote() << "unreadable trial record set aside:" << file.fileName() << "->" << load.setAsideAs;
    return load;
}

bool TrialRecordStore::removeOwn(const QString &kind, qint64 serialNumber, const QString &owner) const
{
    QFile file(filePath(kind, serialNumber));
    // No file means nothing is left, which counts as success.
    if (!file.exists())
        return true;
    // An unreadable record is set aside by load() and comes back empty. The owner check then
    // cannot apply, and remove() finds nothing left to delete.
    const auto record = load(kind, serialNumber);
    if (record && record->owner != owner) {
        qCDebug(lcProfile).noquote() << "trial record of another program left alone:" << file.fileName();
        return false;
    }
    remove(kind, serialNumber);
    return true;
}

void TrialRecordStore::remove(const QString &kind, qint64 serialNumber) const
{
    const QString path = filePath(kind, serialNumber);
    // Checking existence first keeps a missing record from being logged as a failed removal.
    if (QFile::exists(path) && !QFile::remove(path))
        qCWarning(lcProfile).noquote() << "cannot remove the trial record" << path;
}

} // namespace vantor
