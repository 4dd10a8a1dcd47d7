/*
 * Tests SettingsTransfer together with the helpers that describe profile changes.
 * profileChangeLine turns one changed field into a line in screen wording, and profileGroupTitle
 * names a group after its screen. SettingsTransfer reads a profile file or backup, lists its
 * differences from the linked device by section, and writes them only after saving a backup, then
 * reports full, partial or no success. Profile files are built from the device's current profile
 * with selected fields overwritten by JSON pointer, so only those fields differ. Backup stores
 * pointed at a plain file make the backup step fail on demand, and FirmwareFlow is checked against
 * the same backup-first rule.
 */
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

#include "firmware_flow.h"
#include "linked_connect.h"
#include "linked_one.h"
#include "profile_change_texts.h"
#include "settings_profile.h"
#include "settings_transfer.h"
#include "test_suite.h"

using namespace vantor;

namespace {

// A profile file: the device's profile with some fields changed.
QString writeProfile(const QTemporaryDir &dir, Json profile, const QList<std::pair<const char *, Json>> &edits)
{
    // Each edit is a JSON pointer, so nested members and array elements are addressed by path, for
    // example "/jack/jackLongSwitchDuration".
    for (const auto &[pointer, value] : edits)
        profile[Json::json_pointer(pointer)] = value;
    QFile file(dir.filePath(QStringLiteral("edited.json")));
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the test profile");
    // Written with two-space indentation; the QFile destructor closes the file after its name has
    // been taken for the return.
    file.write(QByteArray::fromStdString(profile.dump(2)));
    return file.fileName();
}

// Builds the one-entry list that SettingsTransfer::sections holds per group, a map of title and
// lines, so expected results can be joined with +=.
QVariantList section(const QString &title, const QStringList &lines)
{
    return {QVariantMap{{QStringLiteral("title"), title}, {QStringLiteral("lines"), lines}}};
}

// Where a backup cannot be saved: a file stands where its folder should be.
QString blockedFolder(const QTemporaryDir &dir)
{
    // Creates an empty file and returns its path; a BackupStore given this path finds a file where
    // it expects a folder.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    if (!blocker.open(QIODevice::WriteOnly))
        qFatal("cannot write the blocker");
    return blocker.fileName();
}

} // namespace

