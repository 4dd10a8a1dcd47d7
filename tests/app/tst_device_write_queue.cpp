#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorotimer.h>

#include "app_state_fixture.h"
#include "async_test.h"
#include "backup_store.h"
#include "device_write_queue.h"
#include "errors.h"
#include "simulated_settings.h"
#include "test_suite.h"

using namespace vantor;
using namespace std::chrono_literals;

namespace {

// Whether a request writes (names a value other than "?").
bool isWrite(const Json &request)
{
    for (const auto &[group, value] : request.items()) {
        if (!value.is_object())
            return value != "?";
        for (const auto &[item, inner] : value.items()) {
            if (inner != "?")
                return true;
        }
    }
    return false;
}

// The top-level keys of the writes the device received, in order.
QStringList writtenGroups(sim::SimulatedDevice *device)
{
    QStringList groups;
    for (const Json &request : device->receivedRequests()) {
        if (isWrite(request))
            groups << QString::fromStdString(request.begin().key());
    }
    return groups;
}

// Ends a test's awaited write whatever it threw (a lost link, a time-out).
QCoro::Task<bool> quietly(QCoro::Task<bool> write)
{
    try {
        co_return co_await std::move(write);
    } catch (const std::exception &) {
        co_return false;
    }
}

struct SlowOne : test::AppStateFixture {
    sim::SimulatedDevice *one = nullptr;
    SlowOne()
    {
        test::runAsync(state->refreshDevices());
        test::runAsync(state->connectToDevice(QStringLiteral("Vantor One")));
        one = device(QStringLiteral("Vantor One"));
        // Slow, but within the response time.
        one->faults().replyLatency = 25ms;
        one->clearLog();
    }
};

} // namespace

