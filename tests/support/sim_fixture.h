#pragma once

#include <memory>

#include "async_test.h"
#include "bluetooth_constants.h"
#include "bluetooth_manager.h"
#include "simulated_central.h"

namespace vantor::test {

using namespace std::chrono_literals;

// The app's transport configuration on short clocks, so the protocol's rules
// run in milliseconds. The refresh timer is effectively off: tests refresh
// explicitly.
inline BleTransportConfig fastTransportConfig()
{
    BleTransportConfig config = vantorTransportConfig();
    config.responseTimeout = 150ms;
    config.interPartDelay = 20ms;
    config.refreshInterval = std::chrono::hours(1);
    config.livenessReadTimeout = 100ms;
    config.writeWithoutResponseDelay = 1ms;
    config.burstInterWriteDelay = 2ms;
    return config;
}

// The two demo devices behind a BluetoothManager on fast clocks.
struct SimLink {
    explicit SimLink(BleTransportConfig config = fastTransportConfig())
        : central(sim::createDemoCentral()), manager(central.get(), std::move(config))
    {
        one = central->device(QStringLiteral("Vantor One"));
        connect = central->device(QStringLiteral("Vantor Connect"));
    }

    BleTransportManager &transport() { return manager.transport(); }

    static BleDevice record(const sim::SimulatedDevice *device) { return BleDevice{device->deviceId(), device->name()}; }

    void connectTo(sim::SimulatedDevice *device) { runAsync(manager.connectToDevice(record(device))); }
    void refresh() { runAsync(manager.refreshDevices()); }

    std::unique_ptr<sim::SimulatedCentral> central;
    BluetoothManager manager;
    sim::SimulatedDevice *one = nullptr;
    sim::SimulatedDevice *connect = nullptr;
};

} // namespace vantor::test
