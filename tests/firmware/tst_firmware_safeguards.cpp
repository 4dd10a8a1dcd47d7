/*
 * Checks the update's safeguards against a simulated device driven through the test rig: the
 * battery rule and its check when an update starts, holding off system sleep for exactly the span
 * of an update, asking the restarted device for its new version, comparing reported versions, and
 * updating again after a lost link. RecordingInhibitor is installed in the manager to note when
 * sleep is held and how many packets the device had received at that moment. Tests that update
 * build their own Rig, connect and check first, and run the manager's asynchronous calls to
 * completion with runAsync.
 */
#include <QtTest>

#include "firmware_battery_rule.h"
#include "firmware_rig.h"
#include "reported_firmware_version.h"
#include "test_suite.h"

using namespace vantor;
using namespace vantor::test;

namespace {

// Records when the update holds the computer's sleep off, against what the
// device has received by then.
class RecordingInhibitor : public SleepInhibitor {
public:
    // Keeps the device so that each acquire and release can note how many packets it has been
    // written so far.
    explicit RecordingInhibitor(SimulatedDevice *device) : m_device(device) {}
    void acquire(const QString &why) override
    {
        held = true;
        reason = why;
        // The packet count here shows where in the update sleep was taken, compared with the count
        // taken before the update started.
        packetsAtAcquire = int(m_device->writtenPackets().size());
        ++acquired;
    }
    void release() override
    {
        held = false;
        packetsAtRelease = int(m_device->writtenPackets().size());
        ++released;
    }

    // held reflects the latest call; acquired and released count calls, and the packet counts stay
    // -1 until the matching call happens.
    bool held = false;
    QString reason;
    int acquired = 0;
    int released = 0;
    int packetsAtAcquire = -1;
    int packetsAtRelease = -1;

private:
    SimulatedDevice *m_device;
};

// Hands ownership to the manager and returns a raw pointer for the test to read; it stays valid as
// long as the manager keeps this inhibitor.
RecordingInhibitor *recordSleepInhibitor(Rig &rig)
{
    auto inhibitor = std::make_unique<RecordingInhibitor>(rig.device);
    RecordingInhibitor *raw = inhibitor.get();
    rig.manager->setSleepInhibitor(std::move(inhibitor));
    return raw;
}

} // namespace

class FirmwareSafeguardsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void batteryRule_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("expected");
        // -1 means the level is unknown; below 25 is low, and 25 and above is sufficient.
        QTest::newRow("unknown") << -1 << int(UpdateBattery::unknown);
        QTest::newRow("empty") << 0 << int(UpdateBattery::low);
        QTest::newRow("just below") << 24 << int(UpdateBattery::low);
        QTest::newRow("the minimum") << 25 << int(UpdateBattery::sufficient);
        QTest::newRow("full") << 100 << int(UpdateBattery::sufficient);
    }
    void batteryRule()
    {
        QFETCH(int, level);
        QFETCH(int, expected);
        QCOMPARE(int(updateBatteryFor(level)), expected);
    }

    // The level is read again when the update starts: a device that ran down
    // since the connection is refused, and nothing reaches the service or the device.
    void updateNeedsEnoughBattery_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("allowUnknown");
        QTest::addColumn<QString>("refusal");
        // allowUnknown only lets an unreadable level through; a known low level is refused either
        // way.
        QTest::newRow("24 %") << 24 << false << lowBatteryForUpdateMessage;
        QTest::newRow("24 %, unknown allowed") << 24 << true << lowBatteryForUpdateMessage;
        QTest::newRow("unknown") << -1 << false << unknownBatteryForUpdateMessage;
        QTest::newRow("unknown, allowed") << -1 << true << QString();
        QTest::newRow("25 %") << 25 << false << QString();
    }
    void updateNeedsEnoughBattery()
    {
        QFETCH(int, level);
        QFETCH(bool, allowUnknown);
        QFETCH(QString, refusal);
        Rig rig(Kind::One);
        QVERIFY(rig.connect());
        QCOMPARE(rig.bluetooth->batteryLevel(), -1); // not read by the connection itself
        QVERIFY(rig.check());
        RecordingInhibitor *inhibitor = recordSleepInhibitor(rig);
        // An unknown level is simulated by a failing battery read rather than by a stored level.
        if (level < 0)
            rig.device->faults().failBatteryRead = true;
        else
            rig.device->setBatteryLevel(level);
        // Baselines are taken after the check, so only the update's own writes and service
        // requests are measured.
        const qsizetype packetsBefore = rig.device->writtenPackets().size();
        rig.service->clearRequests();

        runAsync(rig.manager->performFirmwareUpdate(allowUnknown));
        if (refusal.isEmpty()) {
            // Without a refusal the update must run to the end and leave the device on the new
            // firmware.
            QCOMPARE(rig.manager->alertMessage(), FirmwareUpdateManager::successMessage);
            QCOMPARE(rig.device->firmwareVersion(), QStringLiteral("1.5.0"));
            return;
        }
        QCOMPARE(rig.manager->alertMessage(), refusal);
        QVERIFY(rig.manager->isError());
        QVERIFY(rig.manager->alertPending());
        QVERIFY(!rig.manager->isUpdating());
        // A refusal leaves everything untouched: no packets, no service requests, and sleep never
        // held.
        QCOMPARE(rig.device->writtenPackets().size(), packetsBefore);
        QVERIFY(rig.service->requests().isEmpty());
        QCOMPARE(inhibitor->acquired, 0);
        // The check is kept: once charged, the update starts without a new check.
        rig.device->faults().failBatteryRead = false;
        rig.device->setBatteryLevel(80);
        // The refusal alert is dismissed before the second try, which uses the default argument.
        rig.manager->dismissAlert();
        runAsync(rig.manager->performFirmwareUpdate());
        QCOMPARE(rig.manager->alertMessage(), FirmwareUpdateManager::successMessage);
    }

    // Sleep is held off from the first firmware message of the update to its
    // end, whatever the outcome.
    void sleepIsHeldOffForTheWholeUpdate_data()
    {
        QTest::addColumn<QString>("outcome");
        QTest::newRow("success") << "success";
        QTest::newRow("window refused") << "failure";
        QTest::newRow("cancelled") << "cancel";
    }
    void sleepIsHeldOffForTheWholeUpdate()
    {
        QFETCH(QString, outcome);
        Rig rig(Kind::Connect);
        QVERIFY(rig.connect());
        QVERIFY(rig.check());
        RecordingInhibitor *inhibitor = recordSleepInhibitor(rig);
        const int packetsBefore = int(rig.device->writtenPackets().size());
        // The failure row injects a result at window 2, point 1 of the transfer, which the test
        // expects to end the update in an error.
        if (outcome == QLatin1String("failure"))
            rig.firmware->faults().resultAtWindow = SimWindowPoint{2, 1};
        bool heldWhileStreaming = false;
        // The handler runs on each change of the manager; once progress is above zero during the
        // update, it records whether sleep is held and, in the cancel row, cancels from inside the
        // update.
        QObject::connect(rig.manager.get(), &FirmwareUpdateManager::changed, rig.manager.get(), [&] {
            if (rig.manager->progress() > 0.0 && rig.manager->isUpdating()) {
                heldWhileStreaming = inhibitor->held;
                if (outcome == QLatin1String("cancel"))
                    rig.manager->cancelFirmwareUpdate();
            }
        });

        runAsync(rig.manager->performFirmwareUpdate());
        QVERIFY(heldWhileStreaming);
        // Exactly one acquire and one release for every outcome, and the reason text must be set.
        QCOMPARE(inhibitor->acquired, 1);
        QCOMPARE(inhibitor->released, 1);
        QVERIFY(!inhibitor->held);
        QVERIFY(!inhibitor->reason.isEmpty());
        // Taken before the encryption setup, the update's first message; let go after its last.
        QCOMPARE(inhibitor->packetsAtAcquire, packetsBefore);
        QCOMPARE(inhibitor->packetsAtRelease, int(rig.device->writtenPackets().size()));
        // Only the refused window counts as an error; a cancel does not.
        QCOMPARE(rig.manager->isError(), outcome == QLatin1String("failure"));
    }

    // After the update the device is asked for the version it now runs, also
    // when it restarts and its link drops.
    void versionReportedAfterTheUpdate_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("reported");
        QTest::newRow("stays connected") << "stays" << "1.5.0";
        QTest::newRow("restarts: link drops, device comes back") << "restarts" << "1.5.0";
        QTest::newRow("does not come back") << "gone" << QString();
    }
    void versionReportedAfterTheUpdate()
    {
        QFETCH(QString, device);
        QFETCH(QString, reported);
        Rig rig(Kind::One);
        QVERIFY(rig.connect());
        QVERIFY(rig.check());
        SimulatedDevice *sim = rig.device;
        runAsync(rig.manager->performFirmwareUpdate());
        QCOMPARE(rig.manager->alertMessage(), FirmwareUpdateManager::successMessage);
        if (device != QLatin1String("stays")) {
            // The device restarts into the new firmware.
            sim->loseLink();
            QVERIFY(!rig.bluetooth->isConnected());
            // A refused connection stands for a device that never comes back after restarting.
            sim->faults().refuseConnect = device == QLatin1String("gone");
        }

        ReportedVersionWait wait;
        // The wait gives up after 300 ms, trying every 20 ms, so the "gone" row ends quickly with
        // no version.
        wait.limit = 300ms;
        wait.poll = 20ms;
        const std::optional<QString> version = runAsync(waitForReportedFirmwareVersion(
                rig.bluetooth.get(), rig.repository.get(), BleDevice{sim->deviceId(), sim->name()}, false, wait));
        // A device that does not come back gives no value, read here as empty text, and stays
        // disconnected.
        QCOMPARE(version.value_or(QString()), reported);
        QCOMPARE(rig.bluetooth->isConnected(), device != QLatin1String("gone"));
    }

    void newerFirmwareReported_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("newer");
        // A leading "v" does not matter, so "1.4.2" and "v1.4.2" are the same, and an unknown
        // earlier version makes any report count as newer.
        QTest::newRow("newer") << "1.4.2" << "1.5.0" << true;
        QTest::newRow("same") << "1.4.2" << "v1.4.2" << false;
        QTest::newRow("older") << "2.1.0" << "2.0.9" << false;
        QTest::newRow("before unknown") << "" << "1.0.0" << true;
    }
    void newerFirmwareReported()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, newer);
        QCOMPARE(reportsNewerFirmware(before, after), newer);
    }

    // The simulated device forgets what belonged to the lost link (the
    // negotiated MTU, the firmware session) and answers a new check and
    // update after reconnecting, also when the new link keeps the default MTU.
    void updateAfterALinkLossAndReconnect_data()
    {
        QTest::addColumn<bool>("mtuOnReconnect");
        QTest::newRow("MTU negotiated again") << true;
        QTest::newRow("MTU request fails on the new link") << false;
    }
    void updateAfterALinkLossAndReconnect()
    {
        QFETCH(bool, mtuOnReconnect);
        Rig rig(Kind::One);
        QVERIFY(rig.connect());
        QCOMPARE(rig.bluetooth->mtu(), 247);
        QVERIFY(rig.check());
        // The link is dropped during window 1, so the first update ends in an error with the
        // device disconnected.
        rig.firmware->faults().linkLossAtWindow = SimWindowPoint{1, 2};
        runAsync(rig.manager->performFirmwareUpdate());
        QVERIFY(rig.manager->isError());
        QVERIFY(!rig.bluetooth->isConnected());

        rig.manager->dismissAlert();
        rig.device->faults().failMtu = !mtuOnReconnect;
        QVERIFY(rig.connect());
        // The first link negotiates 247; when the MTU request fails on the new link the rig
        // reports 244, and the update must still succeed.
        QCOMPARE(rig.bluetooth->mtu(), mtuOnReconnect ? 247 : 244);
        QVERIFY(rig.check());
        runAsync(rig.manager->performFirmwareUpdate());
        QCOMPARE(rig.manager->alertMessage(), FirmwareUpdateManager::successMessage);
        // After the reconnect the whole update completes: the simulated firmware counts 3000 bytes
        // received and the device reports 1.5.0.
        QCOMPARE(rig.firmware->bytesReceived(), qint64(3000));
        QCOMPARE(rig.device->firmwareVersion(), QStringLiteral("1.5.0"));
    }
};

VANTOR_TEST_GUILESS_MAIN(FirmwareSafeguardsTest)
#include "tst_firmware_safeguards.moc"
