#pragma once

#include <QStringList>

#include "async_test.h"
#include "profile_apply.h"
#include "request_sender.h"
#include "settings_profile.h"
#include "simulated_device.h"
#include "simulated_settings.h"
#include "vantor_connect_model.h"
#include "vantor_connect_reader.h"
#include "vantor_one_model.h"
#include "vantor_one_reader.h"

namespace vantor::test {

// Answers requests straight from a simulated device's settings, past its
// link and its faults: the device's store as the app's readers see it.
class StoreSender : public BleRequestSender {
public:
    explicit StoreSender(sim::SimulatedDevice *device) : m_settings(sim::simulatedSettings(device)) {}

    QCoro::Task<std::optional<Json>> sendJsonRequest(Json request, std::optional<int> designator) override
    {
        Q_UNUSED(designator);
        co_return m_settings->handle(request);
    }

private:
    sim::SimulatedSettings *m_settings;
};

// The settings a simulated device holds, as a profile.
inline Json storedProfile(sim::SimulatedDevice *device)
{
    StoreSender sender(device);
    if (device->kind() == sim::SimulatedDevice::Kind::One) {
        VantorOneModel model;
        runAsync(VantorOneReader(&sender).readAll(&model));
        return settingsProfile(model);
    }
    VantorConnectModel model;
    runAsync(VantorConnectReader(&sender).readAll(&model));
    return settingsProfile(model);
}

// Where two profiles differ ("path: before -> after"), derived and identity
// fields left out, and the motion types the One's model remembers for body
// parts other than the current one (the device stores the current one's:
// gesture.motionType).
inline QStringList profileDifferences(const Json &a, const Json &b)
{
    QStringList lines;
    for (const ProfileFieldChange &change : profileFieldChanges(a, b)) {
        if (change.path.startsWith(QLatin1String("gesture.motionTypes.")))
            continue;
        lines << QStringLiteral("%1: %2 -> %3").arg(change.path, QString::fromStdString(change.before.dump()),
                                                   QString::fromStdString(change.after.dump()));
    }
    return lines;
}

// The two profiles, a device's stored one and the app's, cut to what the
// device keeps. The hub keeps none of the system output's settings but its
// mappings: the app's own values for them are left out. It never reports its
// indicator light: the store's value is put in once the app's profile holds one.
inline void keepHeld(sim::SimulatedDevice *device, Json &stored, Json &model)
{
    if (device->kind() != sim::SimulatedDevice::Kind::Connect)
        return;
    const qsizetype system = VantorConnectModel().outputDeviceKeys().indexOf(VantorConnectModel::systemDeviceKey);
    for (Json *profile : {&stored, &model}) {
        Json &output = (*profile)["outputDevices"][size_t(system)];
        for (auto it = output.begin(); it != output.end();) {
            if (it.key() != "actions" && it.key() != "deviceKey")
                it = output.erase(it);
            else
                ++it;
        }
    }
    if (model["hub"]["feedbackLed"].is_null()) {
        stored["hub"]["feedbackLed"] = Json();
    } else {
        const std::optional<Json> hub = sim::simulatedSettings(device)->handle(Json{{"H", "?"}});
        const Json light = hub && hub->contains("H") ? (*hub)["H"].value("FL", Json()) : Json();
        stored["hub"]["feedbackLed"] = light.is_number_integer() ? Json(light.get<int>() == 1 ? "on" : "off") : Json();
    }
}

// Where the app's model differs from what the device keeps, given as a
// stored profile ("path: device -> model", as profileDifferences; see keepHeld).
inline QStringList heldDifferences(sim::SimulatedDevice *device, Json stored, Json model)
{
    keepHeld(device, stored, model);
    return profileDifferences(stored, model);
}

} // namespace vantor::test
