#pragma once

#include <QList>

#include "app_state_fixture.h"
#include "async_test.h"
#include "simulated_settings.h"

namespace vantor::test {

// A JSON value as the device received it: 2, [1,2,0].
inline QString text(const Json &value)
{
    return QString::fromStdString(value.dump());
}

inline sim::SimSettingsFault failing(int requests = -1)
{
    sim::SimSettingsFault fault;
    fault.kind = sim::SimSettingsFault::Kind::result;
    fault.remaining = requests;
    return fault;
}

// An AppState linked to the demo One with its settings loaded; the device's
// request log starts empty.
struct LinkedOne : AppStateFixture {
    sim::SimulatedDevice *one = nullptr;
    LinkedOne()
    {
        runAsync(state->refreshDevices());
        runAsync(state->connectToDevice(QStringLiteral("Vantor One")));
        one = device(QStringLiteral("Vantor One"));
        one->clearLog();
    }
    VantorOneModel *model() const { return state->oneModel(); }
    sim::SimulatedSettings *settings() const { return sim::simulatedSettings(one); }
    // Every write of a group ("DC") or of an item of "OD" ("JCK") the device received.
    QList<Json> writes(const std::string &group, const std::string &item = {}) const
    {
        QList<Json> result;
        for (const Json &request : one->receivedRequests()) {
            if (!request.contains(group) || !request[group].is_object())
                continue;
            if (item.empty())
                result.append(request[group]);
            else if (request[group].contains(item))
                result.append(request[group][item]);
        }
        return result;
    }
};

} // namespace vantor::test
