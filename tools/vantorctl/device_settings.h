#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include "json.h"
#include "profile_document.h"
#include "vantor_connect_model.h"
#include "vantor_one_model.h"

namespace vantor::cli {

class CliContext;

// As in the app, the device kind comes from the name: a name containing
// "connect" in any letter case is a Connect, any other a One.
ProfileKind deviceKindOfName(const QString &name);

// The connected device's information and every settings group, read into a
// model of its kind.
struct DeviceSettings {
    ProfileKind kind = ProfileKind::one;
    std::unique_ptr<VantorOneModel> one;
    std::unique_ptr<VantorConnectModel> connect;

    Json profile() const;
};

QCoro::Task<DeviceSettings> readDeviceSettings(CliContext &context, QString deviceName);

} // namespace vantor::cli
