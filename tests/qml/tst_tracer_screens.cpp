/*
 * Tests the connect device's tracer screens in an offscreen shell fixture against a simulated hub:
 * the summary list, the per-tracer editor, the range-of-motion screen and the advanced screen.
 * Each test builds its own ScreensFixture, opens a route, finds items by objectName and acts
 * through clicks, keys or the accessibility action interface. It then checks both what the screen
 * shows and what the simulated device received. lastWrite searches the device's request log for
 * the newest write to one group and item, toastMessage reads the save toast, and
 * doAccessibleAction runs actions by name. Text scale and translations are process-wide settings,
 * so cleanup restores them after each test.
 */
#include <algorithm>
#include <QAccessible>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "connect_tracer_detail_form.h"
#include "display_settings.h"
#include "screens_fixture.h"
#include "simulated_settings.h"
#include "test_suite.h"
#include "translations.h"

using namespace vantor;

namespace {

// Every test in this file opens its screens on the device with this name and reads the requests
// from the simulated device with the same name.
const QString connectName = QStringLiteral("Vantor Connect");

// The last write of that group and item the hub received.
Json lastWrite(const sim::SimulatedDevice *device, const std::string &group, const std::string &item)
{
    // Stays default-constructed when no request matched, so a caller that indexes into it sees no
    // write rather than one from another item.
    Json found;
    // The whole log is walked and each match overwrites the previous one, so the result is the
    // newest match. If "M"/"T0" was written twice, the second write is returned.
    for (const Json &r : device->receivedRequests()) {
        // The group and the item must both be objects; requests that carry the group without this
        // item, or with a non-object value, are passed over.
        if (r.contains(group) && r[group].is_object() && r[group].contains(item) && r[group][item].is_object())
            found = r[group][item];
    }
    return found;
}

// The shown screen's objectName.
QString toastMessage(test::ScreensFixture &f)
{
    // Returns the "message" property of the item named "saveToast", or an empty string while no
    // toast is shown. This lets QTRY_COMPARE poll until the toast appears with the expected text.
    QQuickItem *toast = f.find(QStringLiteral("saveToast"));
    return toast ? toast->property("message").toString() : QString();
}

QAccessibleInterface *accessible(QQuickItem *item)
{
    // A null item gives a null interface, so a missing item makes the caller's check fail instead
    // of querying with null.
    return item ? QAccessible::queryAccessibleInterface(item) : nullptr;
}

// Runs one of the actions assistive technology offers on the item.
bool doAccessibleAction(QQuickItem *item, const QString &action)
{
    // Each guard returns false instead of acting: no interface, no action interface, or an action
    // name the item does not list. QVERIFY then fails at the call site when a control does not
    // offer the action.
    QAccessibleInterface *iface = accessible(item);
    if (!iface || !iface->actionInterface() || !iface->actionInterface()->actionNames().contains(action))
        return false;
    // Runs the action just as an accessibility client would, with no mouse or key event.
    iface->actionInterface()->doAction(action);
    return true;
}

} // namespace

class TestTracerScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qml::prepareQuickUi(); }
    // Runs after every test function. rangeOfMotionCellsByLetterInTheirOrder changes the text
    // scale and the installed language, and the later tests compare English strings.
    void cleanup()
    {
        qml::DisplaySettings::instance()->setTextScale(100);
        qml::installTranslations(*qApp, QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void summaryListsTracersAndOpensOne();
    void detailTogglesSectionsAndSaves();
    void detailGuardsTheRangeOfMotionRowAndRereads();
    void rangeOfMotionCellsByLetterInTheirOrder_data();
    void rangeOfMotionCellsByLetterInTheirOrder();
    void controllerAndUnknownTracer();
    void rangeOfMotionByButtonsKeysAndAssistiveTechnology();
    void advancedDeadzoneSavedAndTracerReset();
    void advancedGestureSection();
};

void TestTracerScreens::summaryListsTracersAndOpensOne()
{
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.open(connectName, QStringLiteral("/vconnect/tracer-summary")));
    QTRY_VERIFY(f.find(QStringLiteral("vConnectTracerSummaryScreen")));
    // The screen's static texts are checked before anything is changed, so the later checks start
    // from the model the fixture loaded.
    QCOMPARE(f.text(QStringLiteral("screenTitle")), QStringLiteral("Configure Tracers"));
    QCOMPARE(f.text(QStringLiteral("tracerSummaryHint")), QStringLiteral("Configure each tracer used for input control."));
    // Exactly one note is expected, not one per card.
    QCOMPARE(f.findAll(QStringLiteral("controllerNote")).size(), 1);
    QCOMPARE(f.text(QStringLiteral("tracerMode:Tracer A")), QStringLiteral("Proportional"));
    QCOMPARE(f.text(QStringLiteral("tracerLocation:Tracer B")), QStringLiteral("Wrist"));
    QCOMPARE(f.text(QStringLiteral("tracerLocation:Tracer C")), QStringLiteral("-"));
    // The note stands right before the controller's card.
    QVERIFY(f.find("controllerNote")->mapToScene({0, 0}).y() < f.find("tracerCard:Controller")->mapToScene({0, 0}).y());
    // Scene y coordinates place the note below Tracer C's card and above the controller's card.
    // findAll and the count above alone cannot show this order.
    QVERIFY(f.find("controllerNote")->mapToScene({0, 0}).y() > f.find("tracerCard:Tracer C")->mapToScene({0, 0}).y());

    // The cards follow the model.
    f.state->connectModel()->updateTracer(QStringLiteral("Tracer C"), [](TracerConfig &t) { t.mode = TracerMode::gesture; });
    // Tracer C showed "-" for its location; after its mode becomes gesture through the model, the
    // card shows "Head" without any click on the screen.
    QTRY_COMPARE(f.text(QStringLiteral("tracerLocation:Tracer C")), QStringLiteral("Head"));

    f.click(f.find(QStringLiteral("tracerCard:Tracer B")));
    // The tracer's name, space included, becomes the last part of the detail route and then the
    // screen title.
    QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vconnect/tracer-detail/Tracer B"));
    QTRY_COMPARE(f.text(QStringLiteral("screenTitle")), QStringLiteral("Tracer B"));
}

