/*
 * Drives the One's gesture screens through a ScreensFixture and checks them as a keyboard, mouse
 * or screen-reader user meets them. It covers which section a firmware version shows, the row the
 * home card opens with, how the duration slider steps and what it announces, where focus lands
 * after a keyboard save, and how the advanced screen asks before leaving with edits and rereads
 * values after a reset. Each test builds its own fixture, waits for ready(), opens a device at a
 * route, then finds items by object name. The screen's form holds the edited values, and the tests
 * expect the save button to appear while a value differs from the stored one and to go once it
 * matches again or is saved.
 */
#include <algorithm>
#include <QAccessible>
#include <QGuiApplication>
#include <QTest>

#include "one_gesture_advanced_form.h"
#include "one_gesture_form.h"
#include "screens_fixture.h"
#include "simulated_settings.h"
#include "test_suite.h"

using namespace vantor;

namespace {

// True when any item named "announcement" carries exactly this message; the whole text is
// compared, so "50 ms" does not match "250 ms".
bool announced(const test::ScreensFixture &f, const QString &message)
{
    const QList<QQuickItem *> said = f.findAll(QStringLiteral("announcement"));
    return std::any_of(said.begin(), said.end(),
                       [&message](QQuickItem *item) { return item->property("message").toString() == message; });
}

// Returns the form the gesture screen exposes as its "form" property, or null when the screen is
// not found.
OneGestureForm *gestureForm(const test::ScreensFixture &f)
{
    QQuickItem *screen = f.find(QStringLiteral("vOneGestureScreen"));
    return screen ? screen->property("form").value<OneGestureForm *>() : nullptr;
}

// False both when the row is missing and when it is shown unselected, so a negative result does
// not prove the row exists.
bool rowSelected(const test::ScreensFixture &f, const QString &row)
{
    QQuickItem *item = f.find(row);
    return item && item->property("selected").toBool();
}

} // namespace

// Each private slot is one QtTest case; initTestCase runs once before all of them and prepares the
// Quick UI.
class TestOneGestureScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qml::prepareQuickUi(); }
    void behaviorSectionFollowsTheFirmware_data();
    void behaviorSectionFollowsTheFirmware();
    void homeCardOpensTheScreenWithSimpleSelected();
    void sliderStepsByKeyboardAndAccessibility();
    void saveByKeyboardAnnouncesAndKeepsTheFocus();
    void advancedSettingsAsksFirstAndRereadsAfterReset();
};

// One row per firmware version string; among these rows only v0.4 expects the behavior section,
// and v0.2 and v0.3 expect it hidden.
void TestOneGestureScreens::behaviorSectionFollowsTheFirmware_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("shown");
    QTest::newRow("v0.3") << "v0.3" << false;
    QTest::newRow("v0.2") << "v0.2" << false;
    QTest::newRow("v0.4") << "v0.4" << true;
}

void TestOneGestureScreens::behaviorSectionFollowsTheFirmware()
{
    QFETCH(QString, version);
    QFETCH(bool, shown);
    test::ScreensFixture f;
    QVERIFY(f.ready());
    // The version goes into the simulated device's information under "V" before open(), so the
    // screen built afterwards sees it.
    f.central->device(QStringLiteral("Vantor One"))->deviceInformation()["V"] = version.toStdString();
    QVERIFY(f.open(QStringLiteral("Vantor One"), QStringLiteral("/vone/gesture")));
    // Every row waits for speedCard first, so the behavior-section check below runs on a loaded
    // screen and not on one still building.
    QTRY_VERIFY(f.find(QStringLiteral("speedCard")));
    // find() sees only what is shown.
    QCOMPARE(f.find(QStringLiteral("behaviorSection")) != nullptr, shown);
    QVERIFY(f.find(QStringLiteral("speedCard"))->isVisible());
}

