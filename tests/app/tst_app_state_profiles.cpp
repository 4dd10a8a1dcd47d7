/*
 * Tests export, import and restore of the linked simulated device's settings profile through
 * AppState. ProfilesLinked links a device, keeps backups in a "backups" subfolder of its temporary
 * folder and clears the device log. It also writes edited profiles into that folder and reads the
 * device again for comparison. Import takes two calls. readProfileChanges parses and checks a file
 * against the linked device and returns a plan of named groups without sending any request.
 * applyProfileChanges then backs up and writes the groups, reporting progress, the written and
 * unwritten groups, or a refusal when no backup was made.
 */
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "app_state_fixture.h"
#include "async_test.h"
#include "profile_error.h"
#include "settings_profile.h"
#include "simulated_settings.h"
#include "test_suite.h"

using namespace vantor;

namespace {

// ProfilesLinked to a demo device with its settings loaded, backups in a folder of
// the test's own, the device's log cleared.
struct ProfilesLinked : test::AppStateFixture {
    QTemporaryDir dir;
    sim::SimulatedDevice *linked = nullptr;
    bool connect;
    // linked stays null until the connection is made and device(name) returns it.
    explicit ProfilesLinked(const QString &name) : connect(name.contains(QLatin1String("Connect")))
    {
        state->setBackupStore(BackupStore(dir.filePath(QStringLiteral("backups"))));
        test::runAsync(state->refreshDevices());
        test::runAsync(state->connectToDevice(name));
        linked = device(name);
        linked->clearLog();
    }
    Json profile() const { return connect ? settingsProfile(*state->connectModel()) : settingsProfile(*state->oneModel()); }
    // The device's profile with one field changed, as a file.
    QString editedProfile(const Json::json_pointer &field, const Json &value)
    {
        // Starts from the current model profile, so the file differs from the device only in the
        // one field set through the JSON pointer.
        Json edited = profile();
        edited[field] = value;
        return write(QByteArray::fromStdString(edited.dump(2)));
    }
    QString write(const QByteArray &text, const QString &name = QStringLiteral("profile.json"))
    {
        QFile file(dir.filePath(name));
        // A write that fails or comes up short stops the whole run with qFatal, not just the
        // current test.
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            qFatal("cannot write the test profile");
        return file.fileName();
    }
    // Lists the backups kept for the linked device of this kind; the restore test relies on the
    // newest coming first.
    QList<BackupEntry> backups() const { return state->deviceBackups(connect); }
    // The model read again from the device: what the device holds.
    Json deviceProfile()
    {
        // Reloads the model from the device, replacing any unsaved model edits, so the returned
        // profile is what the device holds.
        if (connect)
            test::runAsync(state->loadVantorConnectSettings());
        else
            test::runAsync(state->loadVantorOneSettings());
        return profile();
    }
};

// Group names in the order the plan holds them.
QStringList groupNames(const ProfileChanges &changes)
{
    QStringList names;
    for (const auto &group : changes.plan.groups())
        names << group.name;
    return names;
}

// A settings fault of kind result, set per setting with setFault to make the simulated device
// refuse that write.
sim::SimSettingsFault refused()
{
    return sim::SimSettingsFault{sim::SimSettingsFault::Kind::result, 8, -1};
}

} // namespace

