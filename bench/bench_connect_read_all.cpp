// Cost of loading a whole Connect: VantorConnectReader.readAll against the
// simulated hub through the real repository and transport.
//
//   bench_connect_read_all [reads] [latency-ms]
//
// With no device latency it reports the CPU time per full read (goal: at most
// 5 ms). With a device latency L it reports the wall time of a full read
// against its floor of requests x L (goal: at most 1.01 x the floor).

#include <ctime>
#include <cstdio>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include "ble_vantor_repository.h"
#include "delay.h"
#include "bluetooth_constants.h"
#include "bluetooth_manager.h"
#include "simulated_central.h"
#include "vantor_connect_reader.h"

using namespace vantor;
using namespace std::chrono_literals;

namespace {

double processCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Runs a task to completion on a nested event loop.
void run(QCoro::Task<void> task)
{
    QEventLoop loop;
    bool done = false;
    auto wrapper = [&]() -> QCoro::Task<void> {
        try {
            co_await task;
        } catch (const std::exception &e) {
            std::fprintf(stderr, "read failed: %s\n", e.what());
        }
        done = true;
        loop.quit();
    };
    auto running = wrapper();
    if (!done)
        loop.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int reads = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 200;
    const int latencyMs = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 20;

    auto *central = sim::createDemoCentral(&app);
    sim::SimulatedDevice *hub = central->device(QStringLiteral("Vantor Connect"));
    BluetoothManager manager(central, vantorTransportConfig());
    BleVantorRepository repository(&manager);
    run(manager.connectToDevice(BleDevice{hub->deviceId(), hub->name()}));
    if (!manager.isConnected()) {
        std::fprintf(stderr, "could not connect to the simulated hub\n");
        return 1;
    }

    VantorConnectModel model;
    VantorConnectReader reader(&repository);

    // Zero device latency: CPU per full read (app and simulated device together).
    run(reader.readAll(&model)); // warm-up
    hub->clearLog();
    const double cpuStart = processCpuMs();
    QElapsedTimer wall;
    wall.start();
    for (int i = 0; i < reads; ++i) {
        run(reader.readAll(&model));
        hub->clearLog();
    }
    const double cpuPerRead = (processCpuMs() - cpuStart) / reads;
    std::printf("zero latency: %d reads, %.3f ms CPU and %.3f ms wall per read (goal: CPU <= 5 ms)\n", reads, cpuPerRead,
                double(wall.nsecsElapsed()) / 1e6 / reads);

    // Device latency L: wall time against requests x L.
    hub->faults().replyLatency = std::chrono::milliseconds(latencyMs);
    const int latencyReads = 3;
    double worst = 0;
    qsizetype requests = 0;
    for (int i = 0; i < latencyReads; ++i) {
        hub->clearLog();
        wall.restart();
        run(reader.readAll(&model));
        const double ms = double(wall.nsecsElapsed()) / 1e6;
        requests = hub->receivedRequests().size();
        worst = std::max(worst, ms / (double(requests) * latencyMs));
        std::printf("latency %d ms: %lld requests, %.1f ms wall, floor %lld ms, ratio %.4f\n", latencyMs,
                    static_cast<long long>(requests), ms, static_cast<long long>(requests) * latencyMs,
                    ms / (double(requests) * latencyMs));
    }
    std::printf("worst ratio %.4f (goal: <= 1.01)\n", worst);

    // What the event loop's timers alone cost: the same number of precise
    // waits of L one after the other, with no exchange at all.
    auto timersOnly = [](qsizetype count, int ms) -> QCoro::Task<void> {
        for (qsizetype i = 0; i < count; ++i)
            co_await preciseDelay(std::chrono::milliseconds(ms));
    };
    wall.restart();
    run(timersOnly(requests, latencyMs));
    const double timerMs = double(wall.nsecsElapsed()) / 1e6;
    std::printf("timers alone: %.1f ms for %lld waits of %d ms, ratio %.4f\n", timerMs,
                static_cast<long long>(requests), latencyMs, timerMs / (double(requests) * latencyMs));
    return 0;
}
