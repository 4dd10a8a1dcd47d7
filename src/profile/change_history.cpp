/*
 * Keeps a device's change history as a JSON Lines file in its backup folder, one entry per line
 * with a rising id, a UTC time, a source and the changed fields. Reads and appends run under a
 * lock file in that folder. Reading stops at the first line that is torn, unreadable, oversized or
 * out of id order, renames the file aside and rewrites the good prefix. record appends one line
 * with a single write and fsync, and now and then rewrites the file to prune old entries. Helpers
 * turn entries into report lines and collect device names.
 */
#include "change_history.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSaveFile>

#include "profile_document.h"
#include "profile_logging.h"

namespace vantor {

namespace {

const QString historyFileName = QStringLiteral("history.jsonl");
const QString lockFileName = QStringLiteral("history.lock");
constexpr int lockWaitMs = 10000;

std::string utf8Of(const QString &value)
{
    return value.toStdString();
}

std::optional<HistoryEntry> parseLine(const QByteArray &line)
{
    // Size and nesting are checked before parsing, so a huge or deeply nested line is rejected
    // without being parsed.
    if (line.size() > ChangeHistory::maxLineSize || jsonNestingDepth(line) > ChangeHistory::maxDepth)
        return std::nullopt;
    // Parsed without exceptions: bad JSON comes back discarded and ends the readable part of the
    // file.
    const Json json = Json::parse(line.constBegin(), line.constEnd(), nullptr, false);
    if (json.is_discarded())
        return std::nullopt;
    return HistoryEntry::fromJson(json);
}

QByteArray lineOf(const HistoryEntry &entry)
{
    return QByteArray::fromStdString(entry.toJson().dump(-1, ' ', false, Json::error_handler_t::replace)) + '\n';
}

// Holds the history's lock file while it lives; throws when it is not had in time.
class HistoryLock {
public:
    explicit HistoryLock(const QString &folder) : m_lock(folder + QLatin1Char('/') + lockFileName)
    {
        // tryLock waits up to lockWaitMs, ten seconds, for the other holder.
        if (!m_lock.tryLock(lockWaitMs))
            throw BackupError(QCoreApplication::translate("ChangeHistory", "The change history in %1 is in use by another program")
                                      .arg(folder));
    }

private:
    QLockFile m_lock;
};

} // namespace

Json HistoryEntry::toJson() const
{
    Json changes = Json::array();
    for (const ProfileFieldChange &field : fields) {
        Json change{{"field", utf8Of(field.path)}};
        // A discarded value stands for a side that does not exist, such as a field added or
        // removed, and its key is left out of the change.
        if (!field.before.is_discarded())
            change["before"] = field.before;
        if (!field.after.is_discarded())
            change["after"] = field.after;
        changes.push_back(std::move(change));
    }
    return Json{{"id", id},
                {"time", utf8Of(time.toUTC().toString(Qt::ISODateWithMs))},
                {"source", utf8Of(source)},
                {"changes", std::move(changes)}};
}

std::optional<HistoryEntry> HistoryEntry::fromJson(const Json &json)
{
    if (!json.is_object())
        return std::nullopt;
    const auto id = json.find("id");
    const auto time = json.find("time");
    const auto source = json.find("source");
    const auto changes = json.find("changes");
    if (id == json.end() || !id->is_number_integer() || time == json.end() || !time->is_string() || source == json.end()
        || !source->is_string() || changes == json.end() || !changes->is_array())
        return std::nullopt;
    HistoryEntry entry;
    entry.id = id->get<qint64>();
    entry.time = QDateTime::fromString(QString::fromStdString(time->get<std::string>()), Qt::ISODateWithMs);
    if (!entry.time.isValid())
        return std::nullopt;
    entry.source = QString::fromStdString(source->get<std::string>());
    // A missing before or after comes back as this discarded value, which toJson omits again, so a
    // round trip keeps absent sides absent.
    const Json absent(Json::value_t::discarded);
    for (const Json &change : *changes) {
        const auto field = change.is_object() ? change.find("field") : change.end();
        // One malformed change rejects the whole entry, and the reader then stops at that line.
        if (!change.is_object() || field == change.end() || !field->is_string())
            return std::nullopt;
        entry.fields.append({QString::fromStdString(field->get<std::string>()), change.value("before", absent),
                             change.value("after", absent)});
    }
    return entry;
}

ChangeHistory::ChangeHistory(const BackupStore &store, const QString &kind, qint64 serialNumber, Clock clock, Limits limits)
    : m_folder(store.deviceFolder(kind, serialNumber)), m_clock(std::move(clock)), m_limits(limits)
{
}

QString ChangeHistory::filePath() const
{
    return m_folder + QLatin1Char('/') + historyFileName;
}

HistoryRead ChangeHistory::read() const
{
    // A missing file reads as empty without taking the lock.
    if (!QFile::exists(filePath()))
        return {};
    const HistoryLock lock(m_folder);
    return _readLocked();
}

QList<HistoryEntry> ChangeHistory::latest(int count) const
{
    const QList<HistoryEntry> entries = read().entries;
    QList<HistoryEntry> newest;
    // Walks from the end, so the result is newest first and holds at most count entries; a count
    // of zero or less gives an empty list.
    for (qsizetype i = entries.size() - 1; i >= 0 && newest.size() < count; --i)
        newest << entries[i];
    return newest;
}

HistoryRead ChangeHistory::_readLocked() const
{
    HistoryRead result;
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly))
        return result;
    // One byte more than a history may have, so that an oversized file is set aside as such.
    const QByteArray content = file.read(m_limits.maxFileSize + 1);
    file.close();
    qsizetype good = 0; // bytes of whole, readable entries
    qint64 lastId = 0;
    // Each pass takes one line, and ids must strictly rise: with ids 1, 2, 2, reading stops before
    // the second 2, and that line and all after it count as damaged.
    while (good < content.size() && good <= m_limits.maxFileSize) {
        const qsizetype end = content.indexOf('\n', good);
        if (end < 0)
            break; // a torn last line
        const std::optional<HistoryEntry> entry = parseLine(content.mid(good, end - good));
        if (!entry || entry->id <= lastId)
            break;
        lastId = entry->id;
        result.entries << *entry;
        good = end + 1;
    }
    // The whole content read cleanly, so nothing is set aside.
    if (good == content.size())
        return result;

    // Whatever follows the last readable entry is set aside, never dropped.
    const QString stamp = m_clock().toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmsszzz"));
    // The aside file gets the clock's UTC time as a suffix, as in
    // history.jsonl.damaged-<yyyyMMddTHHmmsszzz>.
    result.setAsideFile = filePath() + QStringLiteral(".damaged-") + stamp;
    result.problem = QCoreApplication::translate("ChangeHistory",
                                                 "Part of the change history could not be read and was set aside as %1; "
                                                 "the %n change(s) before it are kept.",
                                                 nullptr, int(result.entries.size()))
                             .arg(result.setAsideFile);
    qCWarning(lcProfile).noquote() << "history damaged after" << good << "bytes; set aside as" << result.setAsideFile;
    // If the rename fails, the damaged file stays where it is, and the good entries are still
    // returned.
    if (!QFile::rename(filePath(), result.setAsideFile)) {
        qCWarning(lcProfile).noquote() << "cannot set the damaged history aside:" << filePath();
        result.setAsideFile.clear();
        return result;
    }
    // The good prefix is written back as the new history; a failure here is only logged, since the
    // entries were already read.
    try {
        _rewrite(result.entries);
    } catch (const BackupError &e) {
        qCWarning(lcProfile).noquote() << e.message();
    }
    return result;
}

