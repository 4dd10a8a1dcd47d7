#include "cli_context.h"
#include "commands.h"
#include "settings_profile.h"
#include "vantor_connect_reader.h"
#include "vantor_one_reader.h"

namespace vantor::cli {

// Reads every settings group into the model of the device's kind and prints
// the model as a profile. As in the app, the kind comes from the name.
QCoro::Task<int> dumpCommand(CliContext &context, QStringList arguments)
{
    if (arguments.size() != 1)
        throw UsageError(QStringLiteral("dump takes one device name"));
    const BleDevice device = co_await context.connectByName(arguments.first());
    co_await context.bluetooth().readBattery();

    Json profile;
    if (device.name.toLower().contains(QLatin1String("connect"))) {
        VantorConnectModel model;
        const DeviceInfo info = co_await context.repository().fetchVantorConnectInfo();
        model.applyDeviceInfo(info);
        VantorConnectReader reader(&context.repository());
        co_await reader.readAll(&model);
        profile = settingsProfile(model);
    } else {
        VantorOneModel model;
        const DeviceInfo info = co_await context.repository().fetchVantorOneInfo();
        model.applyDeviceInfo(info);
        VantorOneReader reader(&context.repository());
        co_await reader.readAll(&model);
        profile = settingsProfile(model);
    }
    context.out() << QString::fromStdString(profile.dump(2)) << '\n';
    co_return 0;
}

} // namespace vantor::cli
