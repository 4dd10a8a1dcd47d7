/*
 * Runs the firmware command: it checks for, or installs, new firmware on one connected device and
 * then confirms the version the device reports. On a simulated central with no service named, it
 * starts an in-process firmware service and points the settings at it. For an update it checks the
 * battery, picks a manager by device type, checks for an update, backs up the settings and runs
 * the update while a ProgressBar follows the manager's changed signal. The onInterrupt handler and
 * InterruptToCancel share the interrupted flag, so that Ctrl-C becomes a cancellation on the event
 * loop; a second Ctrl-C exits at once.
 */
#include <atomic>
#include <csignal>
#include <cstdio>

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QTimer>

#include <unistd.h>

#include "clean_firmware_update_manager.h"
#include "cli_context.h"
#include "commands.h"
#include "errors.h"
#include "firmware_battery_rule.h"
#include "reported_firmware_version.h"
#include "sim_firmware_service.h"
#include "simulated_central.h"
#include "vconnect_firmware_update_manager.h"

namespace vantor::cli {

namespace {

// Exit status of an update stopped with Ctrl-C (128 + SIGINT, as shells report it).
constexpr int kInterruptedStatus = 130;

// Set in the signal handler and read on the event loop by the poll timer and the command; being
// atomic lets both sides touch it.
std::atomic<bool> interrupted{false};

// The first Ctrl-C only sets the flag, because exchange returns false; a second one finds it
// already true and ends the process with status 130. It uses write and _exit because they can be
// called from a signal handler, and so no destructors run.
extern "C" void onInterrupt(int)
{
    if (interrupted.exchange(true)) {
        // A second Ctrl-C: the user will not wait for an orderly end.
        static const char message[] = "\nvantorctl: interrupted\n";
        // sizeof message - 1 leaves out the terminating NUL; the result is ignored because nothing
        // more can be done here.
        [[maybe_unused]] const auto written = ::write(STDERR_FILENO, message, sizeof message - 1);
        ::_exit(kInterruptedStatus);
    }
}

// Routes Ctrl-C to the update for as long as it lives: the handler only sets a
// flag, and a timer on the event loop turns it into a cancellation, which ends
// the open request to the service or the device at once.
class InterruptToCancel {
public:
    explicit InterruptToCancel(FirmwareUpdateManager *manager)
    {
        // Clears any earlier interrupt, so that only a Ctrl-C pressed while this object lives
        // cancels this update.
        interrupted = false;
        // Keeps the handler that was installed before, so that the destructor can put it back.
        m_previous = std::signal(SIGINT, onInterrupt);
        QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [manager] {
            // cancelRequested stops the 50 ms timer from calling cancelFirmwareUpdate again on
            // every tick after the first Ctrl-C.
            if (interrupted && !manager->cancelRequested())
                manager->cancelFirmwareUpdate();
        });
        // A Ctrl-C reaches the manager within about 50 ms, but only while the event loop runs.
        m_poll.start(50);
    }
    // Puts back the previous SIGINT handler, so Ctrl-C acts as before once the command returns.
    ~InterruptToCancel() { std::signal(SIGINT, m_previous); }
    InterruptToCancel(const InterruptToCancel &) = delete;
    InterruptToCancel &operator=(const InterruptToCancel &) = delete;

private:
    QTimer m_poll;
    void (*m_previous)(int) = SIG_DFL;
};

// For example, 153600 bytes gives "150.0".
QString kib(double bytes) { return QString::number(bytes / 1024.0, 'f', 1); }

// For example, 125 seconds gives "2:05": the seconds are padded to two digits, the minutes are
// not.
QString clock(qint64 seconds)
{
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// The progress line on standard error: a bar, percent, bytes sent, rate and
// time left. Redrawn in place on a terminal; elsewhere a line per tenth.
class ProgressBar {
public:
    ProgressBar(QTextStream &stream, bool terminal) : m_stream(stream), m_terminal(terminal) {}

    // progress is a fraction of the whole. The clock starts at the first positive progress, so the
    // rate leaves out the time before any byte was sent; calls with zero progress before then draw
    // nothing.
    void show(double progress, qint64 totalBytes)
    {
        if (!m_clock.isValid()) {
            if (progress <= 0.0)
                return;
            m_clock.start();
        }
        const int percent = int(progress * 100);
        // When output does not go to a terminal, a line is written only when the tenth changes:
        // 0.37 and then 0.39 are both tenth 3, so the second call writes nothing. On a terminal
        // every call redraws.
        if (!m_terminal && percent / 10 == m_lastTenth)
            return;
        m_lastTenth = percent / 10;

        constexpr int width = 30;
        // For example, progress 0.5 fills 15 of the 30 places with '#' and 15 with '-'.
        const int filled = int(progress * width);
        QString line = QStringLiteral("[%1%2] %3%").arg(QString(filled, QLatin1Char('#')), QString(width - filled, QLatin1Char('-'))).arg(percent, 3);
        if (totalBytes > 0) {
            const double sent = progress * double(totalBytes);
            // At least 1 ms, so that a very early call cannot divide by zero.
            const double seconds = std::max(0.001, m_clock.elapsed() / 1000.0);
            const double rate = sent / seconds;
            line += QStringLiteral("  %1/%2 KiB  %3 KiB/s").arg(kib(sent), kib(double(totalBytes)), kib(rate));
            // Example: total 200000 bytes, 100000 sent after 10 s, gives a rate of 10000 B/s and
            // (200000 - 100000) / 10000 = 10 s, printed as "0:10"; the + 0.5 rounds to the nearest
            // second.
            if (rate > 0)
                line += QStringLiteral("  %1 left").arg(clock(qint64((double(totalBytes) - sent) / rate + 0.5)));
        }
        // The line is padded to the widest line drawn so far, so that a shorter redraw after \r
        // covers what is left of a longer one.
        m_stream << (m_terminal ? QStringLiteral("\r") : QString()) << line.leftJustified(m_width)
                 << (m_terminal ? QString() : QStringLiteral("\n"));
        m_width = std::max(m_width, int(line.size()));
        m_stream.flush();
        m_drawn = true;
    }

    // On a terminal, ends the line that was redrawn in place, so that later output starts on a new
    // line; if nothing was drawn, nothing is added.
    void finish()
    {
        if (m_drawn && m_terminal)
            m_stream << '\n';
        m_stream.flush();
    }

private:
    QTextStream &m_stream;
    bool m_terminal;
    QElapsedTimer m_clock;
    // -1 matches no tenth, so the first line is always written.
    int m_lastTenth = -1;
    int m_width = 0;
    bool m_drawn = false;
};

// The alert text, and on a second line what lies beneath it when the network,
// TLS or the Bluetooth link failed, so that the user knows what to fix.
void reportFailure(CliContext &context, const FirmwareUpdateManager &manager)
{
    // The alert goes to standard error; the cause line is left out when the manager reports no
    // cause.
    context.err() << manager.alertMessage() << '\n';
    if (!manager.failureCause().isEmpty())
        context.err() << "Cause: " << manager.failureCause() << '\n';
}

} // namespace

QCoro::Task<int> firmwareCommand(CliContext &context, QStringList arguments)
{
    QCommandLineParser parser;
    // A single dash before a word is read as a long option, so -firmware-url works like
    // --firmware-url.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    FirmwareServiceSettings::addOptions(parser);
    const QCommandLineOption allowUnknownBattery(QStringLiteral("allow-unknown-battery"),
                                                 QStringLiteral("Update even when the battery level cannot be read."));
    parser.addOption(allowUnknownBattery);
    // parse treats the first element as the program name, so one is put in front of the user's
    // arguments.
    if (!parser.parse(QStringList{QStringLiteral("vantorctl firmware")} + arguments))
        throw UsageError(parser.errorText());
    const QStringList positional = parser.positionalArguments();
    const QString action = positional.value(0);
    // value(0) gives an empty string when there are no arguments, which fails the check for check
    // or update.
    if (positional.size() != 2 || (action != QLatin1String("check") && action != QLatin1String("update")))
        throw UsageError(QStringLiteral("firmware takes check or update and one device name"));

    FirmwareServiceSettings settings = FirmwareServiceSettings::fromCommandLine(parser);
    // On the simulated devices the firmware service is simulated too, in-process,
    // unless a service is named explicitly.
    const bool serviceNamed = parser.isSet(QStringLiteral("firmware-url")) || qEnvironmentVariableIsSet("VANTOR_FIRMWARE_URL");
    // Declared before the manager, so it is destroyed after it and the service stays up for as
    // long as the manager can send requests.
    std::unique_ptr<sim::SimFirmwareService> service;
    if (qobject_cast<sim::SimulatedCentral *>(&context.central()) && !serviceNamed) {
        service = std::make_unique<sim::SimFirmwareService>();
        QString why;
        if (!service->start(&why))
            throw VantorError(QStringLiteral("Cannot start the simulated firmware service: %1").arg(why));
        bool ok = false;
        // The image size is changed only when the variable holds a positive integer; otherwise the
        // service keeps its own size.
        const int imageSize = qEnvironmentVariableIntValue("VANTOR_SIM_FIRMWARE_IMAGE_SIZE", &ok);
        if (ok && imageSize > 0)
            service->config().imageSize = imageSize;
        // These overwrite what fromCommandLine read, so that validate checks the simulated
        // service's address and CA file.
        settings.baseUrl = service->baseUrl();
        settings.caCertificateFile = service->caFile();
    }
    if (const auto problem = settings.validate())
        throw UsageError(*problem);

    const BleDevice device = co_await context.connectByName(positional[1]);
    if (action == QLatin1String("update")) {
        // Before anything goes to the service or the device.
        co_await context.bluetooth().readBattery();
        // Runs before any request to the service: a low battery, or an unknown level without
        // --allow-unknown-battery, ends the command with status 1.
        switch (updateBatteryFor(context.bluetooth().batteryLevel())) {
        case UpdateBattery::sufficient:
            break;
        case UpdateBattery::low:
            context.err() << lowBatteryForUpdateMessage << '\n';
            co_return 1;
        case UpdateBattery::unknown:
            if (!parser.isSet(allowUnknownBattery)) {
                context.err() << unknownBatteryForUpdateMessage << " Pass --allow-unknown-battery to update anyway.\n";
                co_return 1;
            }
            break;
        }
    }
    const VantorDeviceType type = context.bluetooth().deviceType();
    const bool isConnect = type == VantorDeviceType::vantorConnect;
    DeviceInfo info;
    if (isConnect)
        info = co_await context.repository().fetchVantorConnectInfo();
    else
        info = co_await context.repository().fetchVantorOneInfo();

    std::unique_ptr<FirmwareUpdateManager> manager;
    if (isConnect)
        manager = std::make_unique<VConnectFirmwareUpdateManager>(&context.bluetooth(), &context.repository(), settings);
    else
        manager = std::make_unique<CleanFirmwareUpdateManager>(&context.bluetooth(), &context.repository(), settings);
    const QString current = info.firmwareVersion.value_or(QString());
    // A serial number of 0 is passed on as no serial number at all.
    manager->updateDeviceInfo(current, info.serialNumber != 0 ? std::optional(info.serialNumber) : std::nullopt);

    // Made before the check, so that Ctrl-C also cancels the check; it lives until the command
    // returns, including the wait for the version.
    const InterruptToCancel interrupt(manager.get());
    bool checkFailed = false;
    bool available = false;
    // Exceptions from the check are caught so that the manager's own alert and cause can be
    // printed; a cancellation is tested first, so a canceled check exits with 130 and not as a
    // failure.
    try {
        available = co_await manager->checkForFirmwareUpdate();
    } catch (const std::exception &) {
        checkFailed = true;
    }
    if (interrupted) {
        context.err() << "Firmware check canceled.\n";
        co_return kInterruptedStatus;
    }
    if (checkFailed) {
        reportFailure(context, *manager);
        co_return 1;
    }
    context.out() << "Device: " << device.name << " (" << deviceTypeName(type) << ")\n"
                  << "Current version: " << (current.isEmpty() ? QStringLiteral("unknown") : current) << '\n'
                  << "Target version: " << manager->targetVersion().value_or(QString()) << '\n'
                  << "Update available: " << (available ? "yes" : "no") << '\n';
    // Flushed so that the summary appears before any progress written to standard error.
    context.out().flush();
    if (action == QLatin1String("check"))
        co_return 0;
    if (!available) {
        context.out() << "Nothing to update.\n";
        co_return 0;
    }

    // The update may reset the settings: keep them first.
    co_await backUpDeviceSettings(context, device.name, QStringLiteral("before a firmware update"));

    // The bar redraws in place only when standard error is a terminal.
    ProgressBar bar(context.err(), isatty(fileno(stderr)) == 1);
    qint64 totalBytes = 0;
    // The total size is taken from the download response once there is one; until then totalBytes
    // stays 0 and the bar shows no byte counts. The bar is drawn only while the manager reports
    // that it is updating.
    QObject::connect(manager.get(), &FirmwareUpdateManager::changed, manager.get(), [&] {
        if (manager->downloadResponse())
            totalBytes = manager->downloadResponse()->fileSize();
        if (manager->isUpdating())
            bar.show(manager->progress(), totalBytes);
    });
    // The user's --allow-unknown-battery choice is passed on to the update as well.
    co_await manager->performFirmwareUpdate(parser.isSet(allowUnknownBattery));
    bar.finish();

    // A Ctrl-C is reported as a cancellation with status 130, whatever state the manager was left
    // in.
    if (interrupted) {
        context.err() << "Firmware update canceled.\n";
        co_return kInterruptedStatus;
    }
    if (manager->isError()) {
        reportFailure(context, *manager);
        co_return 1;
    }
    context.out() << manager->alertMessage() << '\n';
    context.out().flush();

    // The device restarts into the new firmware: wait for it to come back and
    // ask which version it runs now.
    const ReportedVersionWait wait;
    // wait.limit is counted in milliseconds, as the message below divides it by 1000 to print
    // seconds.
    const std::optional<QString> installed = co_await waitForReportedFirmwareVersion(
            &context.bluetooth(), &context.repository(), device, isConnect, wait);
    if (!installed) {
        context.err() << "The device did not report its firmware version within " << wait.limit.count() / 1000
                      << " seconds; the update could not be confirmed.\n";
        co_return 1;
    }
    context.out() << "Device reports firmware version: " << *installed << '\n';
    // The update counts as done only when the reported version is newer than the one read before
    // the update, as reportsNewerFirmware decides.
    if (!reportsNewerFirmware(current, *installed)) {
        context.err() << "The device still reports firmware version " << *installed
                      << ": the new firmware was not installed.\n";
        co_return 1;
    }
    co_return 0;
}

} // namespace vantor::cli