void TestTracerScreens::detailTogglesSectionsAndSaves()
{
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.open(connectName, QStringLiteral("/vconnect/tracer-detail/Tracer A")));
    QTRY_VERIFY(f.find(QStringLiteral("gestureSwitch")));
    // Items named "hv:" plus a group, tracer and field show the value the editor holds for that
    // field.
    QCOMPARE(f.text(QStringLiteral("hv:M.T0.TL")), QStringLiteral("Head"));
    QVERIFY(f.find(QStringLiteral("romRow")));
    // Gesture control is off: its section is closed.
    QVERIFY(!f.find(QStringLiteral("gestureSection")));
    // No save button while nothing differs from the device's settings; it appears once an edit is
    // made.
    QVERIFY(!f.find(QStringLiteral("saveButton")));

    f.click(f.find(QStringLiteral("gestureSwitch")));
    QTRY_VERIFY(f.find(QStringLiteral("gestureSection")));
    QTRY_COMPARE(f.text(QStringLiteral("hv:DC.T0.SL")), QStringLiteral("Medium"));
    QTRY_COMPARE(f.text(QStringLiteral("hv:DC.T0.TM")), QStringLiteral("500 ms"));
    // Both on: only Multi-Switch can be chosen.
    QCOMPARE(f.text(QStringLiteral("hv:DC.T0.GP")), QStringLiteral("Multi-Switch"));
    // With both controls on, only the Multi-Switch row stays enabled; both other processing rows
    // are disabled.
    QVERIFY(!f.find(QStringLiteral("processingRow:Simple"))->isEnabled());
    QVERIFY(!f.find(QStringLiteral("processingRow:Press and Hold"))->isEnabled());
    // The row is marked changed because the gesture switch was turned on and not yet saved.
    QVERIFY(f.find(QStringLiteral("gestureRow"))->property("changed").toBool());

    // The location through its menu.
    f.click(f.find(QStringLiteral("locationRow")));
    QTRY_VERIFY(f.find(QStringLiteral("locationOption:Finger")));
    f.click(f.find(QStringLiteral("locationOption:Finger")));
    QTRY_COMPARE(f.text(QStringLiteral("hv:M.T0.TL")), QStringLiteral("Finger"));

    // The speed slider steps by 25 with the keyboard.
    QQuickItem *slider = f.find(QStringLiteral("gestureSpeedSlider"));
    slider->forceActiveFocus();
    // From 500 ms, one Right key press gives 525 ms: a single step of 25.
    QTest::keyClick(f.window, Qt::Key_Right);
    QTRY_COMPARE(f.text(QStringLiteral("hv:DC.T0.TM")), QStringLiteral("525 ms"));

    QTRY_VERIFY(f.find(QStringLiteral("saveButton")));
    sim::SimulatedDevice *device = f.central->device(connectName);
    f.click(f.find(QStringLiteral("saveButton")));
    QTRY_COMPARE(toastMessage(f), QStringLiteral("Settings saved successfully"));
    QTRY_VERIFY(!f.find(QStringLiteral("saveButton")));
    // The location write is compared as dumped text, so the keys and their order must both match
    // exactly.
    QCOMPARE(lastWrite(device, "M", "T0").dump(), std::string(R"({"TT":2,"TL":4})"));
    QCOMPARE(lastWrite(device, "DC", "T0")["TM"].get<int>(), 525);
    // The gesture write carries the new duration 525 and GP 0 next to it.
    QCOMPARE(lastWrite(device, "DC", "T0")["GP"].get<int>(), 0);
    // After a successful save the change marks are cleared.
    QVERIFY(!f.find(QStringLiteral("gestureRow"))->property("changed").toBool());

    // Gesture off again: the section closes; a rejected save keeps the edit.
    sim::SimSettingsFault rejected;
    // From here on the simulated settings fail writes to group "M", so the next save fails on the
    // tracer's mode.
    sim::simulatedSettings(device)->setFault("M", rejected);
    f.click(f.find(QStringLiteral("gestureSwitch")));
    QTRY_VERIFY(!f.find(QStringLiteral("gestureSection")));
    QTRY_VERIFY(f.find(QStringLiteral("saveButton")));
    f.click(f.find(QStringLiteral("saveButton")));
    QTRY_COMPARE(toastMessage(f), QStringLiteral("Failed to save settings"));
    // The failed save leaves the model at proportional and gesture; the switch turned off exists
    // only on the screen.
    QCOMPARE(f.state->connectModel()->getTracer("Tracer A")->mode, TracerMode(TracerMode::proportionalAndGesture));
    // The edit is kept and can be saved again: the button is still shown and enabled.
    QTRY_VERIFY(f.find(QStringLiteral("saveButton")) && f.find(QStringLiteral("saveButton"))->isEnabled());

    // What voice control and switch programs use: the toggle action does what
    // a click does, and the hint is read with the switch.
    QAccessibleInterface *gesture = accessible(f.find(QStringLiteral("gestureSwitch")));
    QCOMPARE(gesture->text(QAccessible::Description),
             QStringLiteral("Enable gestures to trigger actions such as mouse clicks and keystrokes."));
    // Turning gesture back on through the toggle action makes the screen equal the saved model
    // again, so the save button goes away.
    gesture->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QTRY_VERIFY(f.find(QStringLiteral("gestureSection")));
    QVERIFY(gesture->state().checked);
    QTRY_VERIFY(!f.find(QStringLiteral("saveButton")));
}

