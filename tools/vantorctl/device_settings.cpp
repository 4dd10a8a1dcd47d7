/*
 * Chooses a device's model from its name and reads all of its settings into that model;
 * DeviceSettings::profile then turns the filled model into a profile JSON.
 */
#include "device_settings.h"

#include "cli_context.h"
#include "settings_profile.h"
#include "vantor_connect_reader.h"
#include "vantor_one_reader.h"

namespace vantor::cli {

ProfileKind deviceKindOfName(const QString &name)
{
    // This is a case-insensitive substring test: "My Connect 2" gives connect, and any name
    // without "connect", including an empty one, gives one.
    return name.toLower().contains(QLatin1String("connect")) ? ProfileKind::connect : ProfileKind::one;
}

Json DeviceSettings::profile() const
{
    // readDeviceSettings sets only the pointer that matches kind; the other stays null.
    return kind == ProfileKind::connect ? settingsProfile(*connect) : settingsProfile(*one);
}

QCoro::Task<DeviceSettings> readDeviceSettings(CliContext &context, QString deviceName)
{
    // Nothing here connects; both reads go through the context's repository, over whatever link it
    // already holds.
    DeviceSettings settings;
    settings.kind = deviceKindOfName(deviceName);
    if (settings.kind == ProfileKind::connect) {
        settings.connect = std::make_unique<VantorConnectModel>();
        const DeviceInfo info = co_await context.repository().fetchVantorConnectInfo();
        settings.connect->applyDeviceInfo(info);
        VantorConnectReader reader(&context.repository());
        co_await reader.readAll(settings.connect.get());
    } else {
        settings.one = std::make_unique<VantorOneModel>();
        const DeviceInfo info = co_await context.repository().fetchVantorOneInfo();
        settings.one->applyDeviceInfo(info);
        VantorOneReader reader(&context.repository());
        co_await reader.readAll(settings.one.get());
    }
    co_return settings;
}

} // namespace vantor::cli
