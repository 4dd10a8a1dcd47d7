#pragma once

#include <memory>

#include "async_test.h"
#include "ble_vantor_repository.h"
#include "bluetooth_constants.h"
#include "bluetooth_manager.h"
#include "simulated_central.h"
#include "simulated_settings.h"

// Texts of the wire (host names, device names) as test data.
Q_DECLARE_METATYPE(std::string)

namespace vantor::test {

// Base64, as the devices carry names.
inline std::string base64(const QByteArray &bytes) { return bytes.toBase64().toStdString(); }

// The real repository, Bluetooth manager and transport, linked to one of the
// demo's simulated devices, on short clocks.
class SimLink {
public:
    explicit SimLink(const QString &deviceName, std::chrono::milliseconds responseTimeout = std::chrono::milliseconds(60))
        : central(sim::createDemoCentral()), device(central->device(deviceName)), settings(sim::simulatedSettings(device))
    {
        BleTransportConfig config = vantorTransportConfig();
        config.responseTimeout = responseTimeout;
        config.interPartDelay = std::chrono::milliseconds(1);
        config.refreshInterval = std::chrono::milliseconds(200);
        manager = std::make_unique<BluetoothManager>(central.get(), config);
        repository = std::make_unique<BleVantorRepository>(manager.get());
        runAsync(manager->connectToDevice(BleDevice{device->deviceId(), device->name()}));
        device->clearLog();
    }

    // The last request the device received, as compact JSON text.
    std::string lastRequest() const
    {
        return device->receivedRequests().isEmpty() ? std::string() : device->receivedRequests().last().dump();
    }
    qsizetype requestCount() const { return device->receivedRequests().size(); }

    std::unique_ptr<sim::SimulatedCentral> central;
    sim::SimulatedDevice *device;
    sim::SimulatedSettings *settings;
    std::unique_ptr<BluetoothManager> manager;
    std::unique_ptr<BleVantorRepository> repository;
};

} // namespace vantor::test
