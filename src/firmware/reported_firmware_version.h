#pragma once

#include <chrono>
#include <optional>

#include <QString>

#include <qcoro/qcorotask.h>

#include "ble_central.h"

namespace vantor {

class BluetoothManager;
class BleVantorRepository;

using namespace std::chrono_literals;

// How long to wait for a device to come back after an update, and how often to look.
struct ReportedVersionWait {
    std::chrono::milliseconds limit = 60s;
    std::chrono::milliseconds poll = 1s;
};

// After a firmware update the device may restart: waits until it can be
// reached again (connecting to it once the link is gone) and reads the
// firmware version it reports. Nothing when it does not answer in time.
QCoro::Task<std::optional<QString>> waitForReportedFirmwareVersion(BluetoothManager *bluetooth,
                                                                   BleVantorRepository *repository, BleDevice device,
                                                                   bool isConnect, ReportedVersionWait wait = {});

// Whether the version the device reports after an update is newer than the
// one it reported before.
bool reportsNewerFirmware(const QString &before, const QString &after);

} // namespace vantor