void TestTracerScreens::detailGuardsTheRangeOfMotionRowAndRereads()
{
    // The range-of-motion screen itself is not what this is about.
    test::ScreensFixture f(test::fastFirmwareTimings(), {QStringLiteral("VConnectTracerRomScreen")});
    // This fixture takes fast firmware timings and the name of the range-of-motion screen as extra
    // arguments.
    QVERIFY(f.ready());
    QVERIFY(f.open(connectName, QStringLiteral("/vconnect/tracer-detail/Tracer A")));
    QTRY_VERIFY(f.find(QStringLiteral("romRow")));
    QCOMPARE(f.text(QStringLiteral("romCell:up")), QStringLiteral("U  20 deg"));
    f.click(f.find(QStringLiteral("locationRow")));
    QTRY_VERIFY(f.find(QStringLiteral("locationOption:Jaw")));
    f.click(f.find(QStringLiteral("locationOption:Jaw")));
    // Waits for the menu to close before the row is clicked, so the click does not reach the open
    // menu.
    QTRY_VERIFY(!f.find(QStringLiteral("locationOption:Jaw")));
    QTRY_VERIFY(f.find(QStringLiteral("saveButton")));

    // With a change waiting, the row asks first; keeping on editing stays.
    f.click(f.find(QStringLiteral("romRow")));
    QTRY_COMPARE(f.dialogTitles(), QStringList{"Unsaved Changes"});
    f.click(f.dialogAction(QStringLiteral("Keep Editing")));
    QTRY_VERIFY(f.dialogTitles().isEmpty());
    // Keep Editing closes the dialog and leaves the route unchanged.
    QCOMPARE(f.router->currentLocation(), QStringLiteral("/vconnect/tracer-detail/Tracer A"));

    f.click(f.find(QStringLiteral("romRow")));
    QTRY_COMPARE(f.dialogTitles(), QStringList{"Unsaved Changes"});
    f.click(f.dialogAction(QStringLiteral("Discard Changes")));
    // Discard Changes goes on to the range-of-motion route for the same tracer.
    QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vconnect/tracer-rom/Tracer A"));
    // Meanwhile the model changes (as the range-of-motion screen's save does).
    f.state->connectModel()->updateTracer(QStringLiteral("Tracer A"), [](TracerConfig &t) { t.rangeOfMotion.tiltUp = 34; });
    // pop returns to the detail screen already on the stack. The checks below show that it rereads
    // the model: up reads 34, not 20, and the discarded Jaw location is gone.
    QVERIFY(f.router->pop());
    // Back: the editor shows the model again, the dropped edit is gone.
    QTRY_COMPARE(f.text(QStringLiteral("romCell:up")), QStringLiteral("U  34 deg"));
    QTRY_COMPARE(f.text(QStringLiteral("hv:M.T0.TL")), QStringLiteral("Head"));
    // Editor and model agree again, so there is no pending save.
    QVERIFY(!f.find(QStringLiteral("saveButton")));
}

void TestTracerScreens::rangeOfMotionCellsByLetterInTheirOrder_data()
{
    QTest::addColumn<int>("textScale");
    QTest::addColumn<bool>("german");
    // Each row expects the four cell texts in the order up, left, down, right, matching the names
    // list the test walks.
    QTest::addColumn<QStringList>("cells"); // up, left, down, right
    const QStringList english{"U  20 deg", "L  20 deg", "D  20 deg", "R  20 deg"};
    const QStringList german{"O  20°", "L  20°", "U  20°", "R  20°"};
    // Four text scales times two languages: eight rows.
    for (const int scale : {100, 125, 150, 200}) {
        QTest::addRow("%d %%", scale) << scale << false << english;
        QTest::addRow("%d %%, German", scale) << scale << true << german;
    }
}

