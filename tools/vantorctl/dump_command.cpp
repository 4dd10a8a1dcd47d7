#include "cli_context.h"
#include "commands.h"
#include "device_settings.h"

namespace vantor::cli {

// Reads every settings group into the model of the device's kind and prints
// the model as a profile. As in the app, the kind comes from the name.
QCoro::Task<int> dumpCommand(CliContext &context, QStringList arguments)
{
    if (arguments.size() != 1)
        throw UsageError(QStringLiteral("dump takes one device name"));
    const BleDevice device = co_await context.connectByName(arguments.first());
    co_await context.bluetooth().readBattery();
    const DeviceSettings settings = co_await readDeviceSettings(context, device.name);
    context.out() << QString::fromStdString(settings.profile().dump(2)) << '\n';
    co_return 0;
}

} // namespace vantor::cli
