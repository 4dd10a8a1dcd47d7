/*
 * Drives the settings-trial flow end to end through the real QML screens over simulated devices: a
 * test edits a form field, clicks Save, and then checks the "Keep These Settings?" dialog, its
 * countdown text, where the focus sits, what is spoken, and what the simulated device holds
 * afterwards. TrialScreens extends ScreensFixture, points the backup store at a temporary folder
 * and swaps in its own clock, so time moves only when a test calls advance, which moves the clock
 * and then ticks the trial once. Each test is data-driven over two answers, so one body covers
 * both outcomes. The last test writes a trial record straight into the store and asks the trial to
 * revert pending records, without any save through the screens.
 */
#include <QTemporaryDir>
#include <QTest>

#include "connect_tracer_detail_form.h"
#include "one_gesture_form.h"
#include "screens_fixture.h"
#include "settings_profile.h"
#include "settings_trial.h"
#include "simulated_settings.h"
#include "test_suite.h"
#include "trial_record.h"

using namespace vantor;

namespace {

// Device names as the simulated central lists them; tests pass the same string to open() and to
// central->device().
const QString oneName = QStringLiteral("Vantor One");
const QString trialConnectName = QStringLiteral("Vantor Connect");
// Expected title after a tried save; tests compare the whole list of open dialog titles against
// it, so a second dialog stacked on top also fails the check.
const QString keepTitle = QStringLiteral("Keep These Settings?");

// The shell over the demo devices with trials of 20 s on a clock of the
// test's own, recorded in a folder of the test's own.
struct TrialScreens : test::ScreensFixture {
    // Holds backups and trial records for this fixture only; it is a member, so it exists before
    // the constructor body runs and is removed with the fixture.
    QTemporaryDir dir;
    // Start of the fake clock; only advance changes it.
    QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    TrialScreens()
    {
        state->setBackupStore(BackupStore(dir.filePath(QStringLiteral("backups"))));
        // The lambda captures this, not a copy of now, so the trial's next read sees every
        // advance.
        trial()->setClock([this] { return now; }, false);
        // The countdown messages below depend on this length: 20 seconds at save, 13 after
        // advancing 7, 10 after 3 more.
        trial()->setTrialSeconds(SettingsTrial::defaultSeconds);
    }
    SettingsTrial *trial() const { return state->settingsTrial(); }
    // The clock moves first and the tick follows, so the trial checks its deadline only at these
    // points; advance(60) is one tick, not sixty.
    void advance(int seconds)
    {
        now = now.addSecs(seconds);
        trial()->tick();
    }
    QString dialogMessage() const { return text(QStringLiteral("dialogMessage")); }
    // What screen readers are told as notifications now (announcements and toasts shown).
    QStringList spoken() const
    {
        // Gathers the message of every item with either object name, so a message shown twice
        // appears twice and tests can count it.
        QStringList result;
        for (const QString &kind : {QStringLiteral("announcement"), QStringLiteral("saveToast")}) {
            for (QQuickItem *item : findAll(kind))
                result << item->property("message").toString();
        }
        return result;
    }
    // The focus rests on a control a keyboard user can go on from.
    bool focusOnAControl() const
    {
        // The focus must be visible and reachable by Tab, and must not be on the save button, so a
        // keyboard user who closes a dialog is not stranded.
        QQuickItem *item = window->activeFocusItem();
        return item && item->isVisible() && item->activeFocusOnTab()
            && item->objectName() != QLatin1String("saveButton");
    }
    template <typename Form>
    Form *form(const QString &screen) const
    {
        // Null when no item has that object name or its form property does not convert to Form*.
        QQuickItem *item = find(screen);
        return item ? item->property("form").value<Form *>() : nullptr;
    }
};

} // namespace

