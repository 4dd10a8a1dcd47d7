/*
 * Parses global options up to the command name, looks the command up in the table, builds the
 * central and the CliContext, and runs the command as a coroutine under the Qt event loop.
 * runCommand reports back through two references, status and finished, which live in runCli's
 * frame. It turns a UsageError into status 2 and any other exception into status 1, then ends the
 * loop with that status. Options after the command name are not parsed here; they go to the
 * command.
 */
#include "cli_runner.h"

#include <cstdio>
#include <memory>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTextStream>

#include "cli_context.h"
#include "diagnostic_record.h"
#include "commands.h"
#include "errors.h"
#include "sim_backup_folder.h"
#include "simulated_settings.h"

namespace vantor::cli {

namespace {

void printUsage(QTextStream &stream)
{
    stream << "Usage: vantorctl [--simulator [--sim-state DIR]] [--verbose] COMMAND [ARGUMENTS]\n\n"
              "Options:\n"
              "  --simulator  use the built-in simulated devices\n"
              "  --sim-state DIR  keep the simulated devices' settings in DIR between runs\n"
              "  --verbose    print diagnostic lines on standard error\n"
              "  --help       show this text\n"
              "  --version    show the version\n\n"
              "Commands:\n";
    // Each synopsis is padded to 22 columns so the summaries line up; a longer synopsis is not cut
    // and pushes its summary to the right.
    for (const Command &command : commands())
        stream << "  " << command.synopsis.leftJustified(22) << command.summary << '\n';
    stream << "\nFirmware options (after the command; with --simulator the service is simulated too):\n"
              "  --firmware-url URL       firmware service base URL, https:// only (env VANTOR_FIRMWARE_URL)\n"
              "  --support-contact EMAIL  contact named in error messages (env VANTOR_SUPPORT_CONTACT)\n"
              "  --firmware-ca FILE       extra trusted CA certificate, PEM (env VANTOR_FIRMWARE_CA)\n"
              "  --allow-unknown-battery  update even when the battery level cannot be read\n"
              "                           (an update needs at least 25 % battery)\n";
}

QCoro::Task<void> runCommand(const Command &command, CliContext &context, QStringList arguments, int &status,
                             bool &finished)
{
    try {
        status = co_await command.run(context, arguments);
    } catch (const UsageError &e) {
        context.err() << "vantorctl: " << e.what() << '\n';
        status = 2;
    } catch (const std::exception &e) {
        context.err() << "vantorctl: " << e.what() << '\n';
        status = 1;
    }
    context.out().flush();
    context.err().flush();
    finished = true;
    // exit does nothing when no event loop is running, which is why finished lets runCli skip exec
    // for a command that ended before its first wait.
    QCoreApplication::exit(status);
}

} // namespace

int runCli(const QStringList &arguments, const CentralFactory &makeCentral)
{
    // This run's diagnostic lines, for "report".
    DiagnosticRecord::install();
    QTextStream err(stderr);
    QTextStream out(stdout);
    bool simulator = false;
    QString simState;
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        // Once the command name has been taken, every later argument belongs to the command,
        // including ones that look like options.
        if (!rest.isEmpty()) {
            rest << arg;
        } else if (arg == QLatin1String("--simulator")) {
            simulator = true;
        } else if (arg == QLatin1String("--sim-state") && i + 1 < arguments.size()) {
            simState = arguments[++i];
        } else if (arg == QLatin1String("--verbose")) {
            QLoggingCategory::setFilterRules(QStringLiteral("vantor.*.debug=true"));
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            printUsage(out);
            return 0;
        } else if (arg == QLatin1String("--version")) {
            out << "vantorctl " << VANTOR_VERSION << '\n';
            return 0;
        } else if (arg.startsWith(QLatin1String("--"))) {
            err << "vantorctl: unknown option " << arg << "\n\n";
            printUsage(err);
            return 2;
        } else {
            // The first non-option argument becomes the command name; a single-dash word other
            // than -h also lands here.
            rest << arg;
        }
    }
    if (rest.isEmpty()) {
        printUsage(err);
        return 2;
    }
    const QString name = rest.takeFirst();
    const auto &table = commands();
    // Some names appear twice in the table (firmware, diff). The first entry is found, and each
    // repeat points to the same function.
    const auto command = std::find_if(table.cbegin(), table.cend(), [&name](const Command &c) { return c.name == name; });
    if (command == table.cend()) {
        err << "vantorctl: unknown command " << name << "\n\n";
        printUsage(err);
        return 2;
    }

    // owner is passed as the central's parent and is declared before context. As a result,
    // context, which holds the raw central pointer, is destroyed first.
    QObject owner;
    QString whyNot;
    BleCentral *central = makeCentral(simulator, &owner, &whyNot);
    if (!central) {
        err << "vantorctl: " << whyNot << '\n';
        return 1;
    }
    if (simulator && !simState.isEmpty())
        sim::persistSimulatedSettings(central, simState);
    // The simulated devices' backups stay apart from the real devices' ones.
    std::unique_ptr<sim::SimBackupFolder> simBackups;
    if (simulator)
        simBackups = std::make_unique<sim::SimBackupFolder>(simState);
    CliContext context(central, simBackups ? simBackups->path() : BackupStore::defaultFolder());
    // status starts at 1, so an event loop that returns without the command having ended reports
    // failure.
    int status = 1;
    bool finished = false;
    auto task = runCommand(*command, context, rest, status, finished);
    // A command that failed before its first wait has already finished.
    if (!finished)
        QCoreApplication::exec();
    return status;
}

} // namespace vantor::cli
