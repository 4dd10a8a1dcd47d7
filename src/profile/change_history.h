#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "backup_store.h"
#include "json.h"
#include "profile_apply.h"

namespace vantor {

// One change a device took: when, from where (a screen or a command, in
// words), and the profile fields it changed with their values before and
// after. A value absent on one side is a discarded Json.
struct HistoryEntry {
    qint64 id = 0;
    QDateTime time; // UTC
    QString source;
    QList<ProfileFieldChange> fields;

    Json toJson() const;
    // Nothing for a document that is not a complete entry.
    static std::optional<HistoryEntry> fromJson(const Json &json);
};

// What reading a history found. `problem` is set when a damaged part was
// found: it was set aside (renamed to `setAsideFile`) and the entries before
// it are the history now.
struct HistoryRead {
    QList<HistoryEntry> entries; // oldest first
    QString problem;
    QString setAsideFile;
};

// How much of a change history is kept and read.
struct HistoryLimits {
    int keepEntries = 500;
    int keepDays = 366;
    int maxEntries = 5000;
    // A file larger than this is not read beyond it.
    qsizetype maxFileSize = 32 * 1024 * 1024;
};

// The change history of one device, in the device's backup folder: one JSON
// line per entry, each appended with a single write and flushed to the disk,
// so that a crash or a full disk can only leave a torn last line, which the
// next reader or writer sets aside. A lock file beside it lets the app and
// vantorctl record at the same time. Only the newest entries are kept: the
// last `keepEntries`, and besides those any younger than `keepDays`, never
// more than `maxEntries`.
class ChangeHistory {
public:
    using Limits = HistoryLimits;
    // A line longer than this, or nested deeper, is not an entry.
    static constexpr qsizetype maxLineSize = 1024 * 1024;
    static constexpr int maxDepth = 16;
    using Clock = std::function<QDateTime()>;

    ChangeHistory(const BackupStore &store, const QString &kind, qint64 serialNumber,
                  Clock clock = &QDateTime::currentDateTimeUtc, Limits limits = Limits());

    QString filePath() const;

    // Appends an entry with the next id and returns it; nothing for an empty
    // change. Throws BackupError when it cannot be written (the file is then
    // as it was).
    std::optional<HistoryEntry> record(const QString &source, const QList<ProfileFieldChange> &fields);
    // The entries, oldest first; a damaged part is set aside first.
    HistoryRead read() const;
    // The entries, newest first, at most `count`.
    QList<HistoryEntry> latest(int count) const;

private:
    HistoryRead _readLocked() const;
    void _rewrite(const QList<HistoryEntry> &entries) const;

    QString m_folder;
    Clock m_clock;
    Limits m_limits;
};

// The newest entries of a history as a support report lists them: a line
// per entry (id, UTC time, source), then one indented line per field.
QStringList historyReportLines(const QList<HistoryEntry> &newestFirst);
inline constexpr int historyReportEntries = 20;
// The host names the entries' values hold, earlier ones too: the report
// hides them like the current ones.
QStringList historyHostNames(const QList<HistoryEntry> &entries);

// One line for a field's value: "250", "true", "\"text\"", or "(none)".
QString historyValueText(const Json &value);

} // namespace vantor
