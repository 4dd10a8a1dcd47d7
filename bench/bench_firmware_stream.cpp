// Benchmark of firmware streaming, run by hand (see README): streams an image
// (default 256 KiB in 4 KiB chunks) to the simulated Connect whose answers come
// L ms (default 20) after each write, with the product's pacing. Reports the
// wall time of the streaming step against its pacing floor (15 ms between the
// writes of a window, L per window, 200 ms between chunks; target <= 1.02 x)
// and the CPU time spent meanwhile (target <= 5 % of wall).
//   bench_firmware_stream [LATENCY_MS] [IMAGE_KIB]
#include <ctime>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include "async_test.h"
#include "ble_vantor_repository.h"
#include "bluetooth_constants.h"
#include "sim_device_firmware.h"
#include "sim_firmware_service.h"
#include "simulated_central.h"
#include "vconnect_firmware_update_manager.h"

using namespace vantor;
using namespace std::chrono_literals;

namespace {

double processCpuMillis()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Data messages of one Connect chunk (127 bytes, then 159 each).
int messagesFor(int chunkBytes)
{
    int count = 1;
    for (int left = chunkBytes - VConnectFirmwareUpdateManager::firstSubChunkRawBytes; left > 0;
         left -= VConnectFirmwareUpdateManager::furtherSubChunkRawBytes)
        ++count;
    return count;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int latencyMs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20;
    const int imageKib = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 256;
    constexpr int chunkSize = 4096;

    auto *central = sim::createDemoCentral(&app);
    sim::SimulatedDevice *device = central->device(QStringLiteral("Vantor Connect"));
    BluetoothManager bluetooth(central, vantorTransportConfig());
    BleVantorRepository repository(&bluetooth);
    sim::SimFirmwareService service;
    QString error;
    if (!service.start(&error)) {
        out << "cannot start the firmware service: " << error << '\n';
        return 1;
    }
    service.config().imageSize = imageKib * 1024;
    service.config().chunkSize = chunkSize;
    FirmwareServiceSettings settings;
    settings.baseUrl = service.baseUrl();
    settings.caCertificateFile = service.caFile();
    VConnectFirmwareUpdateManager manager(&bluetooth, &repository, settings);

    test::runAsync(bluetooth.connectToDevice(BleDevice{device->deviceId(), device->name()}));
    manager.updateDeviceInfo(device->firmwareVersion(), device->deviceInformation()["SN"].is_string()
                                     ? QString::fromStdString(device->deviceInformation()["SN"].get<std::string>()).toLongLong()
                                     : device->deviceInformation()["SN"].get<qint64>());
    if (!test::runAsync(manager.checkForFirmwareUpdate(), 60s)) {
        out << "no update offered\n";
        return 1;
    }
    test::runAsync(manager.step4DownloadFirmware(), 60s);

    device->faults().replyLatency = std::chrono::milliseconds(latencyMs);
    const double cpuStart = processCpuMillis();
    QElapsedTimer wall;
    wall.start();
    test::runAsync(manager.step5StreamFirmwareToDevice(), 600s);
    const double elapsed = double(wall.elapsed());
    const double cpu = processCpuMillis() - cpuStart;

    // The floor: the Init answer, then per window (n - 1) x 15 ms + L, and 200 ms between chunks.
    const int image = imageKib * 1024;
    double floor = latencyMs;
    int chunks = 0;
    for (int offset = 0; offset < image; offset += chunkSize, ++chunks) {
        const int messages = messagesFor(std::min(chunkSize, image - offset));
        for (int left = messages; left > 0; left -= FirmwareUpdateManager::windowSize)
            floor += (std::min(left, FirmwareUpdateManager::windowSize) - 1) * 15 + latencyMs;
    }
    floor += (chunks - 1) * 200;

    out << "streamed " << device->firmwareVersion() << ": " << image << " bytes, " << chunks << " chunks, L=" << latencyMs
        << " ms\n";
    out << "wall " << elapsed << " ms, pacing floor " << floor << " ms, ratio " << QString::number(elapsed / floor, 'f', 4)
        << " (target <= 1.02)\n";
    out << "CPU " << QString::number(cpu, 'f', 1) << " ms = " << QString::number(100.0 * cpu / elapsed, 'f', 2)
        << " % of wall (target <= 5 %)\n";
    return device->firmwareVersion() == QLatin1String("2.2.0") ? 0 : 1;
}