void TestOneGestureScreens::homeCardOpensTheScreenWithSimpleSelected()
{
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.open(QStringLiteral("Vantor One"), QStringLiteral("/vone/home")));
    // With the stored behavior cleared, the screen is expected to fall back to Simple (row 0),
    // with no save button because nothing has been edited yet.
    f.state->oneModel()->setGestureBehavior(std::nullopt);
    QQuickItem *card = f.find(QStringLiteral("actionCard:/vone/gesture"));
    QVERIFY(card);
    f.click(card);
    QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vone/gesture"));
    QTRY_VERIFY(f.find(QStringLiteral("behaviorRow:0")));
    QVERIFY(rowSelected(f, QStringLiteral("behaviorRow:0")));
    QVERIFY(!rowSelected(f, QStringLiteral("behaviorRow:1")));
    QVERIFY(!f.find(QStringLiteral("saveButton")));
    // Press and Hold is not offered: it is heard (Tab and screen readers
    // reach it, saying so) and nothing chooses it.
    QQuickItem *pressAndHold = f.find(QStringLiteral("behaviorRow:2"));
    QAccessibleInterface *later = QAccessible::queryAccessibleInterface(pressAndHold);
    QCOMPARE(later->text(QAccessible::Name), QStringLiteral("Press and Hold (Coming Soon), unavailable"));
    // Every way of choosing the row follows: Space and Return with focus on it, a mouse click and
    // the accessibility press action.
    pressAndHold->forceActiveFocus(Qt::TabFocusReason);
    QVERIFY(pressAndHold->hasActiveFocus());
    QTest::keyClick(f.window, Qt::Key_Space);
    QTest::keyClick(f.window, Qt::Key_Return);
    f.click(pressAndHold);
    later->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // A fixed wait is used because the checks below expect nothing to change, and a QTRY would
    // pass at once.
    QTest::qWait(50);
    QVERIFY(!rowSelected(f, QStringLiteral("behaviorRow:2")));
    QVERIFY(!later->state().checked);
    QVERIFY(rowSelected(f, QStringLiteral("behaviorRow:0")));
    // A screen reader hears radio buttons, the chosen one checked.
    QAccessibleInterface *simple = QAccessible::queryAccessibleInterface(f.find(QStringLiteral("behaviorRow:0")));
    QAccessibleInterface *multi = QAccessible::queryAccessibleInterface(f.find(QStringLiteral("behaviorRow:1")));
    QCOMPARE(simple->role(), QAccessible::RadioButton);
    QVERIFY(simple->state().checked);
    QVERIFY(!multi->state().checked);
    // Toggling Multi-switch through accessibility must uncheck Simple as in a radio group, and
    // since it differs from the stored behavior the save button appears.
    multi->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QTRY_VERIFY(multi->state().checked);
    QVERIFY(!simple->state().checked);
    QVERIFY(f.find(QStringLiteral("saveButton")));
}

void TestOneGestureScreens::sliderStepsByKeyboardAndAccessibility()
{
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.open(QStringLiteral("Vantor One"), QStringLiteral("/vone/gesture")));
    QTRY_VERIFY(f.find(QStringLiteral("durationSlider")));
    QQuickItem *slider = f.find(QStringLiteral("durationSlider"));
    OneGestureForm *form = gestureForm(f);
    QVERIFY(form);
    // 250 ms is the value the steps below count from; each step is 25 ms.
    QCOMPARE(f.text(QStringLiteral("durationValue")), QStringLiteral("250 ms"));

    slider->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(f.window, Qt::Key_PageUp);
    // PageUp moves a single step, like the arrow keys: 250 + 25 = 275.
    QCOMPARE(form->value(OneGestureForm::speedField).toDouble(), 275.0);
    QTRY_VERIFY(f.find(QStringLiteral("saveButton")));
    QCOMPARE(f.text(QStringLiteral("durationValue")), QStringLiteral("275 ms"));
    QTest::keyClick(f.window, Qt::Key_Right);
    // Right adds another step: 275 + 25 = 300.
    QCOMPARE(form->value(OneGestureForm::speedField).toDouble(), 300.0);

    // What switch-access tools use.
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(slider);
    QVERIFY(access);
    QCOMPARE(access->text(QAccessible::Name), QStringLiteral("Duration Between Gestures"));
    QVERIFY(access->actionInterface());
    // Two decreases from 300 go back 25 each, to 250.
    access->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    access->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    QCOMPARE(form->value(OneGestureForm::speedField).toDouble(), 250.0);
    // The form, the slider and the value interface must agree on the same number.
    QCOMPARE(slider->property("value").toDouble(), 250.0);
    QVERIFY(access->valueInterface());
    QCOMPARE(access->valueInterface()->currentValue().toDouble(), 250.0);
    // Back at the stored 250 there is no change left, so the save button goes.
    QTRY_VERIFY(!f.find(QStringLiteral("saveButton")));

    // What a screen reader reads: the value as shown with its unit, the true range.
    QVERIFY(access->text(QAccessible::Description).startsWith(QStringLiteral("250 ms. from 25 ms to 2000 ms. ")));
    QCOMPARE(access->valueInterface()->minimumValue().toDouble(), 25.0);
    QCOMPARE(access->valueInterface()->maximumValue().toDouble(), 2000.0);
    // Up and Down step too; Home and End go to either end.
    QTest::keyClick(f.window, Qt::Key_Up);
    QCOMPARE(form->value(OneGestureForm::speedField).toDouble(), 275.0);
    QTest::keyClick(f.window, Qt::Key_Down);
    QCOMPARE(form->value(OneGestureForm::speedField).toDouble(), 250.0);
    // End jumps to the maximum, 2000, and Home below to the minimum, 25.
    QTest::keyClick(f.window, Qt::Key_End);
    QCOMPARE(form->value(OneGestureForm::speedField).toDouble(), 2000.0);
    QTest::keyClick(f.window, Qt::Key_Home);
    QCOMPARE(form->value(OneGestureForm::speedField).toDouble(), 25.0);

    // A step is spoken once, with its unit: the slider's own notice ("50 ms"),
    // not also a value event that screen readers speak as the bare number.
    static QObject *watched = nullptr;
    static int valueEvents = 0;
    watched = slider;
    valueEvents = 0;
    // installUpdateHandler returns the handler it replaces; putting that back right after the key
    // press limits the counting to this one step.
    const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler([](QAccessibleEvent *event) {
        if (event->object() == watched && event->type() == QAccessible::ValueChanged)
            ++valueEvents;
    });
    QTest::keyClick(f.window, Qt::Key_Right);
    QAccessible::installUpdateHandler(before);
    // Right from the minimum 25 gives 25 + 25 = 50.
    QCOMPARE(form->value(OneGestureForm::speedField).toDouble(), 50.0);
    QCOMPARE(valueEvents, 0);
    QTRY_VERIFY(announced(f, QStringLiteral("50 ms")));
}

