/*
 * Polls a device after an update until it reports a firmware version, reconnecting when the link
 * is down or held by another device. It also compares two versions by their parsed values.
 */
#include "reported_firmware_version.h"

#include <QElapsedTimer>
#include <QPointer>

#include "ble_vantor_repository.h"
#include "bluetooth_manager.h"
#include "delay.h"
#include "firmware_logging.h"
#include "firmware_version.h"

namespace vantor {

QCoro::Task<std::optional<QString>> waitForReportedFirmwareVersion(BluetoothManager *bluetooth,
                                                                   BleVantorRepository *repository, BleDevice device,
                                                                   bool isConnect, ReportedVersionWait wait)
{
    // The QPointer ends the loop if the manager is destroyed during any await.
    QPointer<BluetoothManager> link(bluetooth);
    QElapsedTimer clock;
    clock.start();
    while (link) {
        const bool linked = link->isConnected() && link->connectedDevice()
                && link->connectedDevice()->deviceId == device.deviceId;
        if (!linked) {
            // Connecting also lists the device again after its link dropped.
            co_await link->connectToDevice(device);
            if (!link)
                break;
        }
        if (link->isConnected()) {
            // A failed read is only logged, and the next poll tries again.
            try {
                DeviceInfo info;
                if (isConnect)
                    info = co_await repository->fetchVantorConnectInfo();
                else
                    info = co_await repository->fetchVantorOneInfo();
                if (info.firmwareVersion)
                    co_return info.firmwareVersion;
            } catch (const std::exception &e) {
                qCDebug(lcFirmware).noquote() << "FirmwareUpdate: device information after the update: " << e.what();
            }
        }
        // The limit is checked only after an attempt, so at least one attempt always runs, and the
        // wait can overrun the limit by the length of the last attempt.
        if (clock.elapsed() >= wait.limit.count())
            break;
        co_await preciseDelay(wait.poll);
    }
    co_return std::nullopt;
}

bool reportsNewerFirmware(const QString &before, const QString &after)
{
    // For example, "1.4.2+3" is newer than "v1.4.2" because its build of 3 is greater than 0.
    return parseVersion(before) < parseVersion(after);
}

} // namespace vantor