// A tried movement setting through the real screens: saving opens "Keep
// These Settings?" with the focus on "Keep Settings"; without an answer the
// device and the screen get the previous value back; keeping keeps it.
class TestSettingsTrialScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qml::prepareQuickUi(); }

    // false lets the countdown run out with no answer; true presses Space while the focus is on
    // Keep Settings.
    void oneDurationBetweenGestures_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::newRow("no answer") << false;
        QTest::newRow("Keep Settings") << true;
    }
    void oneDurationBetweenGestures()
    {
        QFETCH(bool, keep);
        TrialScreens f;
        QVERIFY(f.ready());
        QVERIFY(f.open(oneName, QStringLiteral("/vone/gesture")));
        QTRY_VERIFY(f.find(QStringLiteral("speedCard")));
        auto *form = f.form<OneGestureForm>(QStringLiteral("vOneGestureScreen"));
        QVERIFY(form);
        sim::SimulatedDevice *device = f.central->device(oneName);
        // Reads the device's own state on each call, so checks see what the device holds rather
        // than what the form shows.
        auto deviceSpeed = [device] { return sim::simulatedSettings(device)->state()["DC"]["TM"].get<int>(); };
        const int before = deviceSpeed();

        // Adding 250 always gives a value different from the current one, which gives Save
        // something to write.
        form->setValue(OneGestureForm::speedField, before + 250);
        QTRY_VERIFY(f.find(QStringLiteral("saveButton")));
        f.click(f.find(QStringLiteral("saveButton")));
        QTRY_COMPARE(f.dialogTitles(), QStringList{keepTitle});
        // The tried value is already on the device while the dialog asks; the trial undoes a real
        // write and does not hold one back.
        QCOMPARE(deviceSpeed(), before + 250);
        QCOMPARE(f.dialogMessage(),
                 QStringLiteral("The device will return to its previous settings in 20 seconds unless you keep these."));
        // Keep Settings takes the focus, which is why a plain Space later answers the dialog.
        QTRY_COMPARE(f.window->activeFocusItem(), f.dialogAction(QStringLiteral("Keep Settings")));
        QVERIFY(f.dialogAction(QStringLiteral("Revert Now")));

        // 20 − 7 = 13 seconds left, and the message follows the test clock.
        f.advance(7);
        QTRY_COMPARE(f.dialogMessage(),
                     QStringLiteral("The device will return to its previous settings in 13 seconds unless you keep these."));
        // Every ten seconds the countdown is spoken once; the save is not
        // reported as done while it is only tried.
        f.advance(3);
        // 7 + 3 = 10 seconds have passed and 10 remain, the ten-second mark at which the countdown
        // is spoken.
        const QString tenLeft =
                QStringLiteral("The device will return to its previous settings in 10 seconds unless you keep these.");
        // (Other notifications, such as the save button's, may still be showing.)
        QTRY_COMPARE(f.spoken().count(tenLeft), 1);
        QVERIFY(!f.spoken().contains(QStringLiteral("Settings saved successfully")));
        if (keep) {
            // Space activates the focused Keep Settings button.
            QTest::keyClick(f.window, Qt::Key_Space);
            QTRY_VERIFY(f.dialogTitles().isEmpty());
            QTRY_VERIFY(f.spoken().contains(QStringLiteral("Settings kept.")));
            QVERIFY(!f.spoken().contains(QStringLiteral("Settings saved successfully")));
            QTRY_VERIFY(f.focusOnAControl());
            // A minute later, well past the 20-second deadline, nothing is reverted, because
            // keeping ended the trial.
            f.advance(60);
            QCOMPARE(deviceSpeed(), before + 250);
            QCOMPARE(form->value(OneGestureForm::speedField).toInt(), before + 250);
            return;
        }
        // 7 + 3 + 10 = 20 seconds with no answer reaches the deadline, so the trial reverts on its
        // own.
        f.advance(10);
        QTRY_COMPARE(f.dialogTitles(), QStringList{QStringLiteral("Previous settings restored.")});
        QCOMPARE(deviceSpeed(), before);
        // The screen shows the restored value.
        QCOMPARE(form->value(OneGestureForm::speedField).toInt(), before);
        // The saved value is also reset, so the form reports no unsaved change.
        QCOMPARE(form->savedValue(OneGestureForm::speedField).toInt(), before);
        QVERIFY(!form->hasChanges());
        // Space closes the restored notice and must leave the focus on a usable control.
        QTest::keyClick(f.window, Qt::Key_Space);
        QTRY_VERIFY(f.dialogTitles().isEmpty());
        QTRY_VERIFY(f.focusOnAControl());
        QVERIFY(!f.spoken().contains(QStringLiteral("Settings saved successfully")));
    }

    void connectTracerSensitivity_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::newRow("no answer") << false;
        QTest::newRow("Keep Settings") << true;
    }
    void connectTracerSensitivity()
    {
        QFETCH(bool, keep);
        TrialScreens f;
        QVERIFY(f.ready());
        QVERIFY(f.open(trialConnectName, QStringLiteral("/vconnect/tracer-detail/Tracer A")));
        QTRY_VERIFY(f.find(QStringLiteral("gestureSwitch")));
        auto *form = f.form<ConnectTracerDetailForm>(QStringLiteral("vConnectTracerDetailScreen"));
        QVERIFY(form);
        sim::SimulatedDevice *device = f.central->device(trialConnectName);
        // Compared as Json values, so the checks hold whatever type the sensitivity is stored as.
        auto deviceSensitivity = [device] { return sim::simulatedSettings(device)->state()["DC"]["T0"]["SL"]; };
        const Json before = deviceSensitivity();
        // The index of the sensitivity choice the form shows before the change.
        const int index = form->value(ConnectTracerDetailForm::sensitivityField).toInt();

        // Index 0 becomes 2 and any other index becomes 0, so the tried choice always differs from
        // the starting one.
        form->setValue(ConnectTracerDetailForm::sensitivityField, index == 0 ? 2 : 0);
        QTRY_VERIFY(f.find(QStringLiteral("saveButton")));
        f.click(f.find(QStringLiteral("saveButton")));
        QTRY_COMPARE(f.dialogTitles(), QStringList{keepTitle});
        const Json tried = deviceSensitivity();
        // The tried value reached the device before the question was asked.
        QVERIFY(tried != before);
        if (keep) {
            // This test clicks the button instead of using the keyboard.
            f.click(f.dialogAction(QStringLiteral("Keep Settings")));
            QTRY_VERIFY(f.dialogTitles().isEmpty());
            f.advance(60);
            QVERIFY(deviceSensitivity() == tried);
            return;
        }
        // The full 20 seconds in one jump, so a single tick must find the deadline passed.
        f.advance(20);
        QTRY_COMPARE(f.dialogTitles(), QStringList{QStringLiteral("Previous settings restored.")});
        QVERIFY(deviceSensitivity() == before);
        // The form returns to the index it started at.
        QCOMPARE(form->value(ConnectTracerDetailForm::sensitivityField).toInt(), index);
    }

    // "Revert Now" (or Escape, which answers as it), and a revert the device
    // refuses: the dialog says so and tries again.
    void revertNowAndARefusedRevert_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Revert Now") << false;
        QTest::newRow("Escape") << true;
    }
    // Each row answers the dialog early, by clicking Revert Now or pressing Escape, while the
    // device refuses the write-back.
    void revertNowAndARefusedRevert()
    {
        QFETCH(bool, escape);
        TrialScreens f;
        QVERIFY(f.ready());
        QVERIFY(f.open(oneName, QStringLiteral("/vone/gesture")));
        QTRY_VERIFY(f.find(QStringLiteral("speedCard")));
        auto *form = f.form<OneGestureForm>(QStringLiteral("vOneGestureScreen"));
        sim::SimulatedDevice *device = f.central->device(oneName);
        const int before = sim::simulatedSettings(device)->state()["DC"]["TM"].get<int>();
        form->setValue(OneGestureForm::speedField, before + 250);
        QTRY_VERIFY(f.find(QStringLiteral("saveButton")));
        f.click(f.find(QStringLiteral("saveButton")));
        QTRY_COMPARE(f.dialogTitles(), QStringList{keepTitle});

        // The fault is set only after the tried value is on the device, so only the revert meets
        // it; the retry after 5 seconds succeeds, as the final checks show.
        sim::simulatedSettings(device)->setFault("DC.TM", sim::SimSettingsFault{sim::SimSettingsFault::Kind::result, 8, 1});
        if (escape)
            QTest::keyClick(f.window, Qt::Key_Escape);
        else
            f.click(f.dialogAction(QStringLiteral("Revert Now")));
        // A refused revert does not close the trial; the dialog changes to report it.
        QTRY_COMPARE(f.dialogTitles(), QStringList{QStringLiteral("Previous Settings Not Restored")});
        QCOMPARE(f.dialogMessage(),
                 QStringLiteral("The device did not take its previous settings back. Trying again in 5 seconds."));
        QTRY_COMPARE(f.window->activeFocusItem(), f.dialogAction(QStringLiteral("Try Again")));
        // Five seconds of test time triggers the retry without pressing Try Again.
        f.advance(5);
        QTRY_COMPARE(f.dialogTitles(), QStringList{QStringLiteral("Previous settings restored.")});
        QCOMPARE(sim::simulatedSettings(device)->state()["DC"]["TM"].get<int>(), before);
    }

    // A change tried more than a day ago and never kept asks before anything
    // is written: "Revert" or "Keep", the focus on the first.
    void aChangeNeverKeptAsksFirst_data()
    {
        QTest::addColumn<bool>("revert");
        QTest::newRow("Revert") << true;
        QTest::newRow("Keep") << false;
    }
    void aChangeNeverKeptAsksFirst()
    {
        QFETCH(bool, revert);
        TrialScreens f;
        QVERIFY(f.ready());
        QVERIFY(f.open(oneName, QStringLiteral("/vone/gesture")));
        QTRY_VERIFY(f.find(QStringLiteral("speedCard")));
        sim::SimulatedDevice *device = f.central->device(oneName);
        auto deviceSpeed = [device] { return sim::simulatedSettings(device)->state()["DC"]["TM"].get<int>(); };
        // The device's value at the start, which the record calls the tried value.
        const int now = deviceSpeed();
        // The record is built as an unanswered trial would leave it: before holds the profile with
        // the speed set to now + 100, and tried holds now.
        TrialRecord record;
        record.kind = QStringLiteral("One");
        record.serialNumber = f.state->oneModel()->serialNumber();
        record.deviceName = oneName;
        // The deadline is earlier than the fixture clock, so the record is already overdue.
        record.deadline = QDateTime(QDate(2026, 1, 10), QTime(9, 30), Qt::UTC);
        record.before = settingsProfile(*f.state->oneModel());
        record.before["gesture"]["gestureSpeed"] = now + 100;
        // changedFields uses the profile's field path; the restored message must show the screen's
        // label instead.
        record.changedFields = QStringList{QStringLiteral("gesture.gestureSpeed")};
        record.tried = Json{{"gesture.gestureSpeed", now}};
        // Stored through the fixture's backup store, the same place the trial looks when reverting
        // pending records.
        TrialRecordStore(f.state->backupStore()).save(record);

        test::runAsync(f.trial()->revertPending());
        QTRY_COMPARE(f.dialogTitles(), QStringList{QStringLiteral("Change Never Kept")});
        // The expected date uses the current locale's short format, so the check holds under any
        // locale the test runs in.
        const QString date = QLocale().toString(record.deadline.date(), QLocale::ShortFormat);
        QCOMPARE(f.dialogMessage(), QStringLiteral("A change tried on %1 was never kept.").arg(date));
        QTRY_COMPARE(f.window->activeFocusItem(), f.dialogAction(QStringLiteral("Revert")));
        // Nothing is written while the question is still open.
        QCOMPARE(deviceSpeed(), now);
        f.click(f.dialogAction(revert ? QStringLiteral("Revert") : QStringLiteral("Keep")));
        if (revert) {
            QTRY_COMPARE(f.dialogTitles(), QStringList{QStringLiteral("Previous settings restored.")});
            // In the screens' words, not the profile's field names.
            QCOMPARE(f.dialogMessage(), QStringLiteral("Put back: Duration Between Gestures."));
        }
        QTRY_VERIFY(f.trial()->state() == SettingsTrial::Idle);
        // Revert writes back the record's before value and Keep leaves the device alone: with a
        // starting value of 500, Revert leaves 600 and Keep leaves 500.
        QCOMPARE(deviceSpeed(), revert ? now + 100 : now);
        // In both cases the record is removed, so the same question is not asked again.
        QVERIFY(!TrialRecordStore(f.state->backupStore()).load(record.kind, record.serialNumber));
    }
};

VANTOR_TEST_MAIN(TestSettingsTrialScreens)
#include "tst_settings_trial_screens.moc"