// Up and left above, down and right below, at every text size: each cell
// named by its direction's letter in the user's language.
void TestTracerScreens::rangeOfMotionCellsByLetterInTheirOrder()
{
    QFETCH(int, textScale);
    QFETCH(bool, german);
    QFETCH(QStringList, cells);
    if (german)
        QCOMPARE(qml::installTranslations(*qApp, QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("de"));
    // Set before the fixture as well, so the layout is measured at this scale from its first
    // render.
    qml::DisplaySettings::instance()->setTextScale(textScale);
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.open(connectName, QStringLiteral("/vconnect/tracer-detail/Tracer A")));
    QTRY_VERIFY(f.find(QStringLiteral("romRow")));
    const QStringList names{"up", "left", "down", "right"};
    QList<QPointF> at;
    // Each cell's text is compared and its top-left corner kept in scene coordinates for the
    // layout checks below.
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString cell = QStringLiteral("romCell:") + names.at(i);
        QCOMPARE(f.text(cell), cells.at(i));
        at << f.find(cell)->mapToScene(QPointF(0, 0));
    }
    const QRectF row = f.find(QStringLiteral("romRow"))->mapRectToScene(
            QRectF(QPointF(0, 0), f.find(QStringLiteral("romRow"))->size()));
    // Together the equal y values, equal x values and the two orderings put the cells in a
    // two-by-two grid: up, left on top; down, right below.
    QCOMPARE(at[0].y(), at[1].y()); // up beside left
    QCOMPARE(at[2].y(), at[3].y()); // down beside right
    QVERIFY(at[0].y() < at[2].y());
    QCOMPARE(at[0].x(), at[2].x()); // up over down
    QCOMPARE(at[1].x(), at[3].x()); // left over right
    QVERIFY(at[0].x() < at[1].x());
    // Every cell within the row.
    for (qsizetype i = 0; i < names.size(); ++i) {
        QQuickItem *cell = f.find(QStringLiteral("romCell:") + names.at(i));
        const QRectF box = cell->mapRectToScene(QRectF(QPointF(0, 0), cell->size()));
        // The failure message gives the cell's box and the row's box, so a cell pushed outside the
        // row at a large text scale shows by how much.
        QVERIFY2(row.contains(box), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 outside the row %6,%7 %8x%9")
                                                       .arg(names.at(i)).arg(box.x()).arg(box.y()).arg(box.width())
                                                       .arg(box.height()).arg(row.x()).arg(row.y()).arg(row.width())
                                                       .arg(row.height())));
    }
}

void TestTracerScreens::controllerAndUnknownTracer()
{
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.open(connectName, QStringLiteral("/vconnect/tracer-detail/Controller")));
    QTRY_VERIFY(f.find(QStringLiteral("bodyReferenceSwitch")));
    QCOMPARE(f.text(QStringLiteral("hv:M.T3.TL")), QStringLiteral("Chest"));
    // The controller's editor has no proportional switch, range-of-motion row or advanced row;
    // only its body reference and location are edited.
    QVERIFY(!f.find(QStringLiteral("proportionalSwitch")));
    QVERIFY(!f.find(QStringLiteral("romRow")));
    QVERIFY(!f.find(QStringLiteral("advancedRow")));
    f.click(f.find(QStringLiteral("bodyReferenceSwitch")));
    QTRY_VERIFY(f.find(QStringLiteral("saveButton")));
    f.click(f.find(QStringLiteral("saveButton")));
    QTRY_COMPARE(toastMessage(f), QStringLiteral("Settings saved successfully"));
    // Toggling body reference and saving writes TT 0 for the controller's item T3.
    QCOMPARE(lastWrite(f.central->device(connectName), "M", "T3")["TT"].get<int>(), 0);

    // go resets the stack to the device home before the push, so the unknown tracer's route is
    // pushed from there.
    f.router->go(QStringLiteral("/vconnect/home"));
    f.router->push(QStringLiteral("/vconnect/tracer-detail/Tracer Z"));
    // A tracer name missing from the model shows a not-found text and none of the editor's rows or
    // its save button.
    QTRY_COMPARE(f.text(QStringLiteral("tracerNotFound")), QStringLiteral("Tracer not found"));
    QVERIFY(!f.find(QStringLiteral("locationRow")));
    QVERIFY(!f.find(QStringLiteral("saveButton")));
}

