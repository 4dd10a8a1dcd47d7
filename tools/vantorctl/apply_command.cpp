/*
 * Implements the apply and diff commands and the writing of earlier settings, all through
 * applyProfile. It checks the profile, connects and reads the device, copies its settings into a
 * target model, applies the profile there and plans a write of only the groups that differ; a dry
 * run stops after printing that plan. A real write backs up the current settings first and records
 * what each written group changed. With --trial it also holds the device's trial lock and a trial
 * record across the write, asks whether to keep the result, and otherwise writes the earlier
 * values back.
 */
#include <cstdio>
#include <functional>
#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>
#include <QUuid>

#include "backup_store.h"
#include "change_history.h"
#include "cli_context.h"
#include "commands.h"
#include "connect_profile.h"
#include "device_settings.h"
#include "model_settings_copy.h"
#include "one_profile.h"
#include "profile_apply.h"
#include "profile_document.h"
#include "profile_error.h"
#include "trial_prompt.h"
#include "settings_profile.h"
#include "trial_record.h"
#include "trial_revert.h"

namespace vantor::cli {

namespace {

// A profile refused before anything is sent: bad usage (status 2), named by
// its file.
[[noreturn]] void refuse(const QString &file, const ProfileError &error)
{
    throw UsageError(QStringLiteral("%1: %2").arg(file, error.message()));
}

QByteArray readProfileText(const QString &file)
{
    QFile input;
    // A file name of - reads standard input; otherwise the comma expression sets the file name
    // before opening it.
    const bool opened = file == QLatin1String("-") ? input.open(stdin, QIODevice::ReadOnly)
                                                   : (input.setFileName(file), input.open(QIODevice::ReadOnly));
    if (!opened)
        throw UsageError(QStringLiteral("Cannot read %1: %2").arg(file, input.errorString()));
    // One byte more than a profile may have, so that an oversized file is refused as such.
    return input.read(maxProfileTextSize + 1);
}

QString valueText(const Json &value)
{
    // A discarded value prints as (none); any other value prints as its compact JSON text, such as
    // 400.
    return value.is_discarded() ? QStringLiteral("(none)") : QString::fromStdString(value.dump());
}

// group, field, old value, new value; one line per field, tab-separated.
void printChanges(QTextStream &out, const ProfileWritePlan &plan)
{
    if (plan.isEmpty()) {
        out << "No changes: the device already has these settings.\n";
        return;
    }
    for (const ProfileWritePlan::Group &group : plan.groups()) {
        // A group in the plan with no field changes still gets a line, with dashes for field and
        // values.
        if (group.fields.isEmpty())
            out << group.name << "\t-\t-\t-\n";
        for (const ProfileFieldChange &field : group.fields)
            out << group.name << '\t' << field.path << '\t' << valueText(field.before) << '\t' << valueText(field.after) << '\n';
    }
}

// The fields a revert put back and left alone, on standard error.
void printRevert(QTextStream &err, const TrialRevertPlan &plan)
{
    if (!plan.putBack.isEmpty())
        err << "Put back: " << plan.putBack.join(QStringLiteral(", ")) << '\n';
    if (!plan.leftAlone.isEmpty())
        err << "Left as they are (changed since the trial): " << plan.leftAlone.join(QStringLiteral(", ")) << '\n';
}

// Takes the device's trial: its lock, held until the trial ends (the app
// holds the same lock for its trials), and no record of another trial
// waiting. Says why not on standard error.
std::unique_ptr<QLockFile> takeTrial(CliContext &context, const QString &kind, qint64 serial, const QString &device)
{
    const TrialRecordStore records(context.backupStore());
    const QString lockPath = records.lockPath(kind, serial);
    QDir().mkpath(QFileInfo(lockPath).absolutePath());
    // The record store gives one lock path per kind and serial number; its folder is made first so
    // the lock file can be created.
    auto lock = std::make_unique<QLockFile>(lockPath);
    // Stale only when its program is gone, however long a trial waits.
    lock->setStaleLockTime(0);
    // tryLock(0) fails at once instead of waiting for the other holder.
    if (!lock->tryLock(0)) {
        context.err() << "vantorctl: another program is trying a change on " << device
                      << "; try again once that change is kept or reverted. Nothing was written\n";
        return nullptr;
    }
    const TrialRecordLoad found = records.read(kind, serial);
    if (!found.setAsideAs.isEmpty())
        context.err() << "vantorctl: an unreadable record of a tried change was set aside as " << found.setAsideAs << '\n';
    // A record left by an earlier trial blocks this one even though the lock was free; returning
    // null drops the lock again.
    if (found.record) {
        context.err() << "vantorctl: a change tried on " << device << " on "
                      << found.record->deadline.toLocalTime().toString(Qt::ISODate)
                      << " was never kept or reverted; connect with the app to revert or keep it first. Nothing was written\n";
        return nullptr;
    }
    // The caller holds the lock until it lets go of this pointer, which unlocks it.
    return lock;
}

// Records the fields of the groups the device took in its change history.
void recordWrittenChanges(CliContext &context, const DeviceSettings &current, const QString &source,
                          const ProfileWritePlan &plan, const QStringList &written)
{
    QList<ProfileFieldChange> fields;
    QSet<QString> seen;
    // Only groups the device took count; a field path found in more than one group is recorded
    // once, from the first group that has it.
    for (const ProfileWritePlan::Group &group : plan.groups()) {
        if (!written.contains(group.name))
            continue;
        for (const ProfileFieldChange &field : group.fields) {
            if (!seen.contains(field.path)) {
                seen.insert(field.path);
                fields << field;
            }
        }
    }
    const qint64 serial = current.one ? current.one->serialNumber() : current.connect->serialNumber();
    // A history that cannot be written is reported but does not change the command's result.
    try {
        ChangeHistory(context.backupStore(), profileKindName(current.kind), serial).record(source, fields);
    } catch (const BackupError &e) {
        context.err() << "vantorctl: the change is not in the history: " << e.message() << '\n';
    }
}

// Filled by parseArguments for apply and diff, or directly by writeEarlierSettings.
struct ApplyArguments {
    QString device;
    QString file;
    bool dryRun = false;
    int trialSeconds = 0; // 0: the write is not tried
    // Where the profile comes from when not from a file: made from the
    // device's profile (undo, rollback); the changes are shown before they are written.
    std::function<Json(const Json &current)> targetOf;
    QString source; // the change history's words for this write
};

constexpr int maxTrialSeconds = 3600;
// Writes of the previous settings before giving up.
constexpr int revertAttempts = 3;

ApplyArguments parseArguments(const QString &command, const QStringList &arguments, bool allowDryRun)
{
    ApplyArguments parsed;
    QStringList positional;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (allowDryRun && argument == QLatin1String("--dry-run")) {
            parsed.dryRun = true;
        } else if (allowDryRun && (argument == QLatin1String("--trial") || argument.startsWith(QLatin1String("--trial=")))) {
            QString value;
            if (argument.contains(QLatin1Char('=')))
                value = argument.section(QLatin1Char('='), 1);
            else if (i + 1 < arguments.size())
                value = arguments[++i];
            bool ok = false;
            parsed.trialSeconds = value.toInt(&ok);
            if (!ok || parsed.trialSeconds < 1 || parsed.trialSeconds > maxTrialSeconds)
                throw UsageError(QStringLiteral("%1: --trial takes the seconds to wait for an answer (1 to %2)")
                                         .arg(command)
                                         .arg(maxTrialSeconds));
        }
        else if (argument.startsWith(QLatin1String("--")))
            throw UsageError(QStringLiteral("%1: unknown option %2").arg(command, argument));
        else
            positional << argument;
    }
    if (positional.size() != 2)
        throw UsageError(QStringLiteral("%1 takes a device name and a profile file (- for standard input)").arg(command));
    parsed.device = positional[0];
    parsed.file = positional[1];
    // Only the file's name goes into the history: profiles/quiet.json gives vantorctl apply
    // quiet.json.
    parsed.source = QStringLiteral("vantorctl apply %1").arg(QFileInfo(parsed.file).fileName());
    // A trial asks for its answer on standard input, which a profile read from - would already
    // have used.
    if (parsed.trialSeconds > 0 && parsed.file == QLatin1String("-"))
        throw UsageError(QStringLiteral("%1: --trial reads the answer from standard input: give the profile as a file").arg(command));
    return parsed;
}

// Compares the profile with the device and, unless only asked what would
// change, writes the groups that differ after backing up the device.
QCoro::Task<int> applyProfile(CliContext &context, ApplyArguments arguments)
{
    // Everything about the profile is checked before the device is touched.
    std::optional<OneProfile> oneProfile;
    std::optional<ConnectProfile> connectProfile;
    const ProfileKind deviceKind = deviceKindOfName(arguments.device);
    // A profile from a file is read and checked before any connection; a profile of the other
    // kind, or one that fails to read, ends as a usage error.
    if (!arguments.targetOf) {
        try {
            const ProfileDocument document = parseProfileDocument(readProfileText(arguments.file));
            if (document.kind != deviceKind)
                throw ProfileError(QStringLiteral("kind"), QStringLiteral("a profile of a %1 cannot be applied to %2, a %3")
                                                                   .arg(profileKindName(document.kind), arguments.device,
                                                                        profileKindName(deviceKind)));
            if (document.kind == ProfileKind::one)
                oneProfile = OneProfile::read(document.json);
            else
                connectProfile = ConnectProfile::read(document.json);
        } catch (const ProfileError &e) {
            refuse(arguments.file, e);
        }
    }

    const BleDevice device = co_await context.connectByName(arguments.device);
    co_await context.bluetooth().readBattery();
    DeviceSettings current = co_await readDeviceSettings(context, device.name);
    if (arguments.targetOf) {
        // A target made from the device's own profile can only be checked after the read; its
        // errors are reported as a general failure, not a usage error.
        const Json target = arguments.targetOf(current.profile());
        try {
            if (deviceKind == ProfileKind::one)
                oneProfile = OneProfile::read(target);
            else
                connectProfile = ConnectProfile::read(target);
        } catch (const ProfileError &e) {
            throw VantorError(QStringLiteral("the earlier settings cannot be written: %1").arg(e.message()));
        }
    }

    VantorOneModel oneTarget;
    VantorConnectModel connectTarget;
    ProfileWritePlan plan;
    try {
        if (oneProfile) {
            // The target starts as a copy of the device's settings before the profile is applied
            // to it, and the plan compares it with the device.
            copySettings(*current.one, oneTarget);
            oneProfile->applyTo(oneTarget);
            plan = ProfileWritePlan::forOne(*current.one, oneTarget);
        } else {
            copySettings(*current.connect, connectTarget);
            connectProfile->applyTo(connectTarget);
            plan = ProfileWritePlan::forConnect(*current.connect, connectTarget);
        }
    } catch (const ProfileError &e) {
        refuse(arguments.file, e);
    }

    if (arguments.dryRun || plan.isEmpty() || arguments.targetOf)
        printChanges(context.out(), plan);
    // An empty plan ends with success before any lock, backup or trial record is made, even when a
    // trial was asked for.
    if (arguments.dryRun || plan.isEmpty())
        co_return 0;

    const QString kind = profileKindName(current.kind);
    const qint64 serial = current.one ? current.one->serialNumber() : current.connect->serialNumber();
    // A tried write owns the device's trial from before its backup to its end.
    std::unique_ptr<QLockFile> trialLock;
    // The lock is taken before the backup, so a second tried write is turned away before it backs
    // anything up.
    if (arguments.trialSeconds > 0) {
        trialLock = takeTrial(context, kind, serial, device.name);
        if (!trialLock)
            co_return 1;
    }

    // The settings as they are now, so that this can be undone.
    QString backup;
    try {
        backup = context.backupStore().save(current.profile(), QStringLiteral("before applying %1").arg(arguments.file));
    } catch (const BackupError &e) {
        context.err() << "vantorctl: " << e.message() << "; nothing was written\n";
        co_return 1;
    }
    context.err() << "Backed up the device's settings to " << backup << '\n';
    // Flushed so the backup's location is shown before any write starts.
    context.err().flush();

    // A tried write: the settings before are on record beside the backups
    // until it is kept or undone, so the app undoes it should this end first.
    std::optional<TrialRecord> trial;
    const BackupStore &store = context.backupStore();
    if (arguments.trialSeconds > 0) {
        trial = TrialRecord();
        trial->kind = kind;
        trial->serialNumber = serial;
        // A fresh owner per run lets removeOwn take away only this run's record.
        trial->owner = QStringLiteral("vantorctl-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        trial->deviceName = device.name;
        // In UTC; --trial 30 puts the deadline 30 seconds from now.
        trial->deadline = QDateTime::currentDateTimeUtc().addSecs(arguments.trialSeconds);
        trial->change = QStringLiteral("applied %1").arg(arguments.file);
        trial->before = current.profile();
        try {
            TrialRecordStore(store).save(*trial);
        } catch (const BackupError &e) {
            context.err() << "vantorctl: " << e.message() << "; nothing was written\n";
            co_return 1;
        }
    }

    QTextStream &out = context.out();
    // Each written group is printed and flushed as it completes, so progress shows even when a
    // later group fails.
    const ProfileWritePlan::Result result = co_await plan.write(&context.repository(), [&out](const QString &group) {
        out << "Wrote " << group << '\n';
        out.flush();
    });
    // Only the groups that were written go into the history, also after a partial failure.
    recordWrittenChanges(context, current, arguments.source, plan, result.written);
    if (!result.ok()) {
        context.err() << "vantorctl: writing " << result.notWritten.first() << " failed: " << result.failure << '\n'
                      << "Written: " << (result.written.isEmpty() ? QStringLiteral("nothing") : result.written.join(QStringLiteral(", ")))
                      << '\n'
                      << "Not written: " << result.notWritten.join(QStringLiteral(", ")) << '\n'
                      << "The settings before were saved to " << backup << '\n';
        // With nothing written there is nothing to undo, so the record is removed; otherwise it
        // stays so the app can write the earlier settings back.
        if (trial && result.written.isEmpty())
            TrialRecordStore(store).removeOwn(trial->kind, trial->serialNumber, trial->owner);
        else if (trial)
            context.err() << "The app writes back the settings before at its next connection to " << device.name << '\n';
        co_return 1;
    }
    if (!trial)
        co_return 0;
    // What was tried, as the device holds it (rounded its way), so that a
    // revert (this one, or the app's after a cut) puts back only the fields
    // the device still holds as tried.
    Json tried = oneProfile ? settingsProfile(oneTarget) : settingsProfile(connectTarget);
    // If reading back fails, the target model's profile is kept as what was tried.
    try {
        tried = (co_await readDeviceSettings(context, device.name)).profile();
    } catch (const std::exception &e) {
        context.err() << "vantorctl: the settings were not read back (" << e.what() << "); taking them as written\n";
    }
    // Only fields that differ between before and tried are tracked; a field with no value in the
    // tried profile gets no tried entry.
    trial->changedFields = triedFields(trial->before, tried);
    for (const QString &field : std::as_const(trial->changedFields)) {
        if (const Json *value = profileValueAt(tried, field))
            trial->tried[field.toStdString()] = *value;
    }
    try {
        TrialRecordStore(store).save(*trial);
    } catch (const BackupError &e) {
        context.err() << "vantorctl: " << e.message() << '\n';
    }
    if (co_await askToKeep(context.err(), arguments.trialSeconds)) {
        TrialRecordStore(store).removeOwn(trial->kind, trial->serialNumber, trial->owner);
        out << "Kept the new settings.\n";
        co_return 0;
    }
    // Not kept: the device is read again, and only the tried fields it still
    // holds as tried go back; a change made since by someone else stays.
    TrialRevertPlan revert;
    ProfileWritePlan undo;
    ProfileWritePlan::Result undone;
    // Marked as not written so the loop below makes its first attempt.
    undone.notWritten << QStringLiteral("settings");
    for (int attempt = 1; attempt <= revertAttempts && !undone.ok(); ++attempt) {
        try {
            // Each attempt reads the device again and plans the revert from what it holds at that
            // moment.
            const DeviceSettings now = co_await readDeviceSettings(context, device.name);
            revert = planTrialRevert(*trial, now.profile());
            VantorOneModel oneRevert;
            VantorConnectModel connectRevert;
            if (now.one) {
                copySettings(*now.one, oneRevert);
                OneProfile::read(revert.target).applyTo(oneRevert);
                undo = ProfileWritePlan::forOne(*now.one, oneRevert);
            } else {
                copySettings(*now.connect, connectRevert);
                ConnectProfile::read(revert.target).applyTo(connectRevert);
                undo = ProfileWritePlan::forConnect(*now.connect, connectRevert);
            }
            undone = co_await undo.write(&context.repository());
        } catch (const std::exception &e) {
            // An exception from the read, the plan or the write counts as a failed attempt with
            // its message.
            undone.failure = QString::fromUtf8(e.what());
        }
        if (undone.ok())
            break;
        context.err() << "vantorctl: writing the previous settings back failed: " << undone.failure
                      << (attempt < revertAttempts ? "; trying again\n" : "\n");
        context.err().flush();
    }
    // After three failed attempts the trial record is left in place for the app.
    if (!undone.ok()) {
        context.err() << "vantorctl: the new settings were not kept, but the previous ones could not be written back; "
                      << "they are saved in " << backup << " (the app writes them back at its next connection)\n";
        co_return 1;
    }
    TrialRecordStore(store).removeOwn(trial->kind, trial->serialNumber, trial->owner);
    // The revert goes into the history too, under its own source.
    recordWrittenChanges(context, current, QStringLiteral("Revert Tried Settings (vantorctl)"), undo, undone.written);
    context.err() << "vantorctl: the new settings were not kept; the previous settings are written back\n";
    printRevert(context.err(), revert);
    // Not keeping the change ends with status 1 even when the revert succeeded.
    co_return 1;
}

} // namespace

// Writes settings derived from the device's current profile with no file read; the history serves
// as the label in messages and the backup note where a file name would go, and since this is no
// dry run the changes are printed and then written.
QCoro::Task<int> writeEarlierSettings(CliContext &context, QString device, QString source, int trialSeconds,
                                      std::function<Json(const Json &current)> targetOf)
{
    ApplyArguments arguments;
    arguments.device = device;
    arguments.file = QStringLiteral("the history");
    arguments.trialSeconds = trialSeconds;
    arguments.targetOf = std::move(targetOf);
    arguments.source = source;
    co_return co_await applyProfile(context, arguments);
}

QCoro::Task<int> applyCommand(CliContext &context, QStringList arguments)
{
    co_return co_await applyProfile(context, parseArguments(QStringLiteral("apply"), arguments, true));
}

QCoro::Task<int> diffCommand(CliContext &context, QStringList arguments)
{
    // The --since form compares with an earlier change in the history instead; it needs exactly
    // three arguments, --since second, and an id of at least 1.
    if (const qsizetype since = arguments.indexOf(QStringLiteral("--since")); since >= 0) {
        bool ok = false;
        const qint64 id = arguments.value(since + 1).toLongLong(&ok);
        if (arguments.size() != 3 || since != 1 || !ok || id < 1)
            throw UsageError(QStringLiteral("diff takes a device name and --since and the id of a change"));
        const QString device = arguments[0];
        co_return co_await historyDiff(context, device, id);
    }
    // Otherwise a profile file is compared as a dry run: changes are printed and nothing is
    // written.
    ApplyArguments parsed = parseArguments(QStringLiteral("diff"), arguments, false);
    parsed.dryRun = true;
    co_return co_await applyProfile(context, parsed);
}

} // namespace vantor::cli