void TestOneGestureScreens::saveByKeyboardAnnouncesAndKeepsTheFocus()
{
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.open(QStringLiteral("Vantor One"), QStringLiteral("/vone/gesture")));
    QTRY_VERIFY(f.find(QStringLiteral("durationSlider")));
    QQuickItem *slider = f.find(QStringLiteral("durationSlider"));
    slider->forceActiveFocus(Qt::TabFocusReason);
    // One step right makes a change, which brings both the save button and an announcement.
    QTest::keyClick(f.window, Qt::Key_Right);
    // The save button's arrival and the value are spoken.
    QTRY_VERIFY(f.find(QStringLiteral("announcement")));
    QQuickItem *save = f.find(QStringLiteral("saveButton"));
    QVERIFY(save);
    // Focus is moved to the save button first, so Return presses it instead of acting on the
    // slider.
    save->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(f.window, Qt::Key_Return);
    // Once the save has cleared the change, the button leaves; focus must then return to the
    // slider rather than to the screen.
    QTRY_VERIFY(!f.find(QStringLiteral("saveButton")));
    // The focus goes back to the control edited, not to the screen.
    QTRY_COMPARE(f.window->activeFocusItem(), slider);
    QTRY_VERIFY(f.find(QStringLiteral("saveToast")));
    // The toast is exposed to screen readers with the Notification role.
    QCOMPARE(QAccessible::queryAccessibleInterface(f.find(QStringLiteral("saveToast")))->role(), QAccessible::Notification);
}

void TestOneGestureScreens::advancedSettingsAsksFirstAndRereadsAfterReset()
{
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.open(QStringLiteral("Vantor One"), QStringLiteral("/vone/gesture")));
    QTRY_VERIFY(f.find(QStringLiteral("advancedSettingsRow")));
    OneGestureForm *form = gestureForm(f);
    // Setting two fields on the form directly makes unsaved changes without going through the UI.
    form->setValue(OneGestureForm::speedField, 600);
    form->setValue(OneGestureForm::behaviorField, int(GestureBehavior::multiSwitch));
    QTRY_VERIFY(f.find(QStringLiteral("saveButton")));

    // Keep Editing stays on the gesture screen.
    f.click(f.find(QStringLiteral("advancedSettingsRow")));
    // With edits pending, the advanced row first opens exactly one dialog, titled Unsaved Changes.
    QTRY_COMPARE(f.dialogTitles(), QStringList{"Unsaved Changes"});
    f.click(f.dialogAction(QStringLiteral("Keep Editing")));
    QTRY_VERIFY(f.dialogTitles().isEmpty());
    QCOMPARE(f.router->currentLocation(), QStringLiteral("/vone/gesture"));

    f.click(f.find(QStringLiteral("advancedSettingsRow")));
    QTRY_COMPARE(f.dialogTitles(), QStringList{"Unsaved Changes"});
    // Discard Changes drops the edits and continues to the advanced screen.
    f.click(f.dialogAction(QStringLiteral("Discard Changes")));
    QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vone/gesture-advanced"));
    QTRY_VERIFY(f.find(QStringLiteral("resetButton")));
    QVERIFY(rowSelected(f, QStringLiteral("sensitivityRow:1")));

    // Reset, confirmed: the toast, then back on the gesture screen the reset values.
    f.click(f.find(QStringLiteral("resetButton")));
    QTRY_COMPARE(f.dialogTitles(), QStringList{"Confirm Reset"});
    f.click(f.dialogAction(QStringLiteral("Reset")));
    QTRY_VERIFY(f.find(QStringLiteral("saveToast")));
    QCOMPARE(f.find(QStringLiteral("saveToast"))->property("message").toString(),
             QStringLiteral("Settings saved successfully"));
    // The form fetched before leaving is checked again below, so the test relies on the gesture
    // screen and its form staying alive while the advanced screen is on top.
    f.router->maybePop();
    QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vone/gesture"));
    // Although 600 and multi-switch were set, the screen shows the reset values again, 250 ms and
    // Simple, and the form reports no changes.
    QTRY_COMPARE(f.text(QStringLiteral("durationValue")), QStringLiteral("250 ms"));
    QVERIFY(rowSelected(f, QStringLiteral("behaviorRow:0")));
    QVERIFY(!form->hasChanges());
    QVERIFY(!f.find(QStringLiteral("saveButton")));
}

VANTOR_TEST_MAIN(TestOneGestureScreens)
#include "tst_one_gesture_screens.moc"
