#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "backup_store.h"
#include "json.h"

namespace vantor {

// Keeps a device's change history as the app writes to it: what the device
// held when a write began, and, once the write is over, the fields the
// device then holds differently, with the operation in words. The words are
// English (vantorctl writes the same history); the history screen translates
// those it knows.
class DeviceHistoryRecorder {
public:
    // Names the next write by the reason of the backup taken before it
    // ("before a device reset" -> "Reset Device Settings").
    void setNextReason(const QString &backupReason);
    // `confirmed` is the settings profile of what the device holds now.
    void begin(const Json &confirmed);
    // Records what changed since begin(); `groups` name the write when no
    // backup reason did. Never throws: a history that cannot be written is
    // logged, the write itself has happened.
    void finish(const BackupStore &store, const QString &kind, qint64 serialNumber, const Json &confirmed,
                const QStringList &groups);
    // A write whose outcome is unknown (the link went, the device could not
    // be read again) is recorded once the device has been read in full:
    // finishRead() records what changed since begin() then.
    void postpone(const QString &kind, qint64 serialNumber, const QStringList &groups);
    void finishRead(const BackupStore &store, const QString &kind, qint64 serialNumber, const Json &confirmed);

private:
    struct Postponed {
        QString kind;
        qint64 serialNumber = 0;
        Json before;
        QString reason;
        QStringList groups;
    };

    void _record(const BackupStore &store, const QString &kind, qint64 serialNumber, const Json &before,
                 const Json &confirmed, const QString &reason, const QStringList &groups);

    std::optional<Json> m_before;
    QString m_reason;
    QList<Postponed> m_postponed;
};

// The operation in words: from a backup's reason, else from the settings
// groups written.
QString historySourceOfReason(const QString &backupReason);
QString historySourceOfGroups(const QStringList &groups);

} // namespace vantor
