#include <QTemporaryDir>
#include <QtTest>

#include "app_state_fixture.h"
#include "async_test.h"
#include "connect_profile.h"
#include "one_profile.h"
#include "settings_profile.h"
#include "simulated_settings.h"

using namespace vantor;

namespace {

struct Linked : test::AppStateFixture {
    QTemporaryDir backups;
    sim::SimulatedDevice *linked;
    explicit Linked(const QString &name) : linked(nullptr)
    {
        state->setBackupStore(BackupStore(backups.path()));
        test::runAsync(state->refreshDevices());
        test::runAsync(state->connectToDevice(name));
        linked = device(name);
        linked->clearLog();
    }
    QList<BackupEntry> list(const QString &kind, qint64 serial) const { return state->backupStore().list(kind, serial); }
};

using Reset = std::function<QCoro::Task<bool>(AppState &)>;

} // namespace

Q_DECLARE_METATYPE(Reset)

// Every reset first saves the device's settings as they were; without that
// backup it does not start.
class TestAppStateBackups : public QObject {
    Q_OBJECT

private Q_SLOTS:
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
        Linked f(device);
        const bool connect = device.contains(QLatin1String("Connect"));
        const QString kind = connect ? QStringLiteral("Connect") : QStringLiteral("One");
        const qint64 serial = connect ? f.state->connectModel()->serialNumber() : f.state->oneModel()->serialNumber();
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
        saved.erase("backup");
        QCOMPARE(QString::fromStdString(saved.dump()), QString::fromStdString(before.dump()));
    }

    void aResetWithoutBackupDoesNotStart()
    {
        Linked f(QStringLiteral("Vantor One"));
        QFile blocker(f.backups.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        f.state->setBackupStore(BackupStore(blocker.fileName()));
        f.state->oneModel()->setGestureSpeed(900);
        QSignalSpy failed(f.state.get(), &AppState::backupFailed);

        QVERIFY(!test::runAsync(f.state->resetVantorOneDeviceSettings()));
        QCOMPARE(failed.size(), 1);
        QVERIFY(f.state->lastBackupError().startsWith(QStringLiteral("Cannot create the backup folder")));
        QCOMPARE(f.state->oneModel()->gestureSpeed(), 900.0);
        QVERIFY(f.linked->receivedRequests().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAppStateBackups)
#include "tst_app_state_backups.moc"
