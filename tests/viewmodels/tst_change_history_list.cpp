/*
 * Tests for the change-history list view model and for the settings transfer that undoes an entry
 * or goes back to one. Each test builds a HistoryOne fixture, a linked demo One whose backups and
 * history files sit in a temporary folder. It then makes saves through the app state, and each
 * save appends a history entry. The entries are read back through ChangeHistoryList, or
 * SettingsTransfer is driven through readHistoryUndo or readHistoryPoint and then applyChanges.
 * setAppState always comes first, and a read must come before applyChanges; after a refused read,
 * applyChanges returns Busy.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "change_history_list.h"
#include "device_store.h"
#include "linked_connect.h"
#include "linked_one.h"
#include "change_history.h"
#include "settings_transfer.h"
#include "test_suite.h"

using namespace vantor;

namespace {

// The demo One with its backups and change history in a folder of the test's own.
struct HistoryOne : test::LinkedOne {
    // Declared before serial and before use in the constructor, so the folder exists by the time
    // the backup store is pointed into it.
    QTemporaryDir dir;
    // Captured once at construction, so entries() can build the history key from it without asking
    // the model.
    qint64 serial = model()->serialNumber();
    // Every backup and history file the test writes lands in a "backups" subfolder of dir, so runs
    // share nothing.
    HistoryOne() { state->setBackupStore(BackupStore(dir.filePath(QStringLiteral("backups")))); }
    // The app lets go of its trial lock before the folder goes.
    ~HistoryOne() { state.reset(); }
    // Sets both gestures of Bluetooth device 0 in the model, then runs the async save to
    // completion and returns whether it succeeded; one call yields one history entry holding both
    // fields.
    bool saveActions(const QString &single, const QString &doubleAction)
    {
        model()->setGestureAction(0, QStringLiteral("single"), single);
        model()->setGestureAction(0, QStringLiteral("double"), doubleAction);
        return test::runAsync(state->saveVantorOneBtActions(0));
    }
    // Read from the folder: also when the link is gone.
    QList<HistoryEntry> entries() const { return ChangeHistory(state->backupStore(), QStringLiteral("One"), serial).read().entries; }
    // Reads from the model, which the tests compare against what the simulated device stores.
    QString single() const { return model()->bluetoothDevices().at(0).actions.singleAction; }
    QString doubleAction() const { return model()->bluetoothDevices().at(0).actions.doubleAction; }
};

} // namespace

class TestChangeHistoryList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test; timesAndSourcesInTheUsersLanguage changes the default locale, and
    // whenText formats with it.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    // Three saves give entries 1 to 3, which the list shows newest first: index 0 is the reset,
    // index 1 is id 2 (300 → 350) and index 2 is the first save (250 → 300).
    void entriesNewestFirstInPlainLanguage()
    {
        HistoryOne f;
        QCOMPARE(f.model()->gestureSpeed(), 250);
        f.model()->setGestureSpeed(300);
        QVERIFY(test::runAsync(f.state->saveVantorOneGesture()));
        f.model()->setGestureSpeed(350);
        QVERIFY(test::runAsync(f.state->saveVantorOneGesture()));
        QVERIFY(test::runAsync(f.state->resetVantorOneDeviceSettings()));
        // The reset's summary counts its fields, so the expected text takes the count from the
        // stored entry rather than fixing it.
        const int reset = int(f.entries().last().fields.size());
        QVERIFY(reset > 1);

        ChangeHistoryList vm;
        vm.setAppState(f.state.get());
        vm.load();
        const QVariantList entries = vm.entries();
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries[0].toMap()[QStringLiteral("summary")],
                 QStringLiteral("Reset Device Settings: %1 settings back to their defaults").arg(reset));
        QCOMPARE(entries[1].toMap()[QStringLiteral("id")].toLongLong(), 2);
        const QVariantMap first = entries[2].toMap();
        QCOMPARE(first[QStringLiteral("summary")], QStringLiteral("Configure Gesture: Duration Between Gestures 250 ms → 300 ms"));
        // The combined row text is the time, an en dash, then the summary.
        QCOMPARE(first[QStringLiteral("text")].toString(),
                 first[QStringLiteral("when")].toString() + QStringLiteral(" – ") + first[QStringLiteral("summary")].toString());
    }

    // One moment, 17 Dec 2026 14:02:40, seen from two "now" values: within the same year the year
    // is dropped, and from the next year it is shown. Seconds are never shown.
    void timesAndSourcesInTheUsersLanguage_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("when");
        QTest::newRow("this year") << QLocale(QLocale::English, QLocale::UnitedKingdom)
                                   << QDateTime(QDate(2026, 12, 20), QTime(9, 0)) << "Thu 17 Dec, 14:02";
        QTest::newRow("an earlier year") << QLocale(QLocale::English, QLocale::UnitedKingdom)
                                         << QDateTime(QDate(2027, 1, 2), QTime(9, 0)) << "Thu 17 Dec 2026, 14:02";
    }

    void timesAndSourcesInTheUsersLanguage()
    {
        QFETCH(QLocale, locale);
        QFETCH(QDateTime, now);
        QFETCH(QString, when);
        QLocale::setDefault(locale);
        // Built in local time and passed as UTC, so the expected 14:02 holds only if whenText
        // shows the local time.
        const QDateTime time = QDateTime(QDate(2026, 12, 17), QTime(14, 2, 40)).toUTC();
        QCOMPARE(ChangeHistoryList::whenText(time, now), when);
        // A source with a tool suffix and a source the code does not know both pass through
        // unchanged.
        QCOMPARE(ChangeHistoryList::sourceText(QStringLiteral("Undo Change 4 (vantorctl)")), QStringLiteral("Undo Change 4 (vantorctl)"));
        QCOMPARE(ChangeHistoryList::sourceText(QStringLiteral("Something New")), QStringLiteral("Something New"));
    }

    // Entry 1 is the single save; its sections group the changed fields by screen, here one
    // section with a line per gesture.
    void anEntryShowsAllItsFieldsByScreen()
    {
        HistoryOne f;
        const QString single = f.single();
        const QString doubleAction = f.doubleAction();
        QVERIFY(f.saveActions(QStringLiteral("F5"), QStringLiteral("F6")));
        ChangeHistoryList vm;
        vm.setAppState(f.state.get());
        QVERIFY(vm.openEntry(1));
        QCOMPARE(vm.entryId(), 1);
        QVERIFY2(vm.entryTitle().endsWith(QStringLiteral(" – Configure Actions")), qPrintable(vm.entryTitle()));
        const QVariantList expected{QVariantMap{
                {QStringLiteral("title"), QStringLiteral("Bluetooth Device 1")},
                {QStringLiteral("lines"), QStringList{QStringLiteral("Single Gesture: %1 → F5").arg(single),
                                                      QStringLiteral("Double Gesture: %1 → F6").arg(doubleAction)}}}};
        QCOMPARE(vm.entrySections(), expected);
        // A missing id returns false and also clears what was open: entryId drops to 0 and the
        // sections empty.
        QVERIFY(!vm.openEntry(7));
        QCOMPARE(vm.entryId(), 0);
        QVERIFY(vm.entrySections().isEmpty());
    }

    // Undo takes back only what the device still holds as the entry left it.
    void undoLeavesWhatALaterChangeTouched_data()
    {
        QTest::addColumn<bool>("laterChange");
        QTest::newRow("nothing changed since") << false;
        QTest::newRow("a later change") << true;
    }

    // Entry 1 set F5/F6. With a later change, single becomes F7 while double stays F6, so undoing
    // entry 1 restores double only and lists single under leftAlone.
    void undoLeavesWhatALaterChangeTouched()
    {
        QFETCH(bool, laterChange);
        HistoryOne f;
        const QString single = f.single();
        const QString doubleAction = f.doubleAction();
        QVERIFY(f.saveActions(QStringLiteral("F5"), QStringLiteral("F6")));
        if (laterChange)
            QVERIFY(f.saveActions(QStringLiteral("F7"), QStringLiteral("F6")));

        SettingsTransfer vm;
        vm.setAppState(f.state.get());
        QVERIFY(vm.readHistoryUndo(1));
        QVERIFY(vm.hasChanges());
        QCOMPARE(vm.leftAlone(), laterChange ? QStringList{QStringLiteral("Single Gesture: now F7")} : QStringList{});
        QCOMPARE(test::runAsync(vm.applyChanges()), SettingsTransfer::Applied);
        QCOMPARE(f.single(), laterChange ? QStringLiteral("F7") : single);
        QCOMPARE(f.doubleAction(), doubleAction);
        // Checks the profile the simulated device stores, not only the model.
        QCOMPARE(test::storedProfile(f.one)["bluetoothDevices"][0]["actions"]["double"], Json(doubleAction.toStdString()));
        QCOMPARE(f.entries().last().source, QStringLiteral("Undo Change 1"));
        // Undo also leaves a backup whose reason names the undone change.
        QCOMPARE(f.state->deviceBackups(false).first().reason, QStringLiteral("before undoing change 1"));
    }

    // Entries: 1 sets speed 900, 2 sets F5/F6, 3 resets. Going back to point 2 restores the state
    // after entry 2, which includes entry 1's speed, so both 900 and F5 return.
    void goBackAcrossAReset()
    {
        HistoryOne f;
        f.model()->setGestureSpeed(900);
        QVERIFY(test::runAsync(f.state->saveVantorOneGesture()));
        QVERIFY(f.saveActions(QStringLiteral("F5"), QStringLiteral("F6")));
        QVERIFY(test::runAsync(f.state->resetVantorOneDeviceSettings()));
        QVERIFY(f.model()->gestureSpeed() != 900);

        SettingsTransfer vm;
        vm.setAppState(f.state.get());
        QVERIFY(vm.readHistoryPoint(2));
        QVERIFY(vm.leftAlone().isEmpty());
        QCOMPARE(test::runAsync(vm.applyChanges()), SettingsTransfer::Applied);
        QCOMPARE(f.model()->gestureSpeed(), 900);
        QCOMPARE(f.single(), QStringLiteral("F5"));
        const Json stored = test::storedProfile(f.one);
        QCOMPARE(stored["gesture"]["gestureSpeed"], Json(900));
        QCOMPARE(stored["bluetoothDevices"][0]["actions"]["single"], Json("F5"));
        QCOMPARE(f.entries().last().source, QStringLiteral("Go Back to Change 2"));
        // An id the history does not hold is refused, nothing written.
        f.one->clearLog();
        QVERIFY(!vm.readHistoryPoint(99));
        QCOMPARE(vm.refusal(), QStringLiteral("This change is no longer in the device's history."));
        // With no read accepted, applyChanges returns Busy instead of writing.
        QCOMPARE(test::runAsync(vm.applyChanges()), SettingsTransfer::Busy);
        QVERIFY(f.one->receivedRequests().isEmpty());
    }

    // A write the device did not take: the screen says so, and the model
    // holds what the device holds.
    void undoThatFails_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("refused") << int(sim::SimFaults::RequestFault::refused);
        QTest::newRow("timed out") << int(sim::SimFaults::RequestFault::noReply);
        QTest::newRow("link lost") << -1;
    }

    // A fault of -1 drops the link before any write; otherwise a request fault is set. Either way
    // the undo reports PartlyWritten, the model keeps F5, and no undo entry is added to the
    // history.
    void undoThatFails()
    {
        QFETCH(int, fault);
        HistoryOne f;
        QVERIFY(f.saveActions(QStringLiteral("F5"), QStringLiteral("F6")));
        SettingsTransfer vm;
        vm.setAppState(f.state.get());
        QVERIFY(vm.readHistoryUndo(1));
        if (fault < 0) {
            f.one->faults().linkLossAfterWrites = 0;
        } else {
            f.one->faults().requestFault = sim::SimFaults::RequestFault(fault);
            // Set for ten requests, so a resent request meets the same fault.
            f.one->faults().requestFaultTimes = 10;
        }
        QCOMPARE(test::runAsync(vm.applyChanges()), SettingsTransfer::PartlyWritten);
        QCOMPARE(vm.resultTitle(), QStringLiteral("Settings Partly Written"));
        QVERIFY2(vm.resultMessage().startsWith(QStringLiteral("Nothing was written.\nNot written: Bluetooth Device 1.\n")),
                 qPrintable(vm.resultMessage()));
        QVERIFY(!vm.isWriting());
        QCOMPARE(f.single(), QStringLiteral("F5"));
        QCOMPARE(f.entries().size(), 1);
    }

    // A movement setting taken back is tried first; keeping it is on record.
    void undoOfAMovementSettingIsTried()
    {
        HistoryOne f;
        const double speed = f.model()->gestureSpeed();
        f.model()->setGestureSpeed(900);
        QVERIFY(test::runAsync(f.state->saveVantorOneGesture()));
        QDateTime now = QDateTime::currentDateTimeUtc();
        // The clock returns the captured now and never moves, so the trial cannot run out while
        // the test runs.
        f.state->settingsTrial()->setClock([&now] { return now; }, false);
        f.state->settingsTrial()->setTrialSeconds(SettingsTrial::defaultSeconds);

        SettingsTransfer vm;
        vm.setAppState(f.state.get());
        QVERIFY(vm.readHistoryUndo(1));
        QCOMPARE(test::runAsync(vm.applyChanges()), SettingsTransfer::Applied);
        QCOMPARE(f.state->settingsTrial()->state(), SettingsTrial::Trying);
        QCOMPARE(f.model()->gestureSpeed(), speed);
        f.state->settingsTrial()->keep();
        const HistoryEntry kept = f.entries().last();
        QCOMPARE(kept.source, QStringLiteral("Keep Tried Settings"));
        QCOMPARE(kept.fields.size(), 1);
        QCOMPARE(kept.fields.first().path, QStringLiteral("gesture.gestureSpeed"));
        QCOMPARE(kept.fields.first().before, Json(900.0));
    }
};

VANTOR_TEST_GUILESS_MAIN(TestChangeHistoryList)
#include "tst_change_history_list.moc"