void ChangeHistory::_rewrite(const QList<HistoryEntry> &entries) const
{
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly))
        throw BackupError(QCoreApplication::translate("ChangeHistory", "Cannot write the change history %1: %2")
                                  .arg(filePath(), file.errorString()));
    for (const HistoryEntry &entry : entries)
        file.write(lineOf(entry));
    if (!file.commit())
        throw BackupError(QCoreApplication::translate("ChangeHistory", "Cannot write the change history %1: %2")
                                  .arg(filePath(), file.errorString()));
}

std::optional<HistoryEntry> ChangeHistory::record(const QString &source, const QList<ProfileFieldChange> &fields)
{
    if (fields.isEmpty())
        return std::nullopt;
    if (!QDir().mkpath(m_folder))
        throw BackupError(QCoreApplication::translate("Backups", "Cannot create the backup folder %1").arg(m_folder));
    const HistoryLock lock(m_folder);
    QList<HistoryEntry> entries = _readLocked().entries;

    HistoryEntry entry;
    // Ids continue from the last readable entry, starting at 1 for an empty history.
    entry.id = entries.isEmpty() ? 1 : entries.last().id + 1;
    entry.time = m_clock().toUTC();
    entry.source = source;
    entry.fields = fields;
    const QByteArray line = lineOf(entry);

    // One write of the whole line, then to the disk; a short write (a full
    // disk) is cut off again, so the file ends with a whole entry.
    const QByteArray path = QFile::encodeName(filePath());
    // O_APPEND writes at the end of the file; lseek records the size before the write, so a short
    // write can be cut back to it.
    const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        throw BackupError(QCoreApplication::translate("ChangeHistory", "Cannot write the change history %1: %2")
                                  .arg(filePath(), QString::fromLocal8Bit(std::strerror(errno))));
    const off_t size = ::lseek(fd, 0, SEEK_END);
    const ssize_t written = ::write(fd, line.constData(), size_t(line.size()));
    const int writeError = errno;
    // Success needs every byte written and fsync to succeed; either failing truncates the file to
    // its earlier size.
    const bool ok = written == ssize_t(line.size()) && ::fsync(fd) == 0;
    if (!ok && size >= 0 && ::ftruncate(fd, size) != 0)
        qCWarning(lcProfile).noquote() << "cannot cut off a short history write in" << filePath();
    ::close(fd);
    if (!ok)
        throw BackupError(QCoreApplication::translate("ChangeHistory", "Cannot write the change history %1: %2")
                                  .arg(filePath(), QString::fromLocal8Bit(std::strerror(written < 0 ? writeError : ENOSPC))));
    entries << entry;

    // Pruned now and then, not at every entry: a rewrite of the whole file.
    if (entries.size() > m_limits.keepEntries + m_limits.keepEntries / 5) {
        const QDateTime yearAgo = entry.time.addDays(-m_limits.keepDays);
        // Starts by cutting to the newest maxEntries, then drops further entries older than
        // keepDays before the newest, never going below keepEntries. With keepEntries 1000 and
        // 1201 entries, first can advance at most to index 201.
        qsizetype first = std::max<qsizetype>(0, entries.size() - m_limits.maxEntries);
        while (first < entries.size() - m_limits.keepEntries && entries[first].time < yearAgo)
            ++first;
        if (first > 0) {
            try {
                // The new line is already on disk, so a failed prune only leaves the file longer.
                _rewrite(entries.mid(first));
            } catch (const BackupError &e) {
                qCWarning(lcProfile).noquote() << "history not pruned:" << e.message();
            }
        }
    }
    qCDebug(lcProfile).noquote() << "history entry" << entry.id << "from" << source << "-" << fields.size() << "fields";
    return entry;
}

