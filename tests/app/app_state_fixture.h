#pragma once

#include <memory>

#include <QTest>

#include "app_state.h"
#include "async_test.h"
#include "bluetooth_constants.h"
#include "simulated_central.h"

namespace vantor::test {

// The transport's rules on short clocks, so tests of whole flows stay fast.
inline BleTransportConfig fastTransportConfig()
{
    BleTransportConfig config = vantorTransportConfig();
    config.responseTimeout = std::chrono::milliseconds(150);
    config.interPartDelay = std::chrono::milliseconds(2);
    config.refreshInterval = std::chrono::milliseconds(40);
    config.livenessReadTimeout = std::chrono::milliseconds(100);
    config.writeWithoutResponseDelay = std::chrono::milliseconds(1);
    config.burstInterWriteDelay = std::chrono::milliseconds(1);
    return config;
}

// Waits until the system lists the device again (after a lost link, say).
inline bool waitUntilListed(AppState &state, const QString &name, int milliseconds = 3000)
{
    return QTest::qWaitFor([&] {
        for (const BleDevice &device : state.bluetoothManager().bondedVantorDevices()) {
            if (device.name == name)
                return true;
        }
        return false;
    }, milliseconds);
}

// An AppState over a simulated central holding the demo's two devices.
struct AppStateFixture {
    std::unique_ptr<sim::SimulatedCentral> central;
    std::unique_ptr<AppState> state;

    explicit AppStateFixture(sim::SimulatedCentral *c = sim::createDemoCentral())
        : central(c), state(std::make_unique<AppState>(c, fastTransportConfig()))
    {
    }
    // Over a state built by the caller on the same central.
    AppStateFixture(sim::SimulatedCentral *c, std::unique_ptr<AppState> s) : central(c), state(std::move(s)) {}
    ~AppStateFixture()
    {
        state.reset();
        central.reset();
    }

    sim::SimulatedDevice *device(const QString &name) const { return central->device(name); }

    // A device whose link was lost is listed again only after the system
    // stopped listing it (out of range and back, say).
    bool bringBack(const QString &name)
    {
        central->setListed(device(name), false);
        runAsync(state->refreshDevices());
        central->setListed(device(name), true);
        runAsync(state->refreshDevices());
        return waitUntilListed(*state, name);
    }
};

} // namespace vantor::test
