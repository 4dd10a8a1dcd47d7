#pragma once

#include <optional>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "backup_store.h"
#include "json.h"

namespace vantor {

// A change that is being tried on a device: what the device held before it
// (a settings profile, as settingsProfile() makes it), which device, what was
// changed and until when it is tried. Kept on disk beside the device's
// backups while the trial lasts, so that a trial cut short by a lost link, a
// closed app or a sleeping computer is still reverted at the next connection.
struct TrialRecord {
    QString kind; // "One" or "Connect"
    qint64 serialNumber = 0;
    QString deviceName;
    QDateTime deadline; // UTC
    QString change; // what was changed ("gesture settings", "device reset")
    QStringList changedFields; // profile paths; empty until the write is confirmed
    Json before;

    Json toJson() const;
    // Nothing for a document that is not a complete record.
    static std::optional<TrialRecord> fromJson(const Json &json);
};

// The pending trial records of a backup store, one per device.
class TrialRecordStore {
public:
    explicit TrialRecordStore(const BackupStore &store) : m_store(store) {}

    // Written atomically; throws BackupError when it cannot be.
    void save(const TrialRecord &record) const;
    std::optional<TrialRecord> load(const QString &kind, qint64 serialNumber) const;
    void remove(const QString &kind, qint64 serialNumber) const;
    QString filePath(const QString &kind, qint64 serialNumber) const;

private:
    const BackupStore &m_store;
};

} // namespace vantor
