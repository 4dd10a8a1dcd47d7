#pragma once

#include "bluetooth_manager.h"
#include "request_sender.h"
#include "vantor_repository.h"

namespace vantor {

inline constexpr int connectDesignator = 0x01;
inline constexpr int oneDesignator = 0x11;

// Turns JSON settings requests into frames and replies back into JSON, and
// fetches the device information of the connected device.
class BleVantorRepository : public VantorRepository, public BleRequestSender {
public:
    explicit BleVantorRepository(BluetoothManager *bluetoothManager);

    QCoro::Task<std::optional<Json>> sendJsonRequest(Json request, std::optional<int> designator = std::nullopt) override;
    QCoro::Task<DeviceInfo> fetchVantorOneInfo() override;
    QCoro::Task<DeviceInfo> fetchVantorConnectInfo() override;

    MessageHeader buildHeader(const QByteArray &body, std::optional<int> designator = std::nullopt) const;
    int designatorForCurrentDevice() const;

private:
    QCoro::Task<DeviceInfo> _fetchDeviceInfo(int designator);

    BluetoothManager *m_bluetoothManager;
};

} // namespace vantor
