/*
 * Model-based checks that compare a device's stored profile with the change history recorded for
 * its model, selected as Connect or One by a flag. Each returns an empty string when the check
 * passes and a readable report otherwise. The first checks that the last history entry's
 * after-values match what the device holds. The second undoes that entry through the app and
 * checks that the device returns to the entry's before-values.
 */
#include "history_check.h"

#include "async_test.h"
#include "change_history.h"
#include "device_store.h"
#include "history_undo.h"
#include "profile_changes.h"

namespace vantor::test {

QString historyDiffersFromDevice(AppState &state, bool connect, sim::SimulatedDevice *device, const Json &held)
{
    // The serial, together with the model name, selects which history to read.
    const qint64 serial = connect ? state.connectModel()->serialNumber() : state.oneModel()->serialNumber();
    const HistoryRead read = ChangeHistory(state.backupStore(), connect ? QStringLiteral("Connect") : QStringLiteral("One"), serial).read();
    // A read problem is reported as the result, and an empty history counts as passing.
    if (!read.problem.isEmpty())
        return read.problem;
    if (read.entries.isEmpty())
        return {};
    // The device's profile with the last entry's after-values, compared as
    // the model is: only what the device stores counts.
    const HistoryEntry &last = read.entries.last();
    Json claimed = held;
    // Fields with no profile pointer, or whose after-value is discarded, keep the held value, so
    // they cannot cause a difference.
    for (const ProfileFieldChange &field : last.fields) {
        const std::optional<Json::json_pointer> pointer = profilePointer(field.path);
        if (pointer && !field.after.is_discarded())
            claimed[*pointer] = field.after;
    }
    // heldDifferences compares only what the device stores, so values the device does not keep are
    // ignored.
    const QStringList differences = heldDifferences(device, held, claimed);
    if (differences.isEmpty())
        return {};
    return QStringLiteral("the history's last entry (%1, %2) differs from the device (device -> history):\n    ")
                   .arg(last.id)
                   .arg(last.source)
            + differences.join(QStringLiteral("\n    "));
}

QString undoingTheLastEntryRestoresIt(AppState &state, bool connect, sim::SimulatedDevice *device)
{
    const qint64 serial = connect ? state.connectModel()->serialNumber() : state.oneModel()->serialNumber();
    const QList<HistoryEntry> entries
            = ChangeHistory(state.backupStore(), connect ? QStringLiteral("Connect") : QStringLiteral("One"), serial).read().entries;
    if (entries.isEmpty())
        return {};
    const HistoryEntry last = entries.last();
    // The undo is computed against the confirmed profile. undo.undone lists the paths it actually
    // reverts, which later limits which before-values are expected.
    const HistoryUndo undo = undoEntry(state.confirmedProfile(connect), last);
    // Both a refused write and a thrown exception become a failure report rather than escaping the
    // check.
    try {
        const auto changes = state.profileChangesTo(connect, undo.profile);
        const DeviceWriteResult result
                = runAsync(state.applyProfileChanges(changes, QStringLiteral("before undoing change %1").arg(last.id)));
        if (!result.ok())
            return QStringLiteral("undoing entry %1 (%2) failed: %3%4").arg(last.id).arg(last.source, result.refusal, result.write.failure);
    } catch (const std::exception &e) {
        return QStringLiteral("undoing entry %1 (%2) failed: %3").arg(last.id).arg(last.source, QString::fromUtf8(e.what()));
    }
    const Json stored = storedProfile(device);
    // The expected profile is the device's current one with the before-values of the undone fields
    // written over it. Any field that was not undone is expected unchanged.
    Json before = stored;
    for (const ProfileFieldChange &field : last.fields) {
        const std::optional<Json::json_pointer> pointer = profilePointer(field.path);
        if (pointer && undo.undone.contains(field.path) && !field.before.is_discarded())
            before[*pointer] = field.before;
    }
    const QStringList differences = heldDifferences(device, stored, before);
    if (differences.isEmpty())
        return {};
    return QStringLiteral("after undoing entry %1 (%2) the device differs from its before-values (device -> before):\n    ")
                   .arg(last.id)
                   .arg(last.source)
            + differences.join(QStringLiteral("\n    "));
}

} // namespace vantor::test
