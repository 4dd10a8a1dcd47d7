#pragma once

#include "app_state_fixture.h"
#include "async_test.h"
#include "simulated_settings.h"

namespace vantor::test {

inline sim::SimSettingsFault settingsFault(sim::SimSettingsFault::Kind kind = sim::SimSettingsFault::Kind::result)
{
    sim::SimSettingsFault result;
    result.kind = kind;
    return result;
}

// An AppState linked to the demo Connect with its settings loaded, and what
// the simulated hub received since.
struct LinkedConnect : AppStateFixture {
    sim::SimulatedDevice *hub = nullptr;
    LinkedConnect()
    {
        runAsync(state->refreshDevices());
        runAsync(state->connectToDevice(QStringLiteral("Vantor Connect")));
        hub = device(QStringLiteral("Vantor Connect"));
        hub->clearLog();
    }
    VantorConnectModel *model() const { return state->connectModel(); }
    sim::SimulatedSettings *settings() const { return sim::simulatedSettings(hub); }
    Json deviceState() const { return settings()->state(); }
    // The wire keys, in order, under `group` of every request received ("OM" -> ["BT1", ...]).
    QStringList writtenItems(const char *group) const
    {
        QStringList items;
        for (const Json &request : hub->receivedRequests()) {
            if (!request.contains(group) || !request[group].is_object())
                continue;
            for (const auto &[item, value] : request[group].items()) {
                if (value != "?") // a read (the hub is read again after a lost reply)
                    items.append(QString::fromStdString(item));
            }
        }
        return items;
    }
};

} // namespace vantor::test
