/*
 * Turns each write to a device into a change-history entry. begin keeps the confirmed profile from
 * before a write; finish compares it with the confirmed profile after the write and records the
 * changed fields under a source name. postpone parks a write whose outcome is unknown, keyed by
 * device kind and serial number, until finishRead brings the settings read in full. The source
 * name comes from the backup reason by pattern, else from the written group names, else it is
 * "Save Settings".
 */
#include "device_history_recorder.h"

#include <QRegularExpression>

#include "app_logging.h"
#include "change_history.h"

namespace vantor {


QString historySourceOfReason(const QString &backupReason)
{
    // English, as the backup reasons are; the history screen translates them.
    struct Pattern {
        const char *reason;
        const char *source;
    };
    // The first pattern that matches wins, so the specific resets precede the general one: "before
    // resetting the actions of Tracer 2" gives "Reset Actions of Tracer 2", not "Reset the actions
    // of Tracer 2".
    static const Pattern patterns[] = {
            {"^before a device reset$", "Reset Device Settings"},
            {"^before restoring a backup$", "Restore a Backup"},
            {"^before resetting the gesture settings$", "Reset Gesture Settings"},
            {"^before resetting the jack settings$", "Reset Jack Settings"},
            {"^before reverting tried settings$", "Revert Tried Settings"},
            {"^before undoing change (\\d+)$", "Undo Change %1"},
            {"^before going back to change (\\d+)$", "Go Back to Change %1"},
            {"^before applying (.+)$", "Apply Profile %1"},
            {"^before importing (.+)$", "Import Profile %1"},
            {"^before resetting the actions of (.+)$", "Reset Actions of %1"},
            {"^before resetting (.+)$", "Reset %1"},
    };
    for (const Pattern &pattern : patterns) {
        // Each pattern is anchored at both ends, so the whole reason must match; the expression is
        // compiled again on every call.
        const QRegularExpressionMatch match = QRegularExpression(QString::fromLatin1(pattern.reason)).match(backupReason);
        if (!match.hasMatch())
            continue;
        const QString source = QString::fromLatin1(pattern.source);
        // Only the first capture is used: "before undoing change 12" gives "Undo Change 12".
        // Patterns without a group are returned as they are.
        return match.lastCapturedIndex() >= 1 ? source.arg(match.captured(1)) : source;
    }
    return QString();
}

// The groups are tried in order and the first one that matches a prefix decides; ["jack",
// "gesture"] gives "Configure Jack", and an empty list gives "Save Settings".
QString historySourceOfGroups(const QStringList &groups)
{
    static const QList<std::pair<QRegularExpression, const char *>> names = {
            {QRegularExpression(QStringLiteral("^gesture")), "Configure Gesture"},
            {QRegularExpression(QStringLiteral("^bluetoothDevices")), "Configure Actions"},
            {QRegularExpression(QStringLiteral("^jack")), "Configure Jack"},
            {QRegularExpression(QStringLiteral("^hub")), "Hub Settings"},
            {QRegularExpression(QStringLiteral("^tracers")), "Configure Tracer"},
            {QRegularExpression(QStringLiteral("^outputDevices")), "Configure Actions"},
    };
    for (const QString &group : groups) {
        for (const auto &[pattern, name] : names) {
            if (pattern.match(group).hasMatch())
                return QString::fromLatin1(name);
        }
    }
    return QStringLiteral("Save Settings");
}

void DeviceHistoryRecorder::setNextReason(const QString &backupReason)
{
    // The reason waits for the next finish or postpone, which takes it and clears it.
    m_reason = backupReason;
}

void DeviceHistoryRecorder::begin(const Json &confirmed)
{
    // A start point not yet finished is overwritten by the new one.
    m_before = confirmed;
}

void DeviceHistoryRecorder::finish(const BackupStore &store, const QString &kind, qint64 serialNumber, const Json &confirmed,
                                   const QStringList &groups)
{
    // Without begin nothing is recorded, and the reason is kept for a later write.
    if (!m_before)
        return;
    // Clearing m_before makes a second finish do nothing.
    const Json before = *std::exchange(m_before, std::nullopt);
    _record(store, kind, serialNumber, before, confirmed, std::exchange(m_reason, QString()), groups);
}

void DeviceHistoryRecorder::postpone(const QString &kind, qint64 serialNumber, const QStringList &groups)
{
    if (!m_before)
        return;
    const Json before = *std::exchange(m_before, std::nullopt);
    const QString reason = std::exchange(m_reason, QString());
    // An earlier unknown write to the same device already holds the older
    // starting point; the groups of both name the entry.
    for (Postponed &earlier : m_postponed) {
        if (earlier.kind == kind && earlier.serialNumber == serialNumber) {
            // The earlier entry keeps its start point and reason; this write's start point and
            // reason are dropped.
            earlier.groups << groups;
            return;
        }
    }
    m_postponed.append({kind, serialNumber, before, reason, groups});
}

// Records at most one entry: postpone merges writes to the same kind and serial number, so there
// is one per device. When nothing is parked for the device, nothing happens.
void DeviceHistoryRecorder::finishRead(const BackupStore &store, const QString &kind, qint64 serialNumber, const Json &confirmed)
{
    for (qsizetype i = 0; i < m_postponed.size(); ++i) {
        if (m_postponed[i].kind != kind || m_postponed[i].serialNumber != serialNumber)
            continue;
        const Postponed postponed = m_postponed.takeAt(i);
        _record(store, kind, serialNumber, postponed.before, confirmed, postponed.reason, postponed.groups);
        return;
    }
}

void DeviceHistoryRecorder::_record(const BackupStore &store, const QString &kind, qint64 serialNumber, const Json &before,
                                    const Json &confirmed, const QString &reason, const QStringList &groups)
{
    // A reason that no pattern matches, an empty one included, falls back to the group names.
    QString source = historySourceOfReason(reason);
    if (source.isEmpty())
        source = historySourceOfGroups(groups);
    try {
        // A BackupError only logs, because the write has already happened; the entry holds the
        // fields that differ between before and confirmed.
        ChangeHistory(store, kind, serialNumber).record(source, profileFieldChanges(before, confirmed));
    } catch (const BackupError &e) {
        qCWarning(lcApp).noquote() << "change not recorded in the history:" << e.message();
    }
}

} // namespace vantor
