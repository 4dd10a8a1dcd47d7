#pragma once

#include <exception>

#include <QByteArray>
#include <QString>

#include "ble_transport_config.h"

namespace vantor {

inline const QString vantorServiceUuid = QStringLiteral("97efbcdd-0ab2-4869-86bd-7b142ac63d73");
inline const QString batteryServiceUuid = QStringLiteral("0000180f-0000-1000-8000-00805f9b34fb");
inline const QString batteryLevelCharacteristicUuid = QStringLiteral("00002a19-0000-1000-8000-00805f9b34fb");
inline const QString deviceInfoServiceUuid = QStringLiteral("0000180a-0000-1000-8000-00805f9b34fb");
inline const QString pnpIdCharacteristicUuid = QStringLiteral("00002a50-0000-1000-8000-00805f9b34fb");

// The transport configuration the app uses.
BleTransportConfig vantorTransportConfig();

// A DeviceError for a non-zero integer "RSLT" in the body; null otherwise.
std::exception_ptr _vantorResponseValidator(const QByteArray &body);

// True for a device log line ("INFO:", "WARN:", "ERROR:", "DEBUG:" anywhere).
bool _vantorShouldSkipBody(const QByteArray &body);

} // namespace vantor
