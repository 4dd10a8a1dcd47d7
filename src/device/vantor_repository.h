#pragma once

#include <qcoro/qcorotask.h>

#include "device_info.h"

namespace vantor {

// Source of device information: the connected device, or placeholders.
class VantorRepository {
public:
    virtual ~VantorRepository() = default;
    virtual QCoro::Task<DeviceInfo> fetchVantorOneInfo() = 0;
    virtual QCoro::Task<DeviceInfo> fetchVantorConnectInfo() = 0;
};

// Fixed placeholder information while no device is connected.
class DefaultVantorRepository : public VantorRepository {
public:
    QCoro::Task<DeviceInfo> fetchVantorOneInfo() override;
    QCoro::Task<DeviceInfo> fetchVantorConnectInfo() override;
};

} // namespace vantor