QStringList historyReportLines(const QList<HistoryEntry> &newestFirst)
{
    QStringList lines;
    for (const HistoryEntry &entry : newestFirst) {
        // Each entry's first line shows its id, the UTC time to the minute and the source; each
        // field follows, indented, as before -> after.
        lines << QStringLiteral("%1 %2 %3").arg(entry.id).arg(entry.time.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm 'UTC'")), entry.source);
        for (const ProfileFieldChange &field : entry.fields)
            lines << QStringLiteral("  %1: %2 -> %3").arg(field.path, historyValueText(field.before), historyValueText(field.after));
    }
    return lines;
}

QStringList historyHostNames(const QList<HistoryEntry> &entries)
{
    QStringList names;
    const auto add = [&names](const Json &value) {
        // Only non-empty strings count, each name once, in the order first met.
        if (value.is_string() && !value.get_ref<const std::string &>().empty()) {
            const QString name = QString::fromStdString(value.get<std::string>());
            if (!names.contains(name))
                names << name;
        }
    };
    // A whole output added or removed carries its name inside.
    const std::function<void(const Json &)> addInside = [&](const Json &value) {
        if (value.is_object()) {
            if (value.contains("name"))
                add(value["name"]);
            for (const auto &member : value)
                addInside(member);
        } else if (value.is_array()) {
            for (const auto &element : value)
                addInside(element);
        }
    };
    for (const HistoryEntry &entry : entries) {
        for (const ProfileFieldChange &field : entry.fields) {
            if (!field.path.startsWith(QLatin1String("bluetoothDevices")) && !field.path.startsWith(QLatin1String("outputDevices")))
                continue;
            // Both sides are searched, so names of devices since removed or renamed are found too.
            for (const Json *value : {&field.before, &field.after}) {
                // A field ending in .name holds the name itself; addInside also finds names inside
                // whole objects and arrays, and a name found both ways is kept once.
                if (field.path.endsWith(QLatin1String(".name")))
                    add(*value);
                addInside(*value);
            }
        }
    }
    return names;
}

QString historyValueText(const Json &value)
{
    // Absent sides print as (none), others as compact JSON with invalid UTF-8 replaced.
    return value.is_discarded() ? QStringLiteral("(none)")
                                : QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

} // namespace vantor
