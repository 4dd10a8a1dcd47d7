#pragma once

#include <QTemporaryDir>

#include "app_state_fixture.h"
#include "async_test.h"
#include "simulated_settings.h"

namespace vantor::test {

// An AppState linked to the demo Connect with its settings loaded and the
// device's log cleared; resets back up into a folder of the test's own.
struct LinkedTracerHub : AppStateFixture {
    sim::SimulatedDevice *hub = nullptr;
    QTemporaryDir backups;
    LinkedTracerHub()
    {
        state->setBackupStore(BackupStore(backups.path()));
        runAsync(state->refreshDevices());
        runAsync(state->connectToDevice(QStringLiteral("Vantor Connect")));
        hub = device(QStringLiteral("Vantor Connect"));
        hub->clearLog();
    }
    VantorConnectModel *model() const { return state->connectModel(); }
    sim::SimulatedSettings *settings() const { return sim::simulatedSettings(hub); }
    // Makes every write of that group fail with a device result.
    void rejectWrites(const std::string &group) const
    {
        sim::SimSettingsFault rejected;
        rejected.kind = sim::SimSettingsFault::Kind::result;
        settings()->setFault(group, rejected);
    }
    // The groups and items of every request the hub received, as "M:T1", in order.
    QStringList requestShapes() const
    {
        QStringList shapes;
        for (const Json &request : hub->receivedRequests()) {
            for (auto group = request.begin(); group != request.end(); ++group) {
                if (!group->is_object())
                    continue;
                for (auto item = group->begin(); item != group->end(); ++item)
                    shapes.append(QString::fromStdString(group.key() + ":" + item.key()));
            }
        }
        return shapes;
    }
    // The last write the hub received for that group and item.
    Json lastWrite(const std::string &group, const std::string &item) const
    {
        Json found;
        for (const Json &request : hub->receivedRequests()) {
            if (request.contains(group) && request[group].is_object() && request[group].contains(item)
                && request[group][item].is_object())
                found = request[group][item];
        }
        return found;
    }
    const TracerConfig &tracer(const QString &name) const { return *model()->getTracer(name); }
};

} // namespace vantor::test
