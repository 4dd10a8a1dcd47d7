/*
 * Connects to one device, reads its information for its type and prints it as a JSON object.
 * Values the device does not report come out as null, and Bluetooth status codes are turned into
 * names.
 */
#include "cli_context.h"
#include "commands.h"
#include "json.h"

namespace vantor::cli {

namespace {

// Code 3 is "connected", 2 is "paired", and any other code is "notPaired".
QString statusName(int code)
{
    switch (code) {
    case 3: return QStringLiteral("connected");
    case 2: return QStringLiteral("paired");
    default: return QStringLiteral("notPaired");
    }
}

} // namespace

QCoro::Task<int> infoCommand(CliContext &context, QStringList arguments)
{
    if (arguments.size() != 1)
        throw UsageError(QStringLiteral("info takes one device name"));
    const BleDevice device = co_await context.connectByName(arguments.first());
    co_await context.bluetooth().readBattery();

    const VantorDeviceType type = context.bluetooth().deviceType();
    DeviceInfo info;
    if (type == VantorDeviceType::vantorConnect)
        info = co_await context.repository().fetchVantorConnectInfo();
    else
        info = co_await context.repository().fetchVantorOneInfo();

    Json out = Json::object();
    // The device's reported name is used if there is one; otherwise the name it was found under.
    out["name"] = info.name.value_or(device.name).toStdString();
    out["id"] = device.deviceId.toStdString();
    out["kind"] = deviceTypeName(type).toStdString();
    out["battery"] = info.batteryLevel;
    out["serialNumber"] = info.serialNumber;
    // A missing firmware version becomes JSON null, not an empty string.
    out["firmwareVersion"] = info.firmwareVersion ? Json(info.firmwareVersion->toStdString()) : Json();
    Json bluetooth = Json::array();
    // With no status list the field is an empty array.
    if (info.bluetoothStatuses) {
        for (int code : *info.bluetoothStatuses)
            bluetooth.push_back(statusName(code).toStdString());
    }
    out["bluetoothStatuses"] = bluetooth;
    if (info.outputDeviceStatus)
        out["outputDeviceStatus"] = *info.outputDeviceStatus;
    else
        out["outputDeviceStatus"] = nullptr;
    context.out() << QString::fromStdString(out.dump(2)) << '\n';
    co_return 0;
}

} // namespace vantor::cli
