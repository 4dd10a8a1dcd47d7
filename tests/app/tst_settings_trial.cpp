#include <QFile>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "app_state_fixture.h"
#include "async_test.h"
#include "settings_trial.h"
#include "simulated_settings.h"
#include "settings_profile.h"
#include "trial_record.h"
#include "test_suite.h"

using namespace vantor;

namespace {

const QString oneName = QStringLiteral("Vantor One");

// A test clock: starts at a fixed time and moves only when told.
struct TestClock {
    QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    SettingsTrial::Clock clock()
    {
        return [this] { return now; };
    }
};

// Linked to the demo One with its settings loaded, backups in the test's own
// folder, trials on the test clock (20 s).
struct Trial : test::AppStateFixture {
    QTemporaryDir dir;
    TestClock time;
    explicit Trial(sim::SimulatedCentral *c = sim::createDemoCentral()) : test::AppStateFixture(c) { setUp(); }
    // The app lets go of its trial lock before the folder goes.
    ~Trial() { state.reset(); }
    void setUp()
    {
        state->setBackupStore(BackupStore(dir.filePath(QStringLiteral("backups"))));
        trial()->setClock(time.clock(), false);
        trial()->setTrialSeconds(SettingsTrial::defaultSeconds);
        test::runAsync(state->refreshDevices());
        test::runAsync(state->connectToDevice(oneName));
    }
    SettingsTrial *trial() const { return state->settingsTrial(); }
    sim::SimulatedDevice *one() const { return device(oneName); }
    // The duration between gestures as the simulated device holds it.
    int deviceSpeed() const { return sim::simulatedSettings(one())->state()["DC"]["TM"].get<int>(); }
    // Saves the duration between gestures as the Gesture screen does: the
    // model changes after prepare, then the write.
    bool trySpeed(double speed)
    {
        return test::runAsync(trial()->tryWrite(false, QStringLiteral("gesture settings"), [this, speed] {
            state->oneModel()->setGestureSpeed(speed);
            return state->saveVantorOneGesture();
        }));
    }
    std::optional<TrialRecord> record() const
    {
        return TrialRecordStore(state->backupStore()).load(QStringLiteral("One"), state->oneModel()->serialNumber());
    }
    void advance(int seconds)
    {
        time.now = time.now.addSecs(seconds);
        trial()->tick();
    }
    void waitUntilSettled() { QTRY_VERIFY(trial()->state() != SettingsTrial::Reverting); }
    Json &deviceState() const { return sim::simulatedSettings(one())->state(); }
    QString recordPath() const
    {
        return TrialRecordStore(state->backupStore()).filePath(QStringLiteral("One"), state->oneModel()->serialNumber());
    }
    QString lockPath() const
    {
        return TrialRecordStore(state->backupStore()).lockPath(QStringLiteral("One"), state->oneModel()->serialNumber());
    }
    // A record of another program's trial of the speed, as it writes one.
    TrialRecord foreignRecord(int beforeSpeed, int triedSpeed, QDateTime deadline) const
    {
        TrialRecord record;
        record.kind = QStringLiteral("One");
        record.serialNumber = state->oneModel()->serialNumber();
        record.deviceName = oneName;
        record.deadline = deadline;
        record.change = QStringLiteral("applied profile.json");
        record.before = settingsProfile(*state->oneModel());
        record.before["gesture"]["gestureSpeed"] = beforeSpeed;
        record.changedFields = QStringList{QStringLiteral("gesture.gestureSpeed")};
        record.tried = Json{{"gesture.gestureSpeed", triedSpeed}};
        record.owner = QStringLiteral("vantorctl-test");
        return record;
    }
    // Lost and found again by the system, then connected.
    void reconnect()
    {
        one()->loseLink();
        QTRY_VERIFY(!state->isConnected());
        central->setListed(one(), false);
        test::runAsync(state->refreshDevices());
        central->setListed(one(), true);
        test::runAsync(state->refreshDevices());
        test::runAsync(state->connectToDevice(oneName));
    }
};

sim::SimSettingsFault refusedOnce(int times = 1)
{
    return sim::SimSettingsFault{sim::SimSettingsFault::Kind::result, 8, times};
}

} // namespace