void TestTracerScreens::rangeOfMotionByButtonsKeysAndAssistiveTechnology()
{
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.open(connectName, QStringLiteral("/vconnect/tracer-rom/Tracer A")));
    QTRY_VERIFY(f.find(QStringLiteral("tiltUpPlus")));
    QCOMPARE(f.text(QStringLiteral("screenTitle")), QStringLiteral("Range of Motion"));
    QVERIFY(f.text(QStringLiteral("romIntro")).startsWith("Set maximum angles for comfortable proportional body movement."));
    // Each tilt starts at 20 degrees; every change below moves one step of one degree.
    QCOMPARE(f.text(QStringLiteral("tiltUpValue")), QStringLiteral("20 degrees"));

    // The step buttons and the slider say what they set.
    QCOMPARE(accessible(f.find("tiltLeftSlider"))->text(QAccessible::Name), QStringLiteral("Tilt Left"));
    QCOMPARE(accessible(f.find("tiltLeftPlus"))->text(QAccessible::Name), QStringLiteral("Increase Tilt Left"));
    QCOMPARE(accessible(f.find("tiltLeftMinus"))->text(QAccessible::Name), QStringLiteral("Decrease Tilt Left"));

    // A click, Space on the focused button, and the press action.
    f.click(f.find(QStringLiteral("tiltUpPlus")));
    // A click on the plus button moves 20 to 21.
    QTRY_COMPARE(f.text(QStringLiteral("tiltUpValue")), QStringLiteral("21 degrees"));
    f.find(QStringLiteral("tiltUpPlus"))->forceActiveFocus();
    // Space on the focused button acts as a press: 21 to 22.
    QTest::keyClick(f.window, Qt::Key_Space);
    QTRY_COMPARE(f.text(QStringLiteral("tiltUpValue")), QStringLiteral("22 degrees"));
    // A screen reader hears where the step led.
    const auto announced = [&f](const QString &message) {
        // True when any shown announcement item carries exactly this message; other announcements
        // may be present too.
        const QList<QQuickItem *> said = f.findAll(QStringLiteral("announcement"));
        return std::any_of(said.begin(), said.end(),
                           [&message](QQuickItem *item) { return item->property("message").toString() == message; });
    };
    QTRY_VERIFY(announced(QStringLiteral("22 degrees")));
    // The press action on the minus button lowers 22 back to 21.
    QVERIFY(doAccessibleAction(f.find("tiltUpMinus"), QAccessibleActionInterface::pressAction()));
    QTRY_COMPARE(f.text(QStringLiteral("tiltUpValue")), QStringLiteral("21 degrees"));

    // The slider: arrow keys and the increase and decrease actions, a degree each.
    f.find(QStringLiteral("tiltDownSlider"))->forceActiveFocus();
    // Left on the focused down slider: 20 to 19.
    QTest::keyClick(f.window, Qt::Key_Left);
    QTRY_COMPARE(f.text(QStringLiteral("tiltDownValue")), QStringLiteral("19 degrees"));
    QVERIFY(doAccessibleAction(f.find("tiltRightSlider"), QAccessibleActionInterface::increaseAction()));
    QVERIFY(doAccessibleAction(f.find("tiltRightSlider"), QAccessibleActionInterface::increaseAction()));
    // Two increase actions take tilt right from 20 to 22; one decrease takes tilt left from 20 to
    // 19.
    QVERIFY(doAccessibleAction(f.find("tiltLeftSlider"), QAccessibleActionInterface::decreaseAction()));
    QTRY_COMPARE(f.text(QStringLiteral("tiltRightValue")), QStringLiteral("22 degrees"));
    QTRY_COMPARE(f.text(QStringLiteral("tiltLeftValue")), QStringLiteral("19 degrees"));

    QTRY_VERIFY(f.find(QStringLiteral("saveButton")));
    f.click(f.find(QStringLiteral("saveButton")));
    QTRY_COMPARE(toastMessage(f), QStringLiteral("Settings saved successfully"));
    QTRY_VERIFY(!f.find(QStringLiteral("saveButton")));
    // The expected write holds the values set above: RB has -19 and 22 (left 19, right 22), PB has
    // -21 and 19 (up 21, down 19), and YB keeps -20 and 20.
    QCOMPARE(lastWrite(f.central->device(connectName), "PR", "T0").dump(),
             std::string(R"({"RB":[-19,22],"PB":[-21,19],"YB":[-20,20]})"));
}