class TestDeviceWriteQueue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void turnsComeInOrderAndAnOperationsWritesJoinIt()
    {
        DeviceWriteQueue queue;
        QSignalSpy busy(&queue, &DeviceWriteQueue::busyChanged);
        QStringList order;
        auto operation = [&queue, &order](QString name) -> QCoro::Task<void> {
            DeviceWriteQueue::Turn turn = co_await queue.takeForOperation();
            order << name + QStringLiteral(" starts");
            // Its own write does not wait for the operation it is part of.
            const DeviceWriteQueue::Turn write = co_await queue.take();
            if (write.granted())
                co_await QCoro::sleepFor(5ms);
            order << name + QStringLiteral(" ends");
        };
        QCoro::Task<void> first = operation(QStringLiteral("first"));
        QCoro::Task<void> second = operation(QStringLiteral("second"));
        QCOMPARE(queue.waiting(), 1);
        test::runAsync(std::move(first));
        test::runAsync(std::move(second));
        QCOMPARE(order, (QStringList{"first starts", "first ends", "second starts", "second ends"}));
        // Busy once, from the first turn to the end of the last.
        QCOMPARE(busy.size(), 2);
        QVERIFY(!queue.isBusy());
    }

    void refusedTurnsHoldNothing()
    {
        DeviceWriteQueue queue;
        auto held = [&queue]() -> QCoro::Task<DeviceWriteQueue::Turn> { co_return co_await queue.take(); };
        DeviceWriteQueue::Turn first = test::runAsync(held());
        QCoro::Task<DeviceWriteQueue::Turn> waiting = held();
        queue.refuseWaiting(QStringLiteral("link lost"));
        const DeviceWriteQueue::Turn refused = test::runAsync(std::move(waiting));
        QVERIFY(!refused.granted());
        QCOMPARE(refused.refusal(), QStringLiteral("link lost"));
        QVERIFY(queue.isBusy());
        first.end();
        QVERIFY(!queue.isBusy());
    }

    // A save started while a reset is written waits for the reset's last
    // group; whatever ended the reset, the model then holds what the device
    // holds.
    void aSecondWriteWaitsForTheFirst_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("secondWrites");
        QTest::newRow("none") << QString() << true;
        QTest::newRow("refused") << QStringLiteral("refused") << true;
        QTest::newRow("timed out") << QStringLiteral("timed out") << true;
        QTest::newRow("link lost") << QStringLiteral("link lost") << false;
    }
    void aSecondWriteWaitsForTheFirst()
    {
        QFETCH(QString, failure);
        QFETCH(bool, secondWrites);
        SlowOne f;
        using RequestFault = sim::SimFaults::RequestFault;
        sim::SimFaults &faults = f.one->faults();
        // The reset's third group fails.
        if (failure == "refused") {
            faults.requestFault = RequestFault::refused;
            faults.requestsBeforeFault = 2;
        } else if (failure == "timed out") {
            faults.requestFault = RequestFault::noReply;
            faults.requestsBeforeFault = 2;
            faults.requestFaultTimes = test::fastTransportConfig().maxRetries + 1;
        } else if (failure == "link lost") {
            faults.linkLossAfterWrites = 2;
        }
        QSignalSpy writing(f.state.get(), &AppState::writingChanged);

        QCoro::Task<bool> reset = quietly(f.state->resetVantorOneDeviceSettings());
        QVERIFY(f.state->isWriting());
        f.state->oneModel()->setGestureSpeed(900);
        QCoro::Task<bool> save = quietly(f.state->saveVantorOneGesture());
        // Nothing of the save went out while the reset is written.
        QCOMPARE(writtenGroups(f.one).size(), 1);

        QCOMPARE(test::runAsync(std::move(reset)), failure.isEmpty());
        const int resetWrites = int(writtenGroups(f.one).size());
        QCOMPARE(test::runAsync(std::move(save)), secondWrites);
        QVERIFY(!f.state->isWriting());
        QCOMPARE(writing.size(), 2);
        const QStringList groups = writtenGroups(f.one);
        if (secondWrites) {
            // In order: the save's group after every group of the reset.
            QCOMPARE(groups.size(), resetWrites + 1);
            QCOMPARE(groups.last(), QStringLiteral("DC"));
            // The model holds what the device holds.
            QCOMPARE(f.state->oneModel()->gestureSpeed(), sim::simulatedSettings(f.one)->state()["DC"]["TM"].get<double>());
            if (failure.isEmpty())
                QCOMPARE(f.state->oneModel()->gestureSpeed(), 900.0);
        } else {
            // Refused while it waited: nothing more went out.
            QCOMPARE(groups.size(), resetWrites);
        }
    }

    // An operation that backs up and changes the model first (a reset)
    // does so in its own turn: the backup holds what the device held once
    // the writes before it ended, never a write half-way.
    void anOperationWaitsBeforeItBacksUp()
    {
        SlowOne f;
        QTemporaryDir backups;
        f.state->setBackupStore(BackupStore(backups.path()));
        f.state->oneModel()->setGestureSpeed(900);
        QCoro::Task<bool> save = quietly(f.state->saveVantorOneGesture());
        const std::function<QCoro::Task<bool>()> resetNow = [&f] { return f.state->resetVantorOneDeviceSettings(); };
        QCoro::Task<bool> reset = quietly(f.state->runInWriteTurn(false, resetNow));
        QVERIFY(f.state->backupStore().list(QStringLiteral("One"), f.state->oneModel()->serialNumber()).isEmpty());
        QVERIFY(test::runAsync(std::move(save)));
        QVERIFY(test::runAsync(std::move(reset)));
        const QList<BackupEntry> entries = f.state->backupStore().list(QStringLiteral("One"), f.state->oneModel()->serialNumber());
        QCOMPARE(entries.size(), 1);
        QFile file(entries[0].filePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const Json saved = Json::parse(file.readAll().toStdString());
        QCOMPARE(saved["gesture"]["gestureSpeed"].get<double>(), 900.0);
    }
};

VANTOR_TEST_GUILESS_MAIN(TestDeviceWriteQueue)
#include "tst_device_write_queue.moc"