class TestSettingsTransfer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row holds a dotted profile path, the old and new values as JSON text, and the expected
    // line with units, display names and "Not set" for null.
    void fieldChangesInTheWordsOfTheScreens_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("before"); // JSON
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("line");
        QTest::newRow("action") << "bluetoothDevices[0].actions.single" << "\"Enter\"" << "\"Space\""
                                << "Single Gesture: Enter → Space";
        QTest::newRow("duration") << "gesture.gestureSpeed" << "250.0" << "900.0" << "Duration Between Gestures: 250 ms → 900 ms";
        QTest::newRow("angle") << "tracers[1].rangeOfMotion.tiltUp" << "20.0" << "32.5" << "Tilt Up: 20° → 32.5°";
        QTest::newRow("light") << "hub.feedbackLed" << "\"on\"" << "\"off\"" << "Tracer Indicators: On → Off";
        QTest::newRow("unreported") << "hub.volumeLevel" << "null" << "\"Low\"" << "Volume Level: Not set → Low";
        QTest::newRow("switch key") << "outputDevices[0].keyboardCodes[2]" << "4" << "5" << "Switch 3 Key: 4 → 5";
        QTest::newRow("connect action") << "outputDevices[1].actions[3].inputName" << "\"Tilt Up\"" << "\"Tilt Down\""
                                        << "Action 4, Input: Tilt Up → Tilt Down";
        // A field with no screen wording gets a title built from its camelCase name.
        QTest::newRow("new field") << "hub.someNewSetting" << "true" << "false" << "Some New Setting: On → Off";
    }

    void fieldChangesInTheWordsOfTheScreens()
    {
        QFETCH(QString, path);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, line);
        // The C locale fixes number formatting such as 32.5, so the expected text holds on any
        // machine.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(profileChangeLine({path, Json::parse(before.toStdString()), Json::parse(after.toStdString())}), line);
    }

    void groupsAreNamedAfterTheirScreens_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("title");
        // Indexes in paths count from zero while titles count from one, so bluetoothDevices[2]
        // becomes Bluetooth Device 3, and tracers are lettered instead of numbered.
        QTest::newRow("One output") << "bluetoothDevices[2]" << "Bluetooth Device 3";
        QTest::newRow("hub") << "hub" << "Hub Settings";
        QTest::newRow("tracer") << "tracers[1].gesture" << "Tracer B";
        QTest::newRow("range of motion") << "tracers[0].proportional" << "Tracer A Range of Motion";
        QTest::newRow("actions") << "outputDevices[1].actions" << "Device 2 Actions";
        QTest::newRow("system actions") << "outputDevices[3].actions" << "General Actions";
        QTest::newRow("output settings") << "outputDevices[0].switchKeys" << "Device 1 Advanced Settings";
    }

    void groupsAreNamedAfterTheirScreens()
    {
        QFETCH(QString, group);
        QFETCH(QString, title);
        test::LinkedConnect f;
        QCOMPARE(profileGroupTitle(group, f.model()), title);
    }

    // Covers the whole import path: read a file with edits in two groups, check the listed
    // sections, then apply them while recording progress.
    void importShowsTheChangesByScreenAndWritesThem()
    {
        test::LinkedOne f;
        QTemporaryDir dir;
        f.state->setBackupStore(BackupStore(dir.filePath(QStringLiteral("backups"))));
        SettingsTransfer vm;
        vm.setAppState(f.state.get());
        const Json profile = settingsProfile(*f.model());
        const QString before = QString::fromStdString(profile["bluetoothDevices"][1]["actions"]["double"].get<std::string>());
        const QString file = writeProfile(dir, profile, {{"/bluetoothDevices/1/actions/double", "F5"}, {"/jack/jackLongSwitchDuration", 1500.0}});

        QVERIFY(vm.readFile(QUrl::fromLocalFile(file).toString()));
        QVERIFY(vm.hasChanges());
        QVERIFY(vm.refusal().isEmpty());
        QVariantList expected = section(QStringLiteral("Bluetooth Device 2"), {QStringLiteral("Double Gesture: %1 → F5").arg(before)});
        expected += section(QStringLiteral("Jack"), {QStringLiteral("Long Switch Duration: %1 ms → 1500 ms")
                                                             .arg(profile["jack"]["jackLongSwitchDuration"].get<double>())});
        QCOMPARE(vm.sections(), expected);
        // Reading a file sends nothing to the device.
        QVERIFY(f.one->receivedRequests().isEmpty());

        QStringList progress;
        // Records progress only while writing, as the fraction followed by the text.
        connect(&vm, &SettingsTransfer::progressChanged, this, [&] {
            if (vm.isWriting())
                progress << QStringLiteral("%1 %2").arg(vm.progress()).arg(vm.progressText());
        });
        QCOMPARE(test::runAsync(vm.applyChanges()), SettingsTransfer::Applied);
        // With two groups, progress goes 0 with no text, 0 while the first group is written, 0.5
        // while the second is written, then 1 with the text cleared.
        QCOMPARE(progress, (QStringList{"0 ", "0 Writing Bluetooth Device 2 (1 of 2)", "0.5 Writing Jack (2 of 2)", "1 "}));
        QVERIFY(vm.resultMessage().isEmpty());
        QCOMPARE(f.model()->bluetoothDevices().at(1).actions.doubleAction, QStringLiteral("F5"));
        // A second apply has nothing left to write.
        QCOMPARE(test::runAsync(vm.applyChanges()), SettingsTransfer::Busy);
        // readFile also accepts a plain path as well as a file URL; the file now matches the
        // device, so nothing differs.
        QVERIFY(vm.readFile(file));
        QVERIFY(!vm.hasChanges());
    }

    // An out-of-range value makes readFile return false with a refusal naming the path, value and
    // allowed range; nothing counts as read, so apply returns Busy and sends nothing.
    void aRefusedFileIsExplained()
    {
        test::LinkedOne f;
        QTemporaryDir dir;
        SettingsTransfer vm;
        vm.setAppState(f.state.get());
        QVERIFY(!vm.readFile(writeProfile(dir, settingsProfile(*f.model()), {{"/gesture/gestureSpeed", 5000}})));
        QCOMPARE(vm.refusal(), QStringLiteral("gesture.gestureSpeed: 5000 is outside 25 to 2000"));
        QVERIFY(!vm.isRead());
        QVERIFY(vm.sections().isEmpty());
        QCOMPARE(test::runAsync(vm.applyChanges()), SettingsTransfer::Busy);
        QVERIFY(f.one->receivedRequests().isEmpty());
    }

    // With setForConnect(true) and "PR" faulted, the hub section is written and the
    // range-of-motion section fails, giving PartlyWritten and a message that names each side.
    void aFailedWriteNamesWrittenAndUnwrittenScreens()
    {
        test::LinkedConnect f;
        QTemporaryDir dir;
        f.state->setBackupStore(BackupStore(dir.filePath(QStringLiteral("backups"))));
        SettingsTransfer vm;
        vm.setForConnect(true);
        vm.setAppState(f.state.get());
        QVERIFY(vm.readFile(writeProfile(dir, settingsProfile(*f.model()),
                                         {{"/hub/volumeLevel", "Mute"}, {"/tracers/0/rangeOfMotion/tiltUp", 30.0}})));
        f.settings()->setFault("PR", test::failing());

        QCOMPARE(test::runAsync(vm.applyChanges()), SettingsTransfer::PartlyWritten);
        QVERIFY(!vm.isWriting());
        QCOMPARE(vm.resultTitle(), QStringLiteral("Settings Partly Written"));
        QVERIFY2(vm.resultMessage().startsWith(QStringLiteral("Written: Hub Settings.\nNot written: Tracer A Range of Motion.\n")),
                 qPrintable(vm.resultMessage()));
    }

    // With the backup failing, apply returns NotStarted, nothing reaches the device and the read
    // changes are kept.
    void withoutABackupNothingIsWritten()
    {
        test::LinkedOne f;
        QTemporaryDir dir;
        f.state->setBackupStore(BackupStore(blockedFolder(dir)));
        SettingsTransfer vm;
        vm.setAppState(f.state.get());
        QVERIFY(vm.readFile(writeProfile(dir, settingsProfile(*f.model()), {{"/gesture/gestureSpeed", 900.0}})));

        QCOMPARE(test::runAsync(vm.applyChanges()), SettingsTransfer::NotStarted);
        QCOMPARE(vm.resultTitle(), QStringLiteral("Settings Not Written"));
        QVERIFY2(vm.resultMessage().startsWith(QStringLiteral("Cannot create the backup folder")), qPrintable(vm.resultMessage()));
        QVERIFY(vm.resultMessage().endsWith(QStringLiteral("\nNothing was written.")));
        QVERIFY(f.one->receivedRequests().isEmpty());
        // The changes stay read: the user may try again.
        QVERIFY(vm.hasChanges());
    }

    // Two backups are saved a minute apart under a clock the test controls. They must be listed
    // newest first, with capitalised reasons and a title ending in the local time.
    void backupsNewestFirstInLocalTime()
    {
        test::LinkedOne f;
        QTemporaryDir dir;
        QDateTime now = QDateTime(QDate(2026, 12, 16), QTime(14, 32, 18), Qt::UTC);
        f.state->setBackupStore(BackupStore(dir.path(), 20, [&now] { return now; }));
        const Json profile = settingsProfile(*f.model());
        f.state->backupStore().save(profile, QStringLiteral("before a device reset"));
        now = now.addSecs(60);
        f.state->backupStore().save(profile, QStringLiteral("before importing p.json"));
        SettingsTransfer vm;
        vm.setAppState(f.state.get());
        QVERIFY(!vm.backupsListed());
        // Listing runs in the background, and QTRY_VERIFY spins the event loop until it reports
        // done.
        vm.loadBackups();
        QTRY_VERIFY(vm.backupsListed());

        const QVariantList backups = vm.backups();
        QCOMPARE(backups.size(), 2);
        QCOMPARE(backups[0].toMap()[QStringLiteral("reason")], QStringLiteral("Before importing p.json"));
        QCOMPARE(backups[1].toMap()[QStringLiteral("reason")], QStringLiteral("Before a device reset"));
        // The title uses local time, so the expected text converts the stored UTC time the same
        // way.
        const QString local = now.toLocalTime().time().toString(QStringLiteral("HH:mm:ss"));
        QVERIFY2(backups[0].toMap()[QStringLiteral("title")].toString().endsWith(local),
                 qPrintable(backups[0].toMap()[QStringLiteral("title")].toString()));
        // Choosing one shows what restoring it would change: nothing here.
        QVERIFY(vm.readBackup(backups[0].toMap()[QStringLiteral("file")].toString()));
        QVERIFY(!vm.hasChanges());
        // Another device kind lists nothing.
        vm.setForConnect(true);
        QSignalSpy listed(&vm, &SettingsTransfer::backupsChanged);
        vm.loadBackups();
        // Waits for the second listing to finish before checking that it is empty.
        QVERIFY(listed.wait());
        QVERIFY(vm.backups().isEmpty());
    }

    // Starts listings back to back, then drops the SettingsTransfer while one is still running;
    // the completion of that listing must not reach the destroyed object.
    void backupListingEndingAfterTheScreenIsDropped()
    {
        test::LinkedOne f;
        QTemporaryDir dir;
        f.state->setBackupStore(BackupStore(dir.path()));
        f.state->backupStore().save(settingsProfile(*f.model()), QStringLiteral("before a device reset"));
        {
            SettingsTransfer vm;
            vm.setAppState(f.state.get());
            vm.loadBackups();
            // A second listing replaces the first: one list, not two.
            vm.loadBackups();
            QTRY_VERIFY(vm.backupsListed());
            QCOMPARE(vm.backups().size(), 1);
            // Closed while its folder is read: the listing's end reaches nothing.
            vm.loadBackups();
        }
        // Lets the pending listing finish and deliver its result, so a use of the destroyed object
        // would surface here.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }

    // exportTo returns an empty string on success and an error text starting "Cannot write " when
    // the folder is missing; it accepts URLs and plain paths alike.
    void exportRefusalIsExplained()
    {
        test::LinkedOne f;
        QTemporaryDir dir;
        SettingsTransfer vm;
        vm.setAppState(f.state.get());
        const QString file = dir.filePath(QStringLiteral("one.json"));
        QCOMPARE(vm.exportTo(QUrl::fromLocalFile(file).toString()), QString());
        QVERIFY(QFile::exists(file));
        QVERIFY(vm.exportTo(dir.filePath(QStringLiteral("no/such/folder.json"))).startsWith(QStringLiteral("Cannot write ")));
    }

    // A firmware update may reset the settings: it starts only after a backup.
    void aFirmwareUpdateStartsOnlyAfterABackup()
    {
        test::LinkedOne f;
        QTemporaryDir dir;
        FirmwareFlow flow;
        flow.setAppState(f.state.get());
        f.state->setBackupStore(BackupStore(blockedFolder(dir)));
        QSignalSpy failed(f.state.get(), &AppState::backupFailed);
        // startUpdate returns false, backupFailed is emitted once and the updater stays idle.
        QVERIFY(!flow.startUpdate(true));
        QCOMPARE(failed.size(), 1);
        QVERIFY(!f.state->firmwareUpdateManager()->isUpdating());

        // With a usable store, the same call starts the update and leaves exactly one backup with
        // its reason.
        f.state->setBackupStore(BackupStore(dir.filePath(QStringLiteral("backups"))));
        QVERIFY(flow.startUpdate(true));
        const QList<BackupEntry> backups = f.state->deviceBackups(false);
        QCOMPARE(backups.size(), 1);
        QCOMPARE(backups[0].reason, QStringLiteral("before a firmware update"));
    }
};

VANTOR_TEST_GUILESS_MAIN(TestSettingsTransfer)
#include "tst_settings_transfer.moc"