void TestTracerScreens::advancedDeadzoneSavedAndTracerReset()
{
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.open(connectName, QStringLiteral("/vconnect/tracer-detail/Tracer A")));
    QTRY_VERIFY(f.find(QStringLiteral("advancedRow")));
    f.click(f.find(QStringLiteral("advancedRow")));
    QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vconnect/tracer-advanced/Tracer A"));
    QTRY_VERIFY(f.find(QStringLiteral("tiltLeftDzMinus")));
    QCOMPARE(f.text(QStringLiteral("screenTitle")), QStringLiteral("Advanced Settings"));
    // Proportional only: the deadzones, no gesture section.
    QVERIFY(f.find(QStringLiteral("deadzoneSection")));
    QVERIFY(!f.find(QStringLiteral("gestureSection")));
    // Both deadzones show their starting values before any step.
    QCOMPARE(f.text(QStringLiteral("tiltLeftDzValue")), QStringLiteral("50 %"));
    QCOMPARE(f.text(QStringLiteral("leftRightAxialDzValue")), QStringLiteral("20 %"));
    QCOMPARE(accessible(f.find("tiltLeftDzSlider"))->text(QAccessible::Name), QStringLiteral("Tilt Left Deadzone"));
    QCOMPARE(accessible(f.find("tiltLeftDzMinus"))->text(QAccessible::Name), QStringLiteral("Decrease Tilt Left Deadzone"));

    // 50 down to 30 %: twice by button, once by key, once through the accessibility action.
    f.click(f.find(QStringLiteral("tiltLeftDzMinus")));
    f.click(f.find(QStringLiteral("tiltLeftDzMinus")));
    f.find(QStringLiteral("tiltLeftDzSlider"))->forceActiveFocus();
    QTest::keyClick(f.window, Qt::Key_PageDown);
    QVERIFY(doAccessibleAction(f.find("tiltLeftDzSlider"), QAccessibleActionInterface::decreaseAction()));
    // Four steps in total, through buttons, PageDown and the decrease action, bring tilt left from
    // 50 to 30 %.
    QTRY_COMPARE(f.text(QStringLiteral("tiltLeftDzValue")), QStringLiteral("30 %"));
    QVERIFY(f.find(QStringLiteral("tiltLeftDzCard"))->property("changed").toBool());
    // Only the edited card is marked changed; the tilt right card stays unmarked.
    QVERIFY(!f.find(QStringLiteral("tiltRightDzCard"))->property("changed").toBool());

    sim::SimulatedDevice *device = f.central->device(connectName);
    QTRY_VERIFY(f.find(QStringLiteral("saveButton")));
    f.click(f.find(QStringLiteral("saveButton")));
    QTRY_COMPARE(toastMessage(f), QStringLiteral("Settings saved successfully"));
    QTRY_VERIFY(!f.find(QStringLiteral("saveButton")));
    // The same value, -0.3 for 30 %, is expected as the first XC entry in all three wire items
    // BT0, BT1 and BT2.
    for (const std::string wire : {"BT0", "BT1", "BT2"})
        QCOMPARE(lastWrite(device, "OD", wire)["XC"][0].get<double>(), -0.3);

    // The reset: confirmed in a stacked dialog, then back to the editor, which shows the factory mode.
    f.click(f.find(QStringLiteral("capture_reset_button")));
    QTRY_COMPARE(f.dialogTitles(), QStringList{"Confirm Reset"});
    QCOMPARE(f.text(QStringLiteral("dialogMessage")), QStringLiteral("All tracer settings will be reset to default values."));
    // In the confirmation the Reset button lies below Cancel in scene coordinates.
    QVERIFY(f.dialogAction("Reset")->mapToScene({0, 0}).y() > f.dialogAction("Cancel")->mapToScene({0, 0}).y());
    f.click(f.dialogAction(QStringLiteral("Reset")));
    QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vconnect/tracer-detail/Tracer A"));
    QTRY_COMPARE(toastMessage(f), QStringLiteral("Settings saved successfully"));
    // After the reset, BT2's first XC entry is -0.5 again, matching the 50 % shown before the
    // edit.
    QCOMPARE(lastWrite(device, "OD", "BT2")["XC"][0].get<double>(), -0.5);
    // The editor shows the factory mode: the proportional switch is off and nothing is left to
    // save.
    QTRY_VERIFY(!f.find(QStringLiteral("proportionalSwitch"))->property("checked").toBool());
    QVERIFY(!f.find(QStringLiteral("saveButton")));
}