// Export, import and restore of the linked device's settings profile.
class TestAppStateProfiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void exportWritesTheDevicesProfile()
    {
        ProfilesLinked f(QStringLiteral("Vantor Connect"));
        const QString path = f.dir.filePath(QStringLiteral("exported.json"));
        f.state->exportSettingsProfile(true, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The exported file equals the profile built from the model.
        QCOMPARE(Json::parse(file.readAll().toStdString()), f.profile());
        // The device kind asked for must be the linked one.
        QVERIFY_THROWS_EXCEPTION(VantorError, f.state->exportSettingsProfile(false, path));
        // A folder that does not exist: refused with the reason.
        try {
            f.state->exportSettingsProfile(true, f.dir.filePath(QStringLiteral("missing/exported.json")));
            QFAIL("an export into a missing folder was not refused");
        } catch (const VantorError &e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("Cannot write ")), qPrintable(e.message()));
        }
        // Export works from the model alone: even the failed exports sent the device nothing.
        QVERIFY(f.linked->receivedRequests().isEmpty());
    }

    void applyChangesExactlyTheEditedField_data()
    {
        // field is a JSON pointer, value is JSON text parsed in the test, and group is the one
        // plan group expected, e.g. "/tracers/1/sensitivity" falls in "tracers[1].gesture".
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value"); // JSON
        QTest::addColumn<QString>("group");
        QTest::newRow("One action") << "Vantor One" << "/bluetoothDevices/0/actions/single" << "\"F5\""
                                    << "bluetoothDevices[0]";
        QTest::newRow("One jack") << "Vantor One" << "/jack/jackShortSwitchDuration" << "300.0" << "jack";
        QTest::newRow("Connect volume") << "Vantor Connect" << "/hub/volumeLevel" << "\"Mute\"" << "hub";
        QTest::newRow("Connect tracer") << "Vantor Connect" << "/tracers/1/sensitivity" << "\"Very High\""
                                        << "tracers[1].gesture";
    }

    void applyChangesExactlyTheEditedField()
    {
        QFETCH(QString, device);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, group);
        ProfilesLinked f(device);
        const Json::json_pointer pointer(field.toStdString());
        const Json after = Json::parse(value.toStdString());
        // The new value must differ from the current one, or the plan would be empty.
        QVERIFY(f.profile()[pointer] != after);
        const Json before = f.profile();
        const QString path = f.editedProfile(pointer, after);

        const auto changes = f.state->readProfileChanges(f.connect, path);
        QCOMPARE(groupNames(*changes), QStringList{group});
        QCOMPARE(changes->plan.groups()[0].fields.size(), 1);
        QCOMPARE(changes->plan.groups()[0].fields[0].after, after);
        // Reading and planning the changes sent the device no request.
        QVERIFY(f.linked->receivedRequests().isEmpty());

        // The callback receives the written count, the total and the next group's name; with one
        // group the calls are (0, group) and then (1, empty) once done.
        QList<QPair<int, QString>> progress;
        const ProfileApplyResult result = test::runAsync(f.state->applyProfileChanges(
                changes, QStringLiteral("before importing profile.json"),
                [&progress](int written, int total, const QString &next) {
                    QCOMPARE(total, 1);
                    progress.append({written, next});
                }));
        QVERIFY(result.ok());
        QCOMPARE(result.write.written, QStringList{group});
        QCOMPARE(progress, (QList<QPair<int, QString>>{{0, group}, {1, QString()}}));

        // The model, and the device read again, hold the profile; only that field changed.
        Json expected = before;
        expected[pointer] = after;
        QCOMPARE(f.profile(), expected);
        // Read again from the device, which rules out a model that changed without the write.
        QCOMPARE(f.deviceProfile(), expected);
        // The settings before were backed up.
        const QList<BackupEntry> backups = f.backups();
        QCOMPARE(backups.size(), 1);
        QCOMPARE(backups[0].reason, QStringLiteral("before importing profile.json"));

        // Applied again, nothing is left to write.
        QVERIFY(f.state->readProfileChanges(f.connect, path)->plan.isEmpty());
    }

    void aRefusedFileWritesNothing_data()
    {
        // Each row is a file text and the exact message its ProfileError must carry.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("not JSON") << QByteArray("{ nope") << "the file is not JSON";
        QTest::newRow("other kind") << QByteArray(R"({"format":"vantor-profile","version":1,"kind":"Connect"})")
                                    << "kind: a profile of a Connect cannot be applied to Vantor One, a One";
        QTest::newRow("unknown field") << QByteArray(R"({"format":"vantor-profile","version":1,"kind":"One","gesture":{"gestureSped":300}})")
                                       << "gesture.gestureSped: unknown field";
        QTest::newRow("out of range") << QByteArray(R"({"format":"vantor-profile","version":1,"kind":"One","gesture":{"gestureSpeed":5000}})")
                                      << "gesture.gestureSpeed: 5000 is outside 25 to 2000";
    }

    void aRefusedFileWritesNothing()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        ProfilesLinked f(QStringLiteral("Vantor One"));
        const Json before = f.profile();
        // Every refused file throws ProfileError during reading. A missing file is refused the
        // same way, with a message starting "Cannot read ".
        try {
            f.state->readProfileChanges(false, f.write(text));
            QFAIL("the profile was not refused");
        } catch (const ProfileError &e) {
            QCOMPARE(e.message(), message);
        }
        try {
            f.state->readProfileChanges(false, f.dir.filePath(QStringLiteral("absent.json")));
            QFAIL("a missing file was not refused");
        } catch (const ProfileError &e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("Cannot read ")), qPrintable(e.message()));
        }
        // A refused read sends no request, makes no backup and leaves the model as it was.
        QVERIFY(f.linked->receivedRequests().isEmpty());
        QVERIFY(f.backups().isEmpty());
        QCOMPARE(f.profile(), before);
    }

    void aWriteRefusedHalfwayReportsTheWrittenGroups()
    {
        ProfilesLinked f(QStringLiteral("Vantor Connect"));
        // Three edits land in three groups, planned as hub, tracers[0].gesture and
        // tracers[0].proportional, where the tiltUp range of motion belongs.
        Json edited = f.profile();
        edited["hub"]["volumeLevel"] = "Mute";
        edited["tracers"][0]["sensitivity"] = "Very High";
        edited["tracers"][0]["rangeOfMotion"]["tiltUp"] = 30.0;
        const auto changes = f.state->readProfileChanges(true, f.write(QByteArray::fromStdString(edited.dump())));
        QCOMPARE(groupNames(*changes), (QStringList{"hub", "tracers[0].gesture", "tracers[0].proportional"}));
        // With the "DC" setting refused, the hub group is written and both tracer groups are
        // reported not written.
        sim::simulatedSettings(f.linked)->setFault("DC", refused());

        const ProfileApplyResult result = test::runAsync(f.state->applyProfileChanges(changes, QStringLiteral("before importing")));
        // started is true because the backup was made before the refusal.
        QVERIFY(result.started);
        QVERIFY(!result.ok());
        QCOMPARE(result.write.written, QStringList{"hub"});
        QCOMPARE(result.write.notWritten, (QStringList{"tracers[0].gesture", "tracers[0].proportional"}));
        QVERIFY(!result.write.failure.isEmpty());
        // The model was read again: the hub changed, the tracer did not.
        sim::simulatedSettings(f.linked)->clearFaults();
        // The model was read again after the failure, so it shows the hub change the device took
        // and not the tracer change it refused.
        QCOMPARE(f.profile()["hub"]["volumeLevel"], "Mute");
        QVERIFY(f.profile()["tracers"][0]["sensitivity"] != "Very High");
        QCOMPARE(f.deviceProfile(), f.profile());
    }

    void withoutABackupNothingIsWritten()
    {
        ProfilesLinked f(QStringLiteral("Vantor One"));
        const auto changes = f.state->readProfileChanges(false, f.editedProfile(Json::json_pointer("/gesture/gestureSpeed"), 900.0));
        QVERIFY(!changes->plan.isEmpty());
        // A file where the backup folder should be.
        const QString blocker = f.write("x", QStringLiteral("blocker"));
        f.state->setBackupStore(BackupStore(blocker));
        QSignalSpy failed(f.state.get(), &AppState::backupFailed);

        const ProfileApplyResult result = test::runAsync(f.state->applyProfileChanges(changes, QStringLiteral("before importing")));
        // Without a backup the apply does not start: refusal gives the reason, backupFailed fires
        // once, and the device and model stay untouched.
        QVERIFY(!result.started);
        QVERIFY2(result.refusal.startsWith(QStringLiteral("Cannot create the backup folder")), qPrintable(result.refusal));
        QCOMPARE(failed.size(), 1);
        QVERIFY(f.linked->receivedRequests().isEmpty());
        QVERIFY(f.state->oneModel()->gestureSpeed() != 900.0);
    }

    // What the app promises: a reset leaves a backup that brings the settings back.
    void aResetIsUndoneByRestoringItsBackup_data()
    {
        QTest::addColumn<QString>("device");
        QTest::newRow("One") << "Vantor One";
        QTest::newRow("Connect") << "Vantor Connect";
    }

    void aResetIsUndoneByRestoringItsBackup()
    {
        QFETCH(QString, device);
        ProfilesLinked f(device);
        // A saved change first, so the reset has something to undo and the restore something to
        // bring back.
        if (f.connect) {
            f.state->connectModel()->setVolumeLevel(VolumeLevel(VolumeLevel::mute));
            QVERIFY(test::runAsync(f.state->saveVantorConnectHubSettings()));
        } else {
            f.state->oneModel()->setGestureSpeed(900);
            QVERIFY(test::runAsync(f.state->saveVantorOneGesture()));
        }
        // Snapshot of what the device holds before the reset.
        const Json edited = f.deviceProfile();
        if (f.connect)
            QVERIFY(test::runAsync(f.state->resetVantorConnectDeviceSettings()));
        else
            QVERIFY(test::runAsync(f.state->resetVantorOneDeviceSettings()));
        QVERIFY(f.deviceProfile() != edited);

        const QList<BackupEntry> backups = f.backups();
        QCOMPARE(backups.size(), 1);
        QCOMPARE(backups[0].reason, QStringLiteral("before a device reset"));
        // A restore is an ordinary import of the backup file the reset left.
        const auto changes = f.state->readProfileChanges(f.connect, backups[0].filePath);
        QVERIFY(!changes->plan.isEmpty());
        const ProfileApplyResult result = test::runAsync(f.state->applyProfileChanges(changes, QStringLiteral("before restoring a backup")));
        QVERIFY(result.ok());
        // The device holds the edited settings again: the backup has nothing left to write.
        const Json restored = f.deviceProfile();
        const Json::json_pointer field(f.connect ? "/hub/volumeLevel" : "/gesture/gestureSpeed");
        // Only the edited field is compared; a second read of the backup plans nothing, so the
        // device holds all of it.
        QCOMPARE(restored.at(field), edited.at(field));
        QVERIFY(f.state->readProfileChanges(f.connect, backups[0].filePath)->plan.isEmpty());
        // The restore backed up the reset settings first, newest first in the list.
        QCOMPARE(f.backups().size(), 2);
        QCOMPARE(f.backups()[0].reason, QStringLiteral("before restoring a backup"));
    }
};

VANTOR_TEST_GUILESS_MAIN(TestAppStateProfiles)
#include "tst_app_state_profiles.moc"
