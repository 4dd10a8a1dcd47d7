#include "history_check.h"

#include "change_history.h"
#include "device_store.h"
#include "history_undo.h"

namespace vantor::test {

QString historyDiffersFromDevice(AppState &state, bool connect, sim::SimulatedDevice *device, const Json &held)
{
    const qint64 serial = connect ? state.connectModel()->serialNumber() : state.oneModel()->serialNumber();
    const HistoryRead read = ChangeHistory(state.backupStore(), connect ? QStringLiteral("Connect") : QStringLiteral("One"), serial).read();
    if (!read.problem.isEmpty())
        return read.problem;
    if (read.entries.isEmpty())
        return {};
    // The device's profile with the last entry's after-values, compared as
    // the model is: only what the device stores counts.
    const HistoryEntry &last = read.entries.last();
    Json claimed = held;
    for (const ProfileFieldChange &field : last.fields) {
        const std::optional<Json::json_pointer> pointer = profilePointer(field.path);
        if (pointer && !field.after.is_discarded())
            claimed[*pointer] = field.after;
    }
    const QStringList differences = heldDifferences(device, held, claimed);
    if (differences.isEmpty())
        return {};
    return QStringLiteral("the history's last entry (%1, %2) differs from the device (device -> history):\n    ")
                   .arg(last.id)
                   .arg(last.source)
            + differences.join(QStringLiteral("\n    "));
}

} // namespace vantor::test
