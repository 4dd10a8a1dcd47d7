/*
 * Runs the logind sleep inhibitor against the fake login1 on a private system bus started once for
 * the whole case: with no logind at all, with a lock taken and released, with a release that comes
 * before the grant, and inside a firmware update driven by the update rig. Each test gives its
 * fake a distinct connection name and checks both the Inhibit arguments and, through openLocks,
 * whether the pipe ends it handed out are still held.
 */
#include <QSignalSpy>
#include <QtTest>

#include "../firmware/firmware_rig.h"
#include "fake_login1.h"
#include "logind_sleep_inhibitor.h"
#include "private_system_bus.h"
#include "test_suite.h"

using namespace vantor;
using namespace vantor::test;

// The logind sleep inhibitor against a fake login1 on the tests' private system bus.
class LogindSleepInhibitorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // This must come before anything opens the system bus, so that the inhibitor's system
        // connection lands on the private bus.
        QVERIFY2(m_bus.start(), qPrintable(m_bus.errorString()));
        QString why;
        QVERIFY2(m_bus.isSystemBus(&why), qPrintable(why));
    }

    void withoutLogindTheWorkGoesOn()
    {
        LogindSleepInhibitor inhibitor(QStringLiteral("Vantor Setup"));
        QSignalSpy finished(&inhibitor, &LogindSleepInhibitor::requestFinished);
        inhibitor.acquire(QStringLiteral("test"));
        // No login1 name is on the bus here, so the request still finishes, with false, rather
        // than leaving the work waiting.
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.first().first().toBool(), false);
        QVERIFY(!inhibitor.isHeld());
        inhibitor.release();
    }

    void holdsSleepAndIdleOffUntilReleased()
    {
        FakeLogin1 logind(m_bus.connect(QStringLiteral("fake-login1-a")));
        QVERIFY(logind.start());
        LogindSleepInhibitor inhibitor(QStringLiteral("Vantor Setup"));
        QSignalSpy finished(&inhibitor, &LogindSleepInhibitor::requestFinished);
        inhibitor.acquire(QStringLiteral("Updating firmware"));
        inhibitor.acquire(QStringLiteral("again")); // held already: no second lock
        QVERIFY(finished.wait(5000));
        QVERIFY(inhibitor.isHeld());
        QCOMPARE(logind.calls, QList<QStringList>({{"sleep:idle", "Vantor Setup", "Updating firmware", "block"}}));
        QCOMPARE(logind.openLocks(), 1);
        inhibitor.release();
        QVERIFY(!inhibitor.isHeld());
        // (the finished D-Bus reply lets go of its copy on the next turn of the event loop)
        QTRY_COMPARE(logind.openLocks(), 0);
    }

    void aLockGrantedAfterTheReleaseIsClosedAtOnce()
    {
        FakeLogin1 logind(m_bus.connect(QStringLiteral("fake-login1-b")));
        QVERIFY(logind.start());
        LogindSleepInhibitor inhibitor(QStringLiteral("Vantor Setup"));
        QSignalSpy finished(&inhibitor, &LogindSleepInhibitor::requestFinished);
        inhibitor.acquire(QStringLiteral("short"));
        // Released while Inhibit is still in flight: the one call goes out, but the descriptor
        // that arrives later must be closed at once, so no lock stays open.
        inhibitor.release();
        QVERIFY(finished.wait(5000));
        QVERIFY(!inhibitor.isHeld());
        QCOMPARE(logind.calls.size(), 1);
        QTRY_COMPARE(logind.openLocks(), 0);
    }

    // The update manager's own inhibitor: held while the firmware streams.
    void heldDuringAFirmwareUpdate()
    {
        FakeLogin1 logind(m_bus.connect(QStringLiteral("fake-login1-c")));
        QVERIFY(logind.start());
        Rig rig(Kind::Connect);
        QVERIFY(rig.connect());
        QVERIFY(rig.check());
        // It starts at -1 so that a run where streaming never reports progress fails the
        // comparison with 1 below.
        int openWhileStreaming = -1;
        QObject::connect(rig.manager.get(), &FirmwareUpdateManager::changed, rig.manager.get(), [&] {
            if (rig.manager->isUpdating() && rig.manager->progress() > 0.0)
                openWhileStreaming = std::max(openWhileStreaming, logind.openLocks());
        });
        runAsync(rig.manager->performFirmwareUpdate());
        QCOMPARE(rig.manager->alertMessage(), FirmwareUpdateManager::successMessage);
        QCOMPARE(logind.calls.size(), 1);
        QCOMPARE(logind.calls.first().value(0), QStringLiteral("sleep:idle"));
        QCOMPARE(openWhileStreaming, 1);
        QTRY_COMPARE(logind.openLocks(), 0);
    }

private:
    PrivateSystemBus m_bus;
};

VANTOR_TEST_GUILESS_MAIN(LogindSleepInhibitorTest)
#include "logind_sleep_inhibitor_test.moc"
