#pragma once

#include <QObject>

#include "ble_transport_manager.h"
#include "vantor_device_type.h"

namespace vantor {

// The app's single owner of the transport: builds it with the device profile,
// tells device kinds apart from the PnP ID, and passes every transport
// notification on through changed().
class BluetoothManager : public QObject {
    Q_OBJECT
public:
    explicit BluetoothManager(BleCentral *central, QObject *parent = nullptr);
    // For tests: the same wiring over another transport configuration.
    BluetoothManager(BleCentral *central, BleTransportConfig config, QObject *parent = nullptr);

    BleTransportManager &transport() { return *m_transport; }
    VantorDeviceType deviceType() const { return m_deviceType; }

    QCoro::Task<void> connectToDevice(BleDevice device);
    QCoro::Task<void> refreshDevices();
    QCoro::Task<void> readBattery();
    QCoro::Task<QByteArray> sendMessage(QList<MessagePart> parts, BleTransportManager::ReplyMatcher answersRequest = {});
    QCoro::Task<QByteArray> sendRawAndWaitForResponse(QByteArray packet);

    const QList<BleDevice> &bondedVantorDevices() const { return m_transport->devices(); }
    const std::optional<BleDevice> &connectedDevice() const { return m_transport->connectedDevice(); }
    bool isConnected() const { return m_transport->isConnected(); }
    const std::optional<QString> &disconnectedDeviceName() const { return m_transport->disconnectedDeviceName(); }
    const std::optional<QString> &connectError() const { return m_transport->connectError(); }
    int batteryLevel() const { return m_transport->batteryLevel(); }
    int mtu() const { return m_transport->mtu(); }

    // Reads the product id from a PnP ID value; shorter than 5 bytes changes nothing.
    void _parsePnpId(const QByteArray &bytes);

Q_SIGNALS:
    void changed();

private:
    VantorDeviceType m_deviceType = VantorDeviceType::unknown;
    BleTransportManager *m_transport;
};

} // namespace vantor
