/*
 * Builds a full firmware-update test setup: a simulated device on a simulated central, reached
 * through the real Bluetooth manager and repository, a local HTTPS firmware service, and the
 * update manager for the device's kind, all on millisecond pauses. The Rig constructor wires these
 * in dependency order and starts the service before the manager is given its address. Tests call
 * connect() before check() or failedCheck(), because connect() is what hands the manager the
 * device's version and serial. The manager's clock reads the Rig's now field, so a test moves time
 * by assigning it.
 */
#pragma once

// A simulated device behind a real transport, the simulated HTTPS firmware
// service and the device kind's update manager, on short clocks.

#include <QMetaType>

#include "async_test.h"
#include "ble_vantor_repository.h"
#include "bluetooth_constants.h"
#include "bluetooth_manager.h"
#include "clean_firmware_update_manager.h"
#include "sim_device_firmware.h"
#include "sim_firmware_service.h"
#include "simulated_central.h"
#include "vconnect_firmware_update_manager.h"

namespace vantor::test {

using namespace vantor::sim;
using namespace std::chrono_literals;

// Passed both into the manager's settings and into standard(), so expected alert texts name the
// same contact the manager was given.
inline const QString kContact = QStringLiteral("fw-help@example.org");

// Builds the whole alert text a user sees for a failed update. For example, standard(7, "no
// reply") puts 7 after "error code" and "no reply" after the colon, then appends the contact.
inline QString standard(int code, const QString &message)
{
    return QStringLiteral("The firmware update was unsuccessful (error code %1): %2. Please try the update again. If "
                          "errors continue to occur, contact Vantor for support at %3.")
            .arg(code)
            .arg(message, kContact);
}

inline BleTransportConfig fastTransport()
{
    // Keeps the device's normal transport settings and changes only two: it shortens the pause
    // between burst writes and pushes the refresh interval to an hour, far past any test's run.
    BleTransportConfig config = vantorTransportConfig();
    config.burstInterWriteDelay = 1ms;
    config.refreshInterval = 3600s;
    return config;
}

inline FirmwareUpdateTimings fastTimings()
{
    // Millisecond pauses keep a full update quick, while the 5 s answer limits still leave the
    // simulated device and service room to reply.
    FirmwareUpdateTimings timings;
    timings.devicePause = 1ms;
    timings.initRetryPause = 1ms;
    timings.chunkPause = 1ms;
    timings.deviceAnswerLimit = 5s;
    timings.windowAnswerLimit = 5s;
    return timings;
}

// One simulated device behind a real transport, the simulated HTTPS service,
// and the device kind's update manager.
struct Rig {
    SimulatedDevice::Kind kind;
    // Members are destroyed in reverse declaration order, so the manager goes first and this
    // central last.
    std::unique_ptr<SimulatedCentral> central = std::make_unique<SimulatedCentral>();
    SimulatedDevice *device = nullptr;
    SimDeviceFirmware *firmware = nullptr;
    std::unique_ptr<BluetoothManager> bluetooth;
    std::unique_ptr<BleVantorRepository> repository;
    std::unique_ptr<SimFirmwareService> service = std::make_unique<SimFirmwareService>();
    std::unique_ptr<FirmwareUpdateManager> manager;
    // Fixed starting moment returned by the manager's clock. Tests reassign it to move time.
    QDateTime now = QDateTime(QDate(2030, 1, 1), QTime(12, 0));

    explicit Rig(SimulatedDevice::Kind deviceKind, FirmwareUpdateTimings timings = fastTimings(), int maxMtu = 247)
        : kind(deviceKind)
    {
        const bool one = kind == SimulatedDevice::Kind::One;
        device = central->addDevice(new SimulatedDevice(kind, one ? QStringLiteral("Vantor One") : QStringLiteral("Vantor Connect"),
                                                        QStringLiteral("AA:00:00:00:00:0%1").arg(one ? 1 : 2)));
        device->gatt().maxMtu = maxMtu;
        // Asking for an MTU of 244 also makes the simulated device fail the MTU exchange, so that
        // one value selects both behaviours.
        if (maxMtu == 244)
            device->faults().failMtu = true;
        firmware = SimDeviceFirmware::install(device);
        bluetooth = std::make_unique<BluetoothManager>(central.get(), fastTransport());
        repository = std::make_unique<BleVantorRepository>(bluetooth.get());
        QString error;
        if (!service->start(&error))
            qFatal("service: %s", qPrintable(error));
        // Every Rig serves a 3000-byte image in 1024-byte chunks, set after the service has
        // started.
        service->config().imageSize = 3000;
        service->config().chunkSize = 1024;

        FirmwareServiceSettings settings;
        settings.baseUrl = service->baseUrl();
        settings.caCertificateFile = service->caFile();
        settings.supportContact = kContact;
        // The clock captures this, so a Rig must stay at the same address for as long as the
        // manager lives.
        timings.clock = [this] { return now; };
        if (one)
            manager = std::make_unique<CleanFirmwareUpdateManager>(bluetooth.get(), repository.get(), settings, timings);
        else
            manager = std::make_unique<VConnectFirmwareUpdateManager>(bluetooth.get(), repository.get(), settings, timings);
    }

    bool connect()
    {
        runAsync(bluetooth->connectToDevice(BleDevice{device->deviceId(), device->name()}));
        const Json &sn = device->deviceInformation()["SN"];
        // The serial in the device information may be a JSON string or a number. A string is
        // parsed with std::stoll, which throws if it does not start with digits.
        const qint64 serial = sn.is_string() ? std::stoll(sn.get<std::string>()) : sn.get<qint64>();
        // Must follow the connection. A check made without this call lacks the version and serial.
        manager->updateDeviceInfo(device->firmwareVersion(), serial);
        return bluetooth->isConnected();
    }

    bool check() { return runAsync(manager->checkForFirmwareUpdate()); }

    // The failure of a check, as the user sees it (empty when it succeeded).
    QString failedCheck()
    {
        try {
            // A check that returns false without throwing also yields an empty text.
            check();
        } catch (...) {
            return manager->alertMessage();
        }
        return {};
    }

    // Firmware packets the device received, by their JSON top-level key.
    int firmwarePackets(const char *key) const
    {
        int count = 0;
        for (const QByteArray &packet : device->writtenPackets()) {
            // Counts packets longer than 16 bytes whose byte 12 is 1 and whose bytes from 16 on
            // start with {"key". For example, key "size" matches a body beginning {"size".
            if (packet.size() > 16 && packet[12] == 1 && packet.mid(16).startsWith(QByteArray("{\"") + key + '"'))
                ++count;
        }
        return count;
    }
};

using Kind = SimulatedDevice::Kind;

} // namespace vantor::test

// Lets a Kind be held in a QVariant, which QTest data columns require.
Q_DECLARE_METATYPE(vantor::sim::SimulatedDevice::Kind)