void TestTracerScreens::advancedGestureSection()
{
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.open(connectName, QStringLiteral("/vconnect/tracer-advanced/Tracer B")));
    QTRY_VERIFY(f.find(QStringLiteral("gestureSection")));
    // Tracer B is in gesture mode, so the advanced screen shows the gesture section and no
    // deadzones.
    QVERIFY(!f.find(QStringLiteral("deadzoneSection")));
    QCOMPARE(f.text(QStringLiteral("hv:DC.T1.ST")), QStringLiteral("Auto"));
    QCOMPARE(f.text(QStringLiteral("hv:DC.T1.SENS")), QStringLiteral("Default"));
    f.click(f.find(QStringLiteral("motionTypeRow:Rotational")));
    QTRY_COMPARE(f.text(QStringLiteral("hv:DC.T1.ST")), QStringLiteral("Rotational"));
    // The motion type row is marked changed until it is saved.
    QVERIFY(f.find(QStringLiteral("hv:DC.T1.ST"))->property("changed").toBool());
    f.click(f.find(QStringLiteral("presetRow:High")));
    QTRY_COMPARE(f.text(QStringLiteral("hv:DC.T1.SENS")), QStringLiteral("High"));

    // Escape on the reset's confirmation cancels it; nothing is sent.
    f.click(f.find(QStringLiteral("capture_reset_button")));
    QTRY_COMPARE(f.dialogTitles(), QStringList{"Confirm Reset"});
    // The request count is taken before Escape. The final check expects exactly one more request,
    // the save, so the cancelled reset sent nothing.
    const qsizetype sent = f.central->device(connectName)->receivedRequests().size();
    QTest::keyClick(f.window, Qt::Key_Escape);
    QTRY_VERIFY(f.dialogTitles().isEmpty());

    f.click(f.find(QStringLiteral("saveButton")));
    QTRY_COMPARE(toastMessage(f), QStringLiteral("Settings saved successfully"));
    const Json gesture = lastWrite(f.central->device(connectName), "DC", "T1");
    // Choosing Rotational is saved as ST 2 in the gesture write for T1.
    QCOMPARE(gesture["ST"].get<int>(), 2);
    QCOMPARE(f.central->device(connectName)->receivedRequests().size(), sent + 1);
}

VANTOR_TEST_MAIN(TestTracerScreens)
#include "tst_tracer_screens.moc"
