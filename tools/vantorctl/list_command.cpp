/*
 * Lists the devices found, one per line, with name, id and the kind as far as the name tells,
 * without connecting to any of them.
 */
#include "cli_context.h"
#include "commands.h"

namespace vantor::cli {

namespace {
// The kind as far as the name tells before connecting.
QString kindFromName(const QString &name)
{
    // The "connect" test comes first, so "Vantor Connect" is a Connect; other names starting with
    // "Vantor" (case matters) are a One, and the rest are unknown.
    if (name.contains(QLatin1String("connect"), Qt::CaseInsensitive))
        return QStringLiteral("Connect");
    if (name.startsWith(QLatin1String("Vantor")))
        return QStringLiteral("One");
    return QStringLiteral("unknown");
}
} // namespace

QCoro::Task<int> listCommand(CliContext &context, QStringList arguments)
{
    if (!arguments.isEmpty())
        throw UsageError(QStringLiteral("list takes no arguments"));
    const QList<BleDevice> devices = co_await context.listDevices();
    if (devices.isEmpty())
        context.out() << "No devices found\n";
    for (const BleDevice &device : devices) {
        // A device without a name is shown as "(no name)".
        context.out() << (device.name.isEmpty() ? QStringLiteral("(no name)") : device.name) << '\t' << device.deviceId
                      << '\t' << kindFromName(device.name) << '\n';
    }
    co_return 0;
}

} // namespace vantor::cli
