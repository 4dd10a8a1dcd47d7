/*
 * Runs the history, undo and rollback commands and the history diff over a device's change history
 * in the backup store. deviceHistory connects, takes the kind from the name, reads the serial
 * number and opens the history that those two name. undo and rollback each build a function from
 * the current profile to the profile to write, and leave the reading and writing to
 * writeEarlierSettings; rollback can also ask for a trial period with --trial. historyDiff
 * compares the profile after an entry with the device's current settings.
 */
#include "change_history.h"
#include "cli_context.h"
#include "commands.h"
#include "device_settings.h"
#include "history_undo.h"

namespace vantor::cli {

namespace {

// The largest value --trial accepts: one hour.
constexpr int maxRollbackTrialSeconds = 3600;

// For example, "12" gives 12, while "0", "-3" and "abc" raise a usage error that names the
// command.
qint64 entryId(const QString &command, const QString &text)
{
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    if (!ok || id < 1)
        throw UsageError(QStringLiteral("%1: %2 is not the id of a change (see vantorctl history)").arg(command, text));
    return id;
}

// The device's history, read after connecting to it (its serial number names it).
QCoro::Task<ChangeHistory> deviceHistory(CliContext &context, QString name)
{
    const BleDevice device = co_await context.connectByName(name);
    // The kind comes from the name, as in deviceKindOfName, and not from the type the device
    // reports.
    const ProfileKind kind = deviceKindOfName(device.name);
    DeviceInfo info;
    if (kind == ProfileKind::connect)
        info = co_await context.repository().fetchVantorConnectInfo();
    else
        info = co_await context.repository().fetchVantorOneInfo();
    // The history is keyed by the kind's name and the serial number, so the same device keeps its
    // history under another name.
    co_return ChangeHistory(context.backupStore(), profileKindName(kind), info.serialNumber);
}

QList<HistoryEntry> readEntries(CliContext &context, const ChangeHistory &history)
{
    // A read problem is printed as a warning, and whatever entries were read are still returned.
    const HistoryRead read = history.read();
    if (!read.problem.isEmpty())
        context.err() << "vantorctl: " << read.problem << '\n';
    return read.entries;
}

[[noreturn]] void unknownEntry(const QString &device, qint64 id)
{
    throw VantorError(QStringLiteral("%1 has no change %2 in its history (see vantorctl history)").arg(device).arg(id));
}

} // namespace

QCoro::Task<int> historyCommand(CliContext &context, QStringList arguments)
{
    // --json is taken out wherever it appears; removeAll returns how many were removed.
    const bool json = arguments.removeAll(QStringLiteral("--json")) > 0;
    // Any other argument starting with "--" is rejected here, not taken as a device name.
    if (arguments.size() != 1 || arguments.first().startsWith(QLatin1String("--")))
        throw UsageError(QStringLiteral("history takes one device name (and --json)"));
    const ChangeHistory history = co_await deviceHistory(context, arguments.first());
    const QList<HistoryEntry> entries = readEntries(context, history);
    if (json) {
        Json list = Json::array();
        for (const HistoryEntry &entry : entries)
            list.push_back(entry.toJson());
        // With the replace handler, invalid UTF-8 in an entry is replaced instead of making dump
        // throw.
        context.out() << QString::fromStdString(list.dump(2, ' ', false, Json::error_handler_t::replace)) << '\n';
        co_return 0;
    }
    if (entries.isEmpty()) {
        context.out() << "No changes of " << arguments.first() << " are on record\n";
        co_return 0;
    }
    for (const HistoryEntry &entry : entries) {
        context.out() << entry.id << '\t' << entry.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss 'UTC'")) << '\t'
                      << entry.source << '\n';
        for (const ProfileFieldChange &field : entry.fields)
            context.out() << "\t" << field.path << ": " << historyValueText(field.before) << " -> "
                          << historyValueText(field.after) << '\n';
    }
    co_return 0;
}

QCoro::Task<int> undoCommand(CliContext &context, QStringList arguments)
{
    if (arguments.size() != 2)
        throw UsageError(QStringLiteral("undo takes a device name and the id of a change"));
    const QString device = arguments[0];
    const qint64 id = entryId(QStringLiteral("undo"), arguments[1]);
    const ChangeHistory history = co_await deviceHistory(context, device);
    // The entry is looked up before anything is written, so an unknown id ends the command without
    // touching the device.
    const std::optional<HistoryEntry> entry = findEntry(readEntries(context, history), id);
    if (!entry)
        unknownEntry(device, id);
    QTextStream &err = context.err();
    // Named locals: g++ 12 mishandles temporaries with destructors in a co_await.
    const QString source = QStringLiteral("Undo Change %1 (vantorctl)").arg(id);
    // Called with the profile current at the time of writing: the entry's fields go back to their
    // earlier values, and fields changed since then are left alone and listed on standard error.
    // entry is captured by value; err refers to the context's stream.
    const std::function<Json(const Json &)> targetOf = [&err, entry](const Json &current) {
        const HistoryUndo undo = undoEntry(current, *entry);
        for (const QString &field : undo.changedSince)
            err << "Left as it is, changed since: " << field << '\n';
        return undo.profile;
    };
    // undo passes 0 trial seconds, the value rollback passes when --trial is not given.
    const int status = co_await writeEarlierSettings(context, device, source, 0, targetOf);
    co_return status;
}

QCoro::Task<int> rollbackCommand(CliContext &context, QStringList arguments)
{
    int trialSeconds = 0;
    // --trial and its value may stand anywhere and are both removed; a --trial at the end gets an
    // empty value, which fails toInt and gives a usage error.
    if (const qsizetype trial = arguments.indexOf(QStringLiteral("--trial")); trial >= 0) {
        bool ok = false;
        trialSeconds = arguments.value(trial + 1).toInt(&ok);
        if (!ok || trialSeconds < 1 || trialSeconds > maxRollbackTrialSeconds)
            throw UsageError(QStringLiteral("rollback: --trial takes the seconds to wait for an answer (1 to %1)").arg(maxRollbackTrialSeconds));
        arguments.remove(trial, 2);
    }
    if (arguments.size() != 2)
        throw UsageError(QStringLiteral("rollback takes a device name and the id of a change"));
    const QString device = arguments[0];
    const qint64 id = entryId(QStringLiteral("rollback"), arguments[1]);
    const ChangeHistory history = co_await deviceHistory(context, device);
    const QList<HistoryEntry> entries = readEntries(context, history);
    // This check up front is what the lambda below relies on when it dereferences the result of
    // profileAfterEntry.
    if (!findEntry(entries, id))
        unknownEntry(device, id);
    const QString source = QStringLiteral("Go Back to Change %1 (vantorctl)").arg(id);
    // The entries are copied into the function, so it does not depend on this frame's locals.
    const std::function<Json(const Json &)> targetOf = [entries, id](const Json &current) {
        return *profileAfterEntry(current, entries, id);
    };
    const int status = co_await writeEarlierSettings(context, device, source, trialSeconds, targetOf);
    co_return status;
}

QCoro::Task<int> historyDiff(CliContext &context, QString device, qint64 id)
{
    const ChangeHistory history = co_await deviceHistory(context, device);
    const QList<HistoryEntry> entries = readEntries(context, history);
    const DeviceSettings current = co_await readDeviceSettings(context, device);
    // The profile after the entry is worked out from the current profile and the later entries; an
    // unknown id gives no profile.
    const std::optional<Json> then = profileAfterEntry(current.profile(), entries, id);
    if (!then)
        unknownEntry(device, id);
    // Compared as then to now, so each line shows the value after the entry, then the current
    // value.
    const QList<ProfileFieldChange> changes = profileFieldChanges(*then, current.profile());
    if (changes.isEmpty())
        context.out() << "No changes since change " << id << '\n';
    for (const ProfileFieldChange &field : changes)
        context.out() << field.path << '\t' << historyValueText(field.before) << '\t' << historyValueText(field.after) << '\n';
    co_return 0;
}

} // namespace vantor::cli
