#include <QTemporaryDir>
#include <QtTest>

#include "backup_store.h"
#include "one_profile.h"
#include "settings_profile.h"
#include "test_suite.h"

using namespace vantor;

namespace {

Json oneProfile(qint64 serial)
{
    VantorOneModel model;
    model.applyDeviceInfo(DeviceInfo{.name = QStringLiteral("Vantor One"), .serialNumber = serial});
    return settingsProfile(model);
}

// A clock that moves on by a second each time it is read.
BackupStore::Clock steppingClock(QDateTime start)
{
    return [start]() mutable {
        const QDateTime now = start;
        start = start.addSecs(1);
        return now;
    };
}

const QDateTime noon(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);

} // namespace

class TestBackupStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // A backup is a profile that apply accepts, with its time and reason.
    void savesAProfileNamedAfterItsTime()
    {
        QTemporaryDir dir;
        BackupStore store(dir.path(), 20, [] { return noon; });
        const QString file = store.save(oneProfile(1234), QStringLiteral("before a device reset"));
        QCOMPARE(file, dir.path() + QStringLiteral("/one-1234/2026-03-01T12-00-00.000Z.json"));
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const Json json = Json::parse(saved.readAll().toStdString());
        QCOMPARE(json["backup"]["reason"], "before a device reset");
        QCOMPARE(json["backup"]["createdAt"], "2026-03-01T12:00:00.000Z");
        OneProfile::read(json);
        // Nothing but the backup is left in the folder (the file was written
        // beside it and renamed into place).
        QCOMPARE(QDir(dir.path() + QStringLiteral("/one-1234")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"2026-03-01T12-00-00.000Z.json"});

        const QList<BackupEntry> entries = store.list(QStringLiteral("One"), 1234);
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].time, noon);
        QCOMPARE(entries[0].reason, QStringLiteral("before a device reset"));
        QCOMPARE(entries[0].filePath, file);
        QVERIFY(store.list(QStringLiteral("One"), 99).isEmpty());
    }

    void keepsTheNewestPerDevice()
    {
        QTemporaryDir dir;
        BackupStore store(dir.path(), 3, steppingClock(noon));
        for (int i = 0; i < 5; ++i)
            store.save(oneProfile(7), QStringLiteral("reset %1").arg(i));
        store.save(oneProfile(8), QStringLiteral("other device"));
        const QList<BackupEntry> entries = store.list(QStringLiteral("One"), 7);
        QStringList reasons;
        for (const BackupEntry &e : entries)
            reasons << e.reason;
        QCOMPARE(reasons, (QStringList{"reset 4", "reset 3", "reset 2"}));
        QCOMPARE(store.list(QStringLiteral("One"), 8).size(), 1);
    }

    // With the clock set back a new backup sorts as the oldest: it stays,
    // and an older one goes in its place.
    void theBackupJustWrittenIsNeverPruned()
    {
        QTemporaryDir dir;
        QDateTime now = noon;
        BackupStore store(dir.path(), 2, [&now] { return now; });
        store.save(oneProfile(7), QStringLiteral("first"));
        now = noon.addSecs(10);
        store.save(oneProfile(7), QStringLiteral("second"));
        now = noon.addDays(-30);
        const QString written = store.save(oneProfile(7), QStringLiteral("clock set back"));
        QVERIFY(QFile::exists(written));
        QStringList reasons;
        for (const BackupEntry &e : store.list(QStringLiteral("One"), 7))
            reasons << e.reason;
        QCOMPARE(reasons, (QStringList{"second", "clock set back"}));
    }

    void twoBackupsInOneMillisecondKeepBoth()
    {
        QTemporaryDir dir;
        BackupStore store(dir.path(), 20, [] { return noon; });
        const QString first = store.save(oneProfile(1), QStringLiteral("a"));
        const QString second = store.save(oneProfile(1), QStringLiteral("b"));
        QVERIFY(first != second);
        QCOMPARE(store.list(QStringLiteral("One"), 1).size(), 2);
        QCOMPARE(store.list(QStringLiteral("One"), 1).first().reason, QStringLiteral("b"));
    }

    // A folder that cannot be made (a file stands in its way; permissions do
    // not stop root) refuses the backup and leaves the earlier ones alone.
    void refusesWhenTheFolderCannotBeWritten()
    {
        QTemporaryDir dir;
        BackupStore good(dir.path(), 20, [] { return noon; });
        good.save(oneProfile(1), QStringLiteral("earlier"));
        QFile blocker(dir.path() + QStringLiteral("/blocked"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        BackupStore blocked(dir.path() + QStringLiteral("/blocked"), 20, [] { return noon; });
        QVERIFY_THROWS_EXCEPTION(BackupError, blocked.save(oneProfile(1), QStringLiteral("reset")));
        QCOMPARE(good.list(QStringLiteral("One"), 1).size(), 1);
    }

    void theAppAndTheToolShareTheFolder()
    {
        const QString folder = BackupStore::defaultFolder();
        QVERIFY2(folder.endsWith(QStringLiteral("/Vantor/backups")), qPrintable(folder));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("tst_backup_store"));
    }
};

VANTOR_TEST_GUILESS_MAIN(TestBackupStore)
#include "tst_backup_store.moc"