// The rules of a tried change: countdown, keep, revert on time-out and on
// request, a revert the device refuses, a trial cut short by a lost link or
// a closed app, a change the device refuses.
class TestSettingsTrial : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aConfirmedWriteStartsTheCountdownWithTheBeforeValuesOnDisk()
    {
        Trial f;
        const int before = f.deviceSpeed();
        QVERIFY(f.trySpeed(before + 250));
        QCOMPARE(f.trial()->state(), SettingsTrial::Trying);
        QCOMPARE(f.trial()->secondsLeft(), 20);
        QCOMPARE(f.trial()->announcedSeconds(), 20);
        QCOMPARE(f.deviceSpeed(), before + 250);
        const auto record = f.record();
        QVERIFY(record);
        QCOMPARE(record->deviceName, oneName);
        QCOMPARE(record->deadline, f.time.now.addSecs(20));
        QCOMPARE(record->before["gesture"]["gestureSpeed"].get<double>(), double(before));
        QCOMPARE(record->changedFields, QStringList{QStringLiteral("gesture.gestureSpeed")});
        // The record is no backup: the list of backups does not show it.
        QVERIFY(f.state->deviceBackups(false).isEmpty());

        // Counted down each second, announced only every ten.
        f.advance(4);
        QCOMPARE(f.trial()->secondsLeft(), 16);
        QCOMPARE(f.trial()->announcedSeconds(), 20);
        f.advance(6);
        QCOMPARE(f.trial()->secondsLeft(), 10);
        QCOMPARE(f.trial()->announcedSeconds(), 10);
        f.advance(9);
        QCOMPARE(f.trial()->secondsLeft(), 1);
        QCOMPARE(f.trial()->announcedSeconds(), 10);
        QCOMPARE(f.trial()->state(), SettingsTrial::Trying);
    }

    void keepLeavesTheNewValues()
    {
        Trial f;
        const int before = f.deviceSpeed();
        QVERIFY(f.trySpeed(before + 250));
        f.advance(15);
        f.trial()->keep();
        QCOMPARE(f.trial()->state(), SettingsTrial::Idle);
        QVERIFY(!f.record());
        f.advance(60);
        f.waitUntilSettled();
        QCOMPARE(f.deviceSpeed(), before + 250);
        QCOMPARE(f.state->oneModel()->gestureSpeed(), double(before + 250));
        QCOMPARE(f.trial()->notice(), SettingsTrial::NoNotice);
    }

    void revertWritesTheBeforeValuesBack_data()
    {
        QTest::addColumn<bool>("timeOut");
        QTest::newRow("no answer in time") << true;
        QTest::newRow("revert now") << false;
    }
    void revertWritesTheBeforeValuesBack()
    {
        QFETCH(bool, timeOut);
        Trial f;
        const int before = f.deviceSpeed();
        QVERIFY(f.trySpeed(before + 250));
        QSignalSpy reverted(f.trial(), &SettingsTrial::reverted);
        if (timeOut) {
            f.advance(19);
            QCOMPARE(f.trial()->state(), SettingsTrial::Trying);
            f.advance(1);
            f.waitUntilSettled();
        } else {
            QVERIFY(test::runAsync(f.trial()->revert()));
        }
        QCOMPARE(f.trial()->state(), SettingsTrial::Idle);
        QCOMPARE(f.deviceSpeed(), before);
        QCOMPARE(f.state->oneModel()->gestureSpeed(), double(before));
        QCOMPARE(f.trial()->notice(), SettingsTrial::Restored);
        QCOMPARE(reverted.size(), 1);
        QVERIFY(!f.record());
    }

    // The first before-values stay; only the groups that differ are written back.
    void aSecondChangeDuringATrialKeepsTheFirstBeforeValues()
    {
        Trial f;
        const int before = f.deviceSpeed();
        QVERIFY(f.trySpeed(before + 250));
        f.advance(10);
        QVERIFY(f.trySpeed(before + 500));
        QCOMPARE(f.trial()->secondsLeft(), 20);
        f.one()->clearLog();
        QVERIFY(test::runAsync(f.trial()->revert()));
        QCOMPARE(f.deviceSpeed(), before);
        for (const Json &request : f.one()->receivedRequests())
            QVERIFY2(!(request.contains("DC") && request["DC"].contains("ST")), request.dump().c_str());
    }

    // Two resets on a slow link, the second pressed while the first is
    // written: one after the other, one trial whose record holds the
    // settings from before the first, and a backup of those settings.
    void twoResetsOnASlowLinkRunOneAfterTheOther()
    {
        using namespace std::chrono_literals;
        Trial f;
        f.state->oneModel()->setGestureSpeed(900);
        f.state->oneModel()->setJackShortSwitchDuration(300);
        QVERIFY(test::runAsync(f.state->saveVantorOneGesture()));
        QVERIFY(test::runAsync(f.state->saveVantorOneJackActions()));
        const Json held = settingsProfile(*f.state->oneModel());
        f.one()->faults().replyLatency = 25ms;
        const std::function<QCoro::Task<bool>()> reset = [&f] {
            return f.trial()->tryWrite(false, QStringLiteral("device reset"), [&f] { return f.state->resetVantorOneDeviceSettings(); });
        };
        QCoro::Task<bool> first = f.state->runInWriteTurn(false, reset);
        QCoro::Task<bool> second = f.state->runInWriteTurn(false, reset);
        QVERIFY(test::runAsync(std::move(first)));
        QVERIFY(test::runAsync(std::move(second)));
        QCOMPARE(f.trial()->state(), SettingsTrial::Trying);
        QVERIFY(f.record());
        QCOMPARE(QString::fromStdString(f.record()->before.dump()), QString::fromStdString(held.dump()));
        const QList<BackupEntry> backups = f.state->deviceBackups(false);
        QCOMPARE(backups.size(), 2);
        QFile oldest(backups.last().filePath);
        QVERIFY(oldest.open(QIODevice::ReadOnly));
        Json saved = Json::parse(oldest.readAll().toStdString());
        saved.erase("backup");
        QCOMPARE(QString::fromStdString(saved.dump()), QString::fromStdString(held.dump()));
        // The revert puts back what the device held before the first.
        QVERIFY(test::runAsync(f.trial()->revert()));
        QCOMPARE(f.deviceSpeed(), 900);
    }

    void aRevertTheDeviceRefusesIsRetried()
    {
        Trial f;
        const int before = f.deviceSpeed();
        QVERIFY(f.trySpeed(before + 250));
        sim::simulatedSettings(f.one())->setFault("DC.TM", refusedOnce());
        QVERIFY(!test::runAsync(f.trial()->revert()));
        QCOMPARE(f.trial()->state(), SettingsTrial::RevertFailed);
        QCOMPARE(f.trial()->secondsLeft(), SettingsTrial::retrySeconds);
        QVERIFY(f.record());
        QCOMPARE(f.state->oneModel()->gestureSpeed(), double(before + 250));

        f.advance(SettingsTrial::retrySeconds);
        f.waitUntilSettled();
        QCOMPARE(f.trial()->state(), SettingsTrial::Idle);
        QCOMPARE(f.deviceSpeed(), before);
        QCOMPARE(f.trial()->notice(), SettingsTrial::Restored);
        QVERIFY(!f.record());
    }

    // A revert whose reading of the device the lost link cut short has put
    // nothing back: the record stays for the next link, which reverts it.
    void aRevertCutShortWhileReadingKeepsTheRecord()
    {
        Trial f;
        const int before = f.deviceSpeed();
        QVERIFY(f.trySpeed(before + 250));
        f.one()->faults().linkLossAfterWrites = 0;
        QVERIFY(!test::runAsync(f.trial()->revert()));
        f.one()->faults() = sim::SimFaults{};
        QVERIFY(f.trial()->notice() != SettingsTrial::Restored);
        QVERIFY(f.record());
        QCOMPARE(f.deviceSpeed(), before + 250);

        QVERIFY(test::waitUntilListed(*f.state, oneName, 0) || f.bringBack(oneName));
        test::runAsync(f.state->connectToDevice(oneName));
        f.waitUntilSettled();
        QCOMPARE(f.deviceSpeed(), before);
        QVERIFY(!f.record());
    }

    // Only the first attempt backs the device up: retries every few seconds
    // would otherwise push every earlier backup out of the kept few.
    void aRevertRetryMakesNoFurtherBackups()
    {
        Trial f;
        const int before = f.deviceSpeed();
        QVERIFY(f.trySpeed(before + 250));
        sim::simulatedSettings(f.one())->setFault("DC.TM", refusedOnce(3));
        QVERIFY(!test::runAsync(f.trial()->revert()));
        for (int retry = 0; retry < 3; ++retry) {
            f.advance(SettingsTrial::retrySeconds);
            f.waitUntilSettled();
        }
        QCOMPARE(f.trial()->state(), SettingsTrial::Idle);
        QCOMPARE(f.deviceSpeed(), before);
        QCOMPARE(f.state->deviceBackups(false).size(), 1);
    }

    // Only the tried field goes back, and only while the device still holds
    // the tried value; what another program changed since stays.
    void aRevertPutsBackOnlyTriedFieldsTheDeviceStillHolds_data()
    {
        QTest::addColumn<bool>("changedSince");
        QTest::newRow("still as tried") << false;
        QTest::newRow("changed since") << true;
    }
    void aRevertPutsBackOnlyTriedFieldsTheDeviceStillHolds()
    {
        QFETCH(bool, changedSince);
        Trial f;
        const int before = f.deviceSpeed();
        QVERIFY(f.trySpeed(before + 250));
        // Another program writes meanwhile: a field that was not tried, and
        // perhaps the tried one.
        f.deviceState()["OD"]["BT0"]["CD"] = 150;
        if (changedSince)
            f.deviceState()["DC"]["TM"] = before + 500;
        QVERIFY(test::runAsync(f.trial()->revert()));
        QCOMPARE(f.deviceSpeed(), changedSince ? before + 500 : before);
        QCOMPARE(f.deviceState()["OD"]["BT0"]["CD"].get<int>(), 150);
        QCOMPARE(f.state->oneModel()->gestureSpeed(), double(changedSince ? before + 500 : before));
        const QStringList speed{QStringLiteral("gesture.gestureSpeed")};
        QCOMPARE(f.trial()->restoredFields(), changedSince ? QStringList() : speed);
        QCOMPARE(f.trial()->leftAloneFields(), changedSince ? speed : QStringList());
        QCOMPARE(f.trial()->notice(), SettingsTrial::Restored);
        QVERIFY(!f.record());
    }

    // A write that fails part-way leaves tried whatever reached the device:
    // the countdown runs for it, or after a lost link the next connection
    // reverts it.
    void aWriteThatFailsPartWayIsTriedForWhatReachedTheDevice_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("refused") << 0;
        QTest::newRow("timed out") << 1;
        QTest::newRow("link lost") << 2;
    }
    void aWriteThatFailsPartWayIsTriedForWhatReachedTheDevice()
    {
        QFETCH(int, fault);
        Trial f;
        const int before = f.deviceSpeed();
        const int motionBefore = f.deviceState()["DC"]["ST"].get<int>();
        if (fault == 2)
            f.one()->faults().linkLossAfterWrites = 1;
        else
            sim::simulatedSettings(f.one())->setFault(
                    "DC.ST", sim::SimSettingsFault{fault == 0 ? sim::SimSettingsFault::Kind::result : sim::SimSettingsFault::Kind::noReply, 8, -1});
        bool ok = true;
        try {
            ok = test::runAsync(f.trial()->tryWrite(false, QStringLiteral("gesture settings"), [&f, before]() -> QCoro::Task<bool> {
                VantorOneModel *model = f.state->oneModel();
                model->setGestureSpeed(before + 250);
                const MotionType motion = model->getMotionType(model->bodyPart());
                model->setMotionType(model->bodyPart(), motion == MotionType::linear ? MotionType::rotational : MotionType::linear);
                if (!co_await f.state->saveVantorOneGesture())
                    co_return false;
                co_return co_await f.state->saveVantorOneGestureAdvanced();
            }));
        } catch (const std::exception &) {
            ok = false;
        }
        QVERIFY(!ok);
        QCOMPARE(f.deviceSpeed(), before + 250);
        QCOMPARE(f.deviceState()["DC"]["ST"].get<int>(), motionBefore);
        sim::simulatedSettings(f.one())->clearFaults();
        if (fault == 2) {
            QTRY_VERIFY(!f.state->isConnected());
            QVERIFY(f.record());
            f.central->setListed(f.one(), false);
            test::runAsync(f.state->refreshDevices());
            f.central->setListed(f.one(), true);
            test::runAsync(f.state->refreshDevices());
            test::runAsync(f.state->connectToDevice(oneName));
            QCOMPARE(f.trial()->notice(), SettingsTrial::RestoredAfterInterruption);
        } else {
            QCOMPARE(f.trial()->state(), SettingsTrial::Trying);
            QCOMPARE(f.record()->changedFields, QStringList{QStringLiteral("gesture.gestureSpeed")});
            f.advance(SettingsTrial::defaultSeconds);
            f.waitUntilSettled();
            QCOMPARE(f.trial()->notice(), SettingsTrial::Restored);
        }
        QCOMPARE(f.deviceSpeed(), before);
        QCOMPARE(f.trial()->state(), SettingsTrial::Idle);
        QVERIFY(!f.record());
    }

    // A record found more than a day past its deadline (restored from an old
    // copy of the home folder) waits for the person: Revert or Keep.
    void aStaleRecordAsksFirst_data()
    {
        QTest::addColumn<bool>("revert");
        QTest::newRow("revert") << true;
        QTest::newRow("keep") << false;
    }
    void aStaleRecordAsksFirst()
    {
        QFETCH(bool, revert);
        Trial f;
        const int now = f.deviceSpeed();
        const QDateTime deadline = f.time.now.addSecs(-qint64(SettingsTrial::staleAfterHours) * 3600 - 60);
        TrialRecordStore(f.state->backupStore()).save(f.foreignRecord(now + 100, now, deadline));
        f.reconnect();
        QCOMPARE(f.trial()->state(), SettingsTrial::StaleRecord);
        QCOMPARE(f.trial()->staleTriedAt(), deadline);
        QCOMPARE(f.deviceSpeed(), now);
        if (revert) {
            QVERIFY(test::runAsync(f.trial()->revert()));
            QCOMPARE(f.deviceSpeed(), now + 100);
        } else {
            f.trial()->keep();
            QCOMPARE(f.deviceSpeed(), now);
        }
        QCOMPARE(f.trial()->state(), SettingsTrial::Idle);
        QVERIFY(!f.record());

        // Within a day of its deadline a record is reverted at once.
        TrialRecordStore(f.state->backupStore()).save(f.foreignRecord(f.deviceSpeed() + 50, f.deviceSpeed(), f.time.now.addSecs(-3600)));
        const int expected = f.deviceSpeed() + 50;
        f.reconnect();
        QCOMPARE(f.deviceSpeed(), expected);
        QCOMPARE(f.trial()->notice(), SettingsTrial::RestoredAfterInterruption);
    }

    // While another program holds the device's trial the app neither starts
    // one nor reverts that program's record; once it is gone, the record
    // left behind is reverted.
    void anotherProgramsTrialIsLeftToIt()
    {
        Trial f;
        const int now = f.deviceSpeed();
        const TrialRecord foreign = f.foreignRecord(now + 100, now, f.time.now.addSecs(30));
        TrialRecordStore(f.state->backupStore()).save(foreign);
        auto lock = std::make_unique<QLockFile>(f.lockPath());
        lock->setStaleLockTime(0);
        QVERIFY(lock->tryLock(0));

        f.reconnect();
        QCOMPARE(f.trial()->state(), SettingsTrial::Idle);
        QCOMPARE(f.deviceSpeed(), now);
        QSignalSpy refused(f.state.get(), &AppState::trialRefused);
        QSignalSpy notBackedUp(f.state.get(), &AppState::backupFailed);
        QVERIFY(!f.trySpeed(now + 250));
        QCOMPARE(refused.size(), 1);
        QCOMPARE(notBackedUp.size(), 0);
        QVERIFY(f.trial()->lastError().contains(QStringLiteral("Another program")));
        QCOMPARE(f.deviceSpeed(), now);
        QVERIFY(f.record());
        QCOMPARE(f.record()->owner, foreign.owner);

        // The program ended without a word: its record is this app's to revert.
        lock.reset();
        f.reconnect();
        QCOMPARE(f.deviceSpeed(), now + 100);
        QVERIFY(!f.record());
    }

    // A record nested far deeper than any profile, or not a record at all,
    // is set aside with a message, never read into a crash.
    void aBadRecordIsSetAside_data()
    {
        QTest::addColumn<QByteArray>("text");
        const int depth = 200000;
        QTest::newRow("nested deeply") << QByteArray(R"({"format":"vantor-trial","device":{"kind":"One","serialNumber":1},"before":)")
                                                  + QByteArray(depth, '[') + QByteArray(depth, ']') + '}';
        QTest::newRow("not JSON") << QByteArray("{\"format\": \"vantor-trial\", ");
        QTest::newRow("too large") << QByteArray(R"({"format":"vantor-trial","change":")") + QByteArray(maxTrialRecordSize, 'x') + "\"}";
    }
    void aBadRecordIsSetAside()
    {
        QFETCH(QByteArray, text);
        Trial f;
        QDir().mkpath(QFileInfo(f.recordPath()).absolutePath());
        QFile file(f.recordPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        f.reconnect();
        QCOMPARE(f.trial()->notice(), SettingsTrial::RecordSetAside);
        QVERIFY(!QFile::exists(f.recordPath()));
        QVERIFY(QFile::exists(f.trial()->setAsidePath()));
        QVERIFY(f.trial()->setAsidePath().startsWith(f.recordPath() + QStringLiteral(".unreadable-")));
        // Trials go on as before.
        QVERIFY(f.trySpeed(f.deviceSpeed() + 250));
        QCOMPARE(f.trial()->state(), SettingsTrial::Trying);
    }

    void aChangeTheDeviceRefusesStartsNoTrial_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("refused") << int(sim::SimSettingsFault::Kind::result);
        QTest::newRow("no reply") << int(sim::SimSettingsFault::Kind::noReply);
    }
    void aChangeTheDeviceRefusesStartsNoTrial()
    {
        QFETCH(int, kind);
        Trial f;
        const int before = f.deviceSpeed();
        sim::simulatedSettings(f.one())->setFault("DC", sim::SimSettingsFault{sim::SimSettingsFault::Kind(kind), 8, -1});
        bool ok = true;
        try {
            ok = f.trySpeed(before + 250);
        } catch (const std::exception &) {
            ok = false;
        }
        QVERIFY(!ok);
        QCOMPARE(f.trial()->state(), SettingsTrial::Idle);
        QVERIFY(!f.record());
    }

    void unchangedValuesAndTrialsOffStartNothing()
    {
        Trial f;
        const int before = f.deviceSpeed();
        QVERIFY(f.trySpeed(before));
        QCOMPARE(f.trial()->state(), SettingsTrial::Idle);
        QVERIFY(!f.record());

        f.trial()->setTrialSeconds(0);
        QVERIFY(f.trySpeed(before + 250));
        QCOMPARE(f.trial()->state(), SettingsTrial::Idle);
        QVERIFY(!f.record());
        QCOMPARE(f.deviceSpeed(), before + 250);

        f.trial()->setTrialSeconds(5);
        QCOMPARE(f.trial()->trialSeconds(), SettingsTrial::minSeconds);
        f.trial()->setTrialSeconds(600);
        QCOMPARE(f.trial()->trialSeconds(), SettingsTrial::maxSeconds);
    }

    void aLostLinkRevertsAtTheNextConnection()
    {
        Trial f;
        const int before = f.deviceSpeed();
        QVERIFY(f.trySpeed(before + 250));
        f.one()->loseLink();
        QTRY_COMPARE(f.trial()->state(), SettingsTrial::Idle);
        QVERIFY(f.record());
        QCOMPARE(f.deviceSpeed(), before + 250);

        // The lost device is listed again once the system lost and found it.
        f.central->setListed(f.one(), false);
        test::runAsync(f.state->refreshDevices());
        f.central->setListed(f.one(), true);
        test::runAsync(f.state->refreshDevices());
        test::runAsync(f.state->connectToDevice(oneName));
        QCOMPARE(f.trial()->state(), SettingsTrial::Idle);
        QCOMPARE(f.deviceSpeed(), before);
        QCOMPARE(f.state->oneModel()->gestureSpeed(), double(before));
        QCOMPARE(f.trial()->notice(), SettingsTrial::RestoredAfterInterruption);
        QVERIFY(!f.record());
    }

    void aClosedAppRevertsAtItsNextStart()
    {
        auto *central = sim::createDemoCentral();
        Trial f(central);
        const int before = f.deviceSpeed();
        QVERIFY(f.trySpeed(before + 250));
        // The app ends during the trial and starts again on the same device and folder.
        f.state.reset();
        f.state = std::make_unique<AppState>(central, test::fastTransportConfig());
        f.setUp();
        QCOMPARE(f.deviceSpeed(), before);
        QCOMPARE(f.trial()->notice(), SettingsTrial::RestoredAfterInterruption);
        QVERIFY(!f.record());
        // A connection without a pending trial changes nothing.
        f.trial()->clearNotice();
        test::runAsync(f.state->connectToDevice(oneName));
        QCOMPARE(f.trial()->notice(), SettingsTrial::NoNotice);
    }

    void aRecordThatCannotBeWrittenStopsTheWrite()
    {
        Trial f;
        QFile blocker(f.dir.filePath(QStringLiteral("blocked")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        f.state->setBackupStore(BackupStore(blocker.fileName()));
        QSignalSpy failed(f.state.get(), &AppState::backupFailed);
        const int before = f.deviceSpeed();
        bool called = false;
        const bool ok = test::runAsync(f.trial()->tryWrite(false, QStringLiteral("gesture settings"), [&] {
            called = true;
            return f.state->saveVantorOneGesture();
        }));
        QVERIFY(!ok);
        QVERIFY(!called);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(f.deviceSpeed(), before);
    }
};

VANTOR_TEST_GUILESS_MAIN(TestSettingsTrial)
#include "tst_settings_trial.moc"
