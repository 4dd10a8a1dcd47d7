// Benchmarks of the settings exchange, run by hand (see README):
//  1. CPU cost of one settings exchange through the repository, transport and
//     simulated central with zero device latency (target: median <= 50 us);
//  2. wall time of a 6-part request against its pacing floor (5 x 250 ms).
#include <algorithm>
#include <ctime>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include "async_test.h"
#include "ble_vantor_repository.h"
#include "bluetooth_constants.h"
#include "simulated_central.h"

using namespace vantor;

namespace {

double threadCpuMicros()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) / 1e3;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    auto *central = sim::createDemoCentral(&app);
    BluetoothManager manager(central, vantorTransportConfig());
    BleVantorRepository repository(&manager);
    sim::SimulatedDevice *one = central->device(QStringLiteral("Vantor One"));
    test::runAsync(manager.connectToDevice(BleDevice{one->deviceId(), one->name()}));
    if (!manager.isConnected()) {
        out << "could not connect\n";
        return 1;
    }

    const Json request{{"A", "?"}};
    for (int i = 0; i < 200; ++i) // warm-up
        test::runAsync(repository.sendJsonRequest(request));

    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;
    std::vector<double> cpu;
    cpu.reserve(size_t(runs));
    for (int i = 0; i < runs; ++i) {
        one->clearLog();
        const double start = threadCpuMicros();
        test::runAsync(repository.sendJsonRequest(request));
        cpu.push_back(threadCpuMicros() - start);
    }
    out << "settings exchange CPU time: median " << median(cpu) << " us over " << runs
        << " runs (target <= 50 us)\n";
    out.flush();

    // Six parts: 1,368 bytes of body.
    Json big{{"X", std::string(1368 - 8, 'a')}};
    one->faults().resultForNextRequest = 0;
    QElapsedTimer wall;
    wall.start();
    test::runAsync(repository.sendJsonRequest(big));
    const qint64 elapsed = wall.elapsed();
    out << "6-part request wall time: " << elapsed << " ms (pacing floor 1250 ms, overhead "
        << (elapsed - 1250) << " ms)\n";
    return 0;
}
