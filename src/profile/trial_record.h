#pragma once

#include <optional>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "backup_store.h"
#include "json.h"
#include "profile_document.h"

namespace vantor {

// A change that is being tried on a device: what the device held before it
// (a settings profile, as settingsProfile() makes it), which device, what was
// changed and until when it is tried. Kept on disk beside the device's
// backups while the trial lasts, so that a trial cut short by a lost link, a
// closed app or a sleeping computer is still reverted at the next connection.
// Largest record text read, and deepest nesting: a record holds a profile one
// level down, and the values tried beside it.
inline constexpr qsizetype maxTrialRecordSize = 2 * maxProfileTextSize;
inline constexpr int maxTrialRecordDepth = maxProfileDepth + 2;

struct TrialRecord {
    QString kind; // "One" or "Connect"
    qint64 serialNumber = 0;
    QString deviceName;
    QDateTime deadline; // UTC
    QString change; // what was changed ("gesture settings", "device reset")
    QStringList changedFields; // profile paths; empty until the write is confirmed
    Json before;
    // What the trial wrote, by profile path (of changedFields): a revert
    // puts a field back only while the device still holds this value.
    Json tried = Json::object();
    // Who wrote the record (a token of one program's trial): nobody else deletes it.
    QString owner;

    Json toJson() const;
    // Nothing for a document that is not a complete record.
    static std::optional<TrialRecord> fromJson(const Json &json);
    // The same for a text, bounded in size and nesting before it is parsed.
    static std::optional<TrialRecord> parse(const QByteArray &text);
};

// A record as found on disk.
struct TrialRecordLoad {
    std::optional<TrialRecord> record;
    // Where an unreadable record was moved out of the way; empty otherwise.
    QString setAsideAs;
};

// The pending trial records of a backup store, one per device.
class TrialRecordStore {
public:
    explicit TrialRecordStore(const BackupStore &store) : m_store(store) {}

    // Written atomically; throws BackupError when it cannot be.
    void save(const TrialRecord &record) const;
    // A record that cannot be read is renamed beside it (never read again,
    // kept for whoever wants to look) and reported as set aside.
    TrialRecordLoad read(const QString &kind, qint64 serialNumber) const;
    std::optional<TrialRecord> load(const QString &kind, qint64 serialNumber) const
    {
        return read(kind, serialNumber).record;
    }
    void remove(const QString &kind, qint64 serialNumber) const;
    // Removes the record only when `owner` wrote it; true when none is left of it.
    bool removeOwn(const QString &kind, qint64 serialNumber, const QString &owner) const;
    QString filePath(const QString &kind, qint64 serialNumber) const;
    // The lock file beside the record: whoever holds it owns the device's trial.
    QString lockPath(const QString &kind, qint64 serialNumber) const;

private:
    const BackupStore &m_store;
};

} // namespace vantor
