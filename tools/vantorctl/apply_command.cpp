#include <cstdio>

#include <QFile>

#include "backup_store.h"
#include "cli_context.h"
#include "commands.h"
#include "connect_profile.h"
#include "device_settings.h"
#include "model_settings_copy.h"
#include "one_profile.h"
#include "profile_apply.h"
#include "profile_document.h"
#include "profile_error.h"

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
    const bool opened = file == QLatin1String("-") ? input.open(stdin, QIODevice::ReadOnly)
                                                   : (input.setFileName(file), input.open(QIODevice::ReadOnly));
    if (!opened)
        throw UsageError(QStringLiteral("Cannot read %1: %2").arg(file, input.errorString()));
    // One byte more than a profile may have, so that an oversized file is refused as such.
    return input.read(maxProfileTextSize + 1);
}

QString valueText(const Json &value)
{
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
        if (group.fields.isEmpty())
            out << group.name << "\t-\t-\t-\n";
        for (const ProfileFieldChange &field : group.fields)
            out << group.name << '\t' << field.path << '\t' << valueText(field.before) << '\t' << valueText(field.after) << '\n';
    }
}

struct ApplyArguments {
    QString device;
    QString file;
    bool dryRun = false;
};

ApplyArguments parseArguments(const QString &command, const QStringList &arguments, bool allowDryRun)
{
    ApplyArguments parsed;
    QStringList positional;
    for (const QString &argument : arguments) {
        if (allowDryRun && argument == QLatin1String("--dry-run"))
            parsed.dryRun = true;
        else if (argument.startsWith(QLatin1String("--")))
            throw UsageError(QStringLiteral("%1: unknown option %2").arg(command, argument));
        else
            positional << argument;
    }
    if (positional.size() != 2)
        throw UsageError(QStringLiteral("%1 takes a device name and a profile file (- for standard input)").arg(command));
    parsed.device = positional[0];
    parsed.file = positional[1];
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

    const BleDevice device = co_await context.connectByName(arguments.device);
    co_await context.bluetooth().readBattery();
    DeviceSettings current = co_await readDeviceSettings(context, device.name);

    VantorOneModel oneTarget;
    VantorConnectModel connectTarget;
    ProfileWritePlan plan;
    try {
        if (oneProfile) {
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

    if (arguments.dryRun || plan.isEmpty()) {
        printChanges(context.out(), plan);
        co_return 0;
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
    context.err().flush();

    QTextStream &out = context.out();
    const ProfileWritePlan::Result result = co_await plan.write(&context.repository(), [&out](const QString &group) {
        out << "Wrote " << group << '\n';
        out.flush();
    });
    if (!result.ok()) {
        context.err() << "vantorctl: writing " << result.notWritten.first() << " failed: " << result.failure << '\n'
                      << "Written: " << (result.written.isEmpty() ? QStringLiteral("nothing") : result.written.join(QStringLiteral(", ")))
                      << '\n'
                      << "Not written: " << result.notWritten.join(QStringLiteral(", ")) << '\n'
                      << "The settings before were saved to " << backup << '\n';
        co_return 1;
    }
    co_return 0;
}

} // namespace

QCoro::Task<int> applyCommand(CliContext &context, QStringList arguments)
{
    co_return co_await applyProfile(context, parseArguments(QStringLiteral("apply"), arguments, true));
}

QCoro::Task<int> diffCommand(CliContext &context, QStringList arguments)
{
    ApplyArguments parsed = parseArguments(QStringLiteral("diff"), arguments, false);
    parsed.dryRun = true;
    co_return co_await applyProfile(context, parsed);
}

} // namespace vantor::cli
