/*
 * Checks that AppState saves the linked simulated device's settings before each kind of reset,
 * refuses to start a reset whose backup cannot be written, and keeps simulator backups out of the
 * user's default folder. Each test builds a BackupsLinked fixture. It points the backup store at a
 * fresh temporary folder, lists the devices, connects to the named one and clears its request log.
 * The reset test then reads the single backup file back and compares it with the profile taken
 * before the reset ran.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "app_state_fixture.h"
#include "async_test.h"
#include "connect_profile.h"
#include "one_profile.h"
#include "settings_profile.h"
#include "sim_backup_folder.h"
#include "simulated_settings.h"
#include "test_suite.h"

using namespace vantor;

namespace {

struct BackupsLinked : test::AppStateFixture {
    QTemporaryDir backups;
    sim::SimulatedDevice *linked;
    explicit BackupsLinked(const QString &name) : linked(nullptr)
    {
        state->setBackupStore(BackupStore(backups.path()));
        test::runAsync(state->refreshDevices());
        test::runAsync(state->connectToDevice(name));
        linked = device(name);
        // Clearing the log here means receivedRequests() later holds only requests made by the
        // test body, which the refused-reset test needs to be empty.
        linked->clearLog();
    }
    // Reads the store currently set on state, so after a test swaps in another BackupStore this
    // lists that folder. Kind is "One" or "Connect".
    QList<BackupEntry> list(const QString &kind, qint64 serial) const { return state->backupStore().list(kind, serial); }
};

using Reset = std::function<QCoro::Task<bool>(AppState &)>;

} // namespace

// Registers the Reset function type so QTest columns and QFETCH can carry it.
Q_DECLARE_METATYPE(Reset)

// Every reset first saves the device's settings as they were; without that
// backup it does not start.
class TestAppStateBackups : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the device to link, the reset to run and the reason the single backup must
    // carry; the tracer row resets index 1 and expects "Tracer B".
    void resetsBackUpFirst_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<Reset>("reset");
        QTest::addColumn<QString>("reason");
        QTest::newRow("One device") << "Vantor One" << Reset([](AppState &s) { return s.resetVantorOneDeviceSettings(); })
                                    << "before a device reset";
        QTest::newRow("Connect device")
                << "Vantor Connect" << Reset([](AppState &s) { return s.resetVantorConnectDeviceSettings(); })
                << "before a device reset";
        QTest::newRow("output actions")
                << "Vantor Connect" << Reset([](AppState &s) { return s.resetVantorConnectActions(QStringLiteral("bt2")); })
                << "before resetting the actions of bt2";
        QTest::newRow("tracer") << "Vantor Connect" << Reset([](AppState &s) { return s.resetVantorConnectTracer(1); })
                                << "before resetting Tracer B";
    }

    void resetsBackUpFirst()
    {
        QFETCH(QString, device);
        QFETCH(Reset, reset);
        QFETCH(QString, reason);
        BackupsLinked f(device);
        // "Vantor Connect" contains "Connect", so it gets kind "Connect" and the serial from
        // connectModel; "Vantor One" gets "One" and oneModel.
        const bool connect = device.contains(QLatin1String("Connect"));
        const QString kind = connect ? QStringLiteral("Connect") : QStringLiteral("One");
        const qint64 serial = connect ? f.state->connectModel()->serialNumber() : f.state->oneModel()->serialNumber();
        // Taken before the reset runs, since the reset changes the model this profile is built
        // from.
        const Json before = connect ? settingsProfile(*f.state->connectModel()) : settingsProfile(*f.state->oneModel());

        QVERIFY(test::runAsync(reset(*f.state)));
        const QList<BackupEntry> entries = f.list(kind, serial);
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].reason, reason);
        QFile file(entries[0].filePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        Json saved = Json::parse(file.readAll().toStdString());
        // The backup holds the settings before the reset, as a profile apply takes.
        if (connect)
            ConnectProfile::read(saved);
        else
            OneProfile::read(saved);
        // The saved file carries an extra "backup" member; removing it leaves only the settings to
        // compare with the earlier profile.
        saved.erase("backup");
        QCOMPARE(QString::fromStdString(saved.dump()), QString::fromStdString(before.dump()));
    }

    void aResetWithoutBackupDoesNotStart()
    {
        BackupsLinked f(QStringLiteral("Vantor One"));
        // An ordinary file is created and then used as the backup folder path, so the store cannot
        // create its folder there.
        QFile blocker(f.backups.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        f.state->setBackupStore(BackupStore(blocker.fileName()));
        // An unsaved model change; still being 900 after the refused reset shows the model was
        // neither reset nor reloaded.
        f.state->oneModel()->setGestureSpeed(900);
        QSignalSpy failed(f.state.get(), &AppState::backupFailed);

        QVERIFY(!test::runAsync(f.state->resetVantorOneDeviceSettings()));
        QCOMPARE(failed.size(), 1);
        QVERIFY(f.state->lastBackupError().startsWith(QStringLiteral("Cannot create the backup folder")));
        QCOMPARE(f.state->oneModel()->gestureSpeed(), 900.0);
        // Empty because the fixture cleared the log: no request of the reset reached the device.
        QVERIFY(f.linked->receivedRequests().isEmpty());
    }

    // On the simulated devices (the demo mode) backups go to the simulator's
    // state folder, or without one to a temporary folder of the run; never to
    // the user's backup folder, which holds the real devices' backups.
    void simulatorBackupsStayApart()
    {
        QTemporaryDir home;
        // XDG_DATA_HOME is pointed at a temporary home so BackupStore::defaultFolder() resolves
        // inside it, and the scope guard puts the old value back even when a check returns early.
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
        const auto restore = qScopeGuard([&] { qputenv("XDG_DATA_HOME", dataHome); });
        QTemporaryDir stateFolder;
        QString temporary;
        {
            const sim::SimBackupFolder kept(stateFolder.path());
            // With no state folder the backup folder is a temporary one that exists only while
            // this object lives, which the check after the block confirms.
            const sim::SimBackupFolder once;
            temporary = once.path();
            QCOMPARE(kept.path(), stateFolder.filePath(QStringLiteral("backups")));
            QVERIFY(QDir(temporary).exists());
            QVERIFY2(temporary.startsWith(QDir::tempPath()), qPrintable(temporary));
            // A fresh fixture per folder, each reset leaving exactly one backup under that folder.
            for (const QString &folder : {kept.path(), temporary}) {
                BackupsLinked f(QStringLiteral("Vantor One"));
                f.state->setBackupStore(BackupStore(folder));
                QVERIFY(test::runAsync(f.state->resetVantorOneDeviceSettings()));
                QCOMPARE(f.list(QStringLiteral("One"), f.state->oneModel()->serialNumber()).size(), 1);
                QVERIFY(f.list(QStringLiteral("One"), f.state->oneModel()->serialNumber())[0].filePath.startsWith(folder));
            }
        }
        QVERIFY(!QDir(temporary).exists());
        QVERIFY(QDir(stateFolder.filePath(QStringLiteral("backups"))).exists());
        // The default folder lies under the redirected home and was never created, so no backup
        // went there.
        QVERIFY(BackupStore::defaultFolder().startsWith(home.path()));
        QVERIFY(!QDir(BackupStore::defaultFolder()).exists());
    }
};

VANTOR_TEST_GUILESS_MAIN(TestAppStateBackups)
#include "tst_app_state_backups.moc"
