#pragma once

#include <memory>

#include "app_state.h"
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
};

} // namespace vantor::test
