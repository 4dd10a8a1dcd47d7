/*
 * Wraps one BleTransportManager, built from the Vantor configuration unless a test passes another,
 * and forwards connection, device and message calls to it. It also reads the product id from the
 * PnP ID bytes the transport hands back, to set the device type.
 */
#include "bluetooth_manager.h"

#include "bluetooth_constants.h"

namespace vantor {

BluetoothManager::BluetoothManager(BleCentral *central, QObject *parent)
    : BluetoothManager(central, vantorTransportConfig(), parent)
{
}

BluetoothManager::BluetoothManager(BleCentral *central, BleTransportConfig config, QObject *parent)
    : QObject(parent),
      m_transport(new BleTransportManager(std::move(config), central, [this](const QByteArray &bytes) { _parsePnpId(bytes); },
                                          this))
{
    connect(m_transport, &BleTransportManager::changed, this, &BluetoothManager::changed);
}

void BluetoothManager::_parsePnpId(const QByteArray &bytes)
{
    if (bytes.size() < 5)
        return;
    // Bytes 3 and 4 form a little-endian product id: 0x34 followed by 0x12 gives 52 + 256 * 18 =
    // 4660.
    const int productId = quint8(bytes[3]) + 256 * quint8(bytes[4]);
    m_deviceType = deviceTypeForProductId(productId);
}

QCoro::Task<void> BluetoothManager::connectToDevice(BleDevice device)
{
    // Reset before connecting, so the type reads unknown until the new device's PnP ID is parsed,
    // and requests meanwhile use the One designator.
    m_deviceType = VantorDeviceType::unknown;
    co_await m_transport->connect(std::move(device));
}

QCoro::Task<void> BluetoothManager::refreshDevices()
{
    co_await m_transport->refreshDevices();
}

QCoro::Task<void> BluetoothManager::readBattery()
{
    co_await m_transport->readBattery();
}

QCoro::Task<QByteArray> BluetoothManager::sendMessage(QList<MessagePart> parts, BleTransportManager::ReplyMatcher answersRequest)
{
    co_return co_await m_transport->sendMessage(std::move(parts), std::move(answersRequest));
}

QCoro::Task<QByteArray> BluetoothManager::sendRawAndWaitForResponse(QByteArray packet)
{
    co_return co_await m_transport->sendRawAndWaitForResponse(std::move(packet));
}

} // namespace vantor
