/*
 * Drives the Vantor Connect action screens end to end against a simulated hub, checking both what
 * the QML screens show and what the hub's simulated settings store holds afterwards. Each test
 * builds its own ScreensFixture, waits for ready(), opens a route on the named device, then clicks
 * items found by object-name strings. Navigation, dialogs and hub writes finish asynchronously, so
 * checks poll with the QTRY_ macros. The helper below reads the hub's JSON groups ("OM", "OD",
 * ...) so a test can compare them before and after a step. Route keys are one-based and hub groups
 * zero-based: bt1 is "BT0", bt2 is "BT1", bt3 is "BT2".
 */
#include <QTest>

#include "screens_fixture.h"
#include "simulated_settings.h"
#include "test_suite.h"

using namespace vantor;

namespace {

// Looks the device up again on each call, so every assertion reads the hub state as it is at that
// moment rather than a copy taken earlier.
sim::SimulatedSettings *hubSettings(test::ScreensFixture &f)
{
    return sim::simulatedSettings(f.central->device(QStringLiteral("Vantor Connect")));
}

} // namespace

// QtTest runs each private slot as a test and pairs a slot ending in _data with the slot of the
// same name without it as its row source.
class TestConnectActionScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls initTestCase once before any other slot, so the Quick UI preparation precedes
    // every fixture the tests create.
    void initTestCase() { qml::prepareQuickUi(); }
    void summaryLeadsToTheListAndCopies();
    void inactiveDeleteGoesBack();
    void refusedDeleteStaysAndSaysSo_data();
    void refusedDeleteStaysAndSaysSo();
    void durationsMoveByKeysAndSave();
    void addEditAndDeleteASwitch();
    void addSystemActionFromTheGeneralList();
};

void TestConnectActionScreens::summaryLeadsToTheListAndCopies()
{
    test::ScreensFixture f;
    // A fixture that failed to start would make every later find() return null, so the test stops
    // here first.
    QVERIFY(f.ready());
    QVERIFY(f.open(QStringLiteral("Vantor Connect"), QStringLiteral("/vconnect/action-summary")));
    // The card's object name carries the route it opens, and it appears only once the summary has
    // loaded, hence the polling check.
    QTRY_VERIFY(f.find(QStringLiteral("summaryCard:/vconnect/action-list/bt3")));
    f.click(f.find(QStringLiteral("summaryCard:/vconnect/action-list/bt3")));
    QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vconnect/action-list/bt3"));
    QTRY_COMPARE(f.text(QStringLiteral("screenTitle")), QStringLiteral("Device 3 Actions"));
    QVERIFY(f.find(QStringLiteral("advancedSettingsRow")));

    // The copy dialog offers the other Bluetooth devices as sources; picking one does not copy yet
    // but asks for confirmation.
    f.click(f.find(QStringLiteral("copyButton")));
    QTRY_COMPARE(f.dialogTitles(), QStringList{"Copy actions from"});
    QVERIFY(f.dialogAction(QStringLiteral("Bluetooth Device 1")));
    QVERIFY(f.dialogAction(QStringLiteral("Bluetooth Device 2")));
    f.click(f.dialogAction(QStringLiteral("Bluetooth Device 2")));
    // The confirmation names the source in lower case inside the sentence, as the exact message
    // below shows.
    QTRY_COMPARE(f.dialogTitles(), QStringList{"Replace actions and settings?"});
    QCOMPARE(f.text(QStringLiteral("dialogMessage")),
             QStringLiteral("This will replace this bluetooth device's actions and output settings with those from "
                            "bluetooth device 2."));
    f.click(f.dialogAction(QStringLiteral("Copy")));
    // "Mouse Cursor" is an action copied from device 2 (hub group BT1) into device 3 (BT2), so its
    // card proves the copy reached the list.
    QTRY_VERIFY(f.find(QStringLiteral("actionCard:Mouse Cursor")));
    // The same cells (the demo's own order of them aside).
    QTRY_COMPARE(hubSettings(f)->state()["OM"]["BT2"].size(), hubSettings(f)->state()["OM"]["BT1"].size());
    // The copy's later writes (dead zones, durations) end before the fixture goes: a write still
    // running would resume into a torn-down app state.
    QTRY_VERIFY(f.find(QStringLiteral("copyButton"))->isEnabled());
}

void TestConnectActionScreens::inactiveDeleteGoesBack()
{
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.open(QStringLiteral("Vantor Connect"), QStringLiteral("/vconnect/action-list/bt1")));
    // Turning Tracer B off from the model is what moves its actions under the inactive header; the
    // header then counts two ("2 Inactive Actions") and is singular at one.
    f.state->connectModel()->updateTracer("Tracer B", [](TracerConfig &t) { t.mode = TracerMode::off; });
    QTRY_COMPARE(f.text(QStringLiteral("inactiveHeader")), QStringLiteral("2 Inactive Actions"));
    f.click(f.find(QStringLiteral("inactiveHeader")));
    QTRY_VERIFY(f.find(QStringLiteral("inactiveCard:Switch 2")));
    f.click(f.find(QStringLiteral("inactiveCard:Switch 2")));
    QTRY_COMPARE(f.router->currentScreen(), QStringLiteral("VConnectActionInactiveScreen"));
    QTRY_VERIFY(f.find(QStringLiteral("tracerRow")));
    QCOMPARE(f.find(QStringLiteral("tracerRow"))->property("value").toString(), QStringLiteral("B (Off)"));
    f.click(f.find(QStringLiteral("deleteButton")));
    QTRY_COMPARE(f.dialogTitles(), QStringList{"Confirm Delete"});
    // A slow hub: while the delete is written the action stays on screen,
    // its button greyed with a spinner.
    f.central->device(QStringLiteral("Vantor Connect"))->faults().replyLatency = std::chrono::milliseconds(60);
    // With the 60 ms latency in place, the delete's write is still pending for a while after this
    // click.
    f.click(f.dialogAction(QStringLiteral("Delete")));
    // Polled because the button turns busy only once the delete's write has been sent.
    QTRY_VERIFY(f.find(QStringLiteral("deleteButton"))->property("busy").toBool());
    QVERIFY(f.find(QStringLiteral("deleteButton"))->property("showSpinner").toBool());
    // While the write is pending the screen keeps showing the action's details instead of
    // switching to its "not found" state.
    QVERIFY(!f.find(QStringLiteral("actionNotFound")));
    QVERIFY(f.find(QStringLiteral("mappingRow")));
    QVERIFY(!f.find(QStringLiteral("mappingRow"))->property("value").toString().isEmpty());
    // Once the hub answers, the screen pops back to bt1's list.
    QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vconnect/action-list/bt1"));
    // Latency goes back to zero so the later checks are not slowed by it.
    f.central->device(QStringLiteral("Vantor Connect"))->faults().replyLatency = std::chrono::milliseconds(0);
    QTRY_COMPARE(f.text(QStringLiteral("inactiveHeader")), QStringLiteral("1 Inactive Action"));
    // Route bt1 is hub group BT0; six cells remain there after Switch 2's delete.
    QCOMPARE(hubSettings(f)->state()["OM"]["BT0"].size(), size_t(6));
}

void TestConnectActionScreens::refusedDeleteStaysAndSaysSo_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("screen");
    // Both rows open Switch 2 of bt1 (the space URL-encoded as %20), once in the editor and once
    // in the inactive screen, so both delete paths meet the same refusal.
    QTest::newRow("editor") << "/vconnect/action-detail/Switch%202?deviceKey=bt1&isNew=false"
                            << "VConnectActionDetailScreen";
    QTest::newRow("inactive") << "/vconnect/action-inactive/Switch%202?deviceKey=bt1" << "VConnectActionInactiveScreen";
}

void TestConnectActionScreens::refusedDeleteStaysAndSaysSo()
{
    QFETCH(QString, location);
    QFETCH(QString, screen);
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.open(QStringLiteral("Vantor Connect"), QStringLiteral("/vconnect/action-list/bt1")));
    // Pushed on top of the list, so a successful delete would pop back to the list and change
    // currentScreen.
    f.router->push(location);
    QTRY_COMPARE(f.router->currentScreen(), screen);
    QTRY_VERIFY(f.find(QStringLiteral("deleteButton")));
    // Snapshot taken before the fault is set, to prove the refused delete left the hub's cells
    // exactly as they were.
    const Json cellsBefore = hubSettings(f)->state()["OM"]["BT0"];
    // With a default SimSettingsFault on the "OM" group, the delete's write is refused, as the
    // "Failed to save settings" toast below confirms.
    hubSettings(f)->setFault("OM", sim::SimSettingsFault{});
    f.click(f.find(QStringLiteral("deleteButton")));
    QTRY_COMPARE(f.dialogTitles(), QStringList{"Confirm Delete"});
    f.click(f.dialogAction(QStringLiteral("Delete")));
    QTRY_VERIFY(f.find(QStringLiteral("saveToast")));
    QCOMPARE(f.find(QStringLiteral("saveToast"))->property("message").toString(), QStringLiteral("Failed to save settings"));
    // The screen stays, and the action stays where the hub still holds it.
    QCOMPARE(f.router->currentScreen(), screen);
    // The model still lists Switch 2 for bt1, so the UI did not drop the action ahead of the hub's
    // answer.
    QVERIFY(f.state->connectModel()->getAssignedActionNames(QStringLiteral("bt1")).contains(QStringLiteral("Switch 2")));
    QVERIFY(hubSettings(f)->state()["OM"]["BT0"] == cellsBefore);
}

void TestConnectActionScreens::durationsMoveByKeysAndSave()
{
    test::ScreensFixture f;
    QVERIFY(f.ready());
    // Route key bt2 shows hub group OD.BT1; the row names "hv:OD.BT1.CD" and "...DD" follow that
    // group and field path.
    QVERIFY(f.open(QStringLiteral("Vantor Connect"), QStringLiteral("/vconnect/action-advanced?deviceKey=bt2")));
    QTRY_COMPARE(f.text(QStringLiteral("hv:OD.BT1.CD")), QStringLiteral("100 ms"));
    QCOMPARE(f.text(QStringLiteral("hv:OD.BT1.DD")), QStringLiteral("200 ms"));
    // No save button appears until a value has changed.
    QVERIFY(!f.find(QStringLiteral("saveButton")));
    QQuickItem *slider = f.find(QStringLiteral("slider:Single Click"));
    QVERIFY(slider);
    // TabFocusReason focuses the slider as keyboard navigation would, so the following arrow key
    // reaches it.
    slider->forceActiveFocus(Qt::TabFocusReason);
    // One Right step takes Single Click from 100 ms to 125 ms, a step of 25 ms.
    QTest::keyClick(f.window, Qt::Key_Right);
    QTRY_COMPARE(f.text(QStringLiteral("hv:OD.BT1.CD")), QStringLiteral("125 ms"));
    QTRY_VERIFY(f.find(QStringLiteral("saveButton")));
    f.click(f.find(QStringLiteral("saveButton")));
    // The saved value lands in the hub as a plain integer of milliseconds.
    QTRY_COMPARE(hubSettings(f)->state()["OD"]["BT1"]["CD"].get<int>(), 125);
    // After a save the button may be removed or only hidden; either passes.
    QTRY_VERIFY(!f.find(QStringLiteral("saveButton")) || !f.find(QStringLiteral("saveButton"))->isVisible());
}

// The demo's whole add flow on Bluetooth Device 2: Tracer A (proportional),
// "Switch 1", Hold + Tilt Up, a hold time and the key F5 from the picker;
// then the edit and the delete of the same action.
void TestConnectActionScreens::addEditAndDeleteASwitch()
{
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.open(QStringLiteral("Vantor Connect"), QStringLiteral("/vconnect/action-list/bt2")));
    QTRY_VERIFY(f.find(QStringLiteral("addActionButton")));
    f.click(f.find(QStringLiteral("addActionButton")));
    QTRY_VERIFY(f.find(QStringLiteral("tracerRow:Tracer A (Proportional, Head)")));
    // Tracer C is off, so its row is shown but cannot be picked.
    QVERIFY(!f.find(QStringLiteral("tracerRow:Tracer C (Off)"))->isEnabled());
    f.click(f.find(QStringLiteral("tracerRow:Tracer A (Proportional, Head)")));
    QTRY_VERIFY(f.find(QStringLiteral("actionChoice:Switch 1")));
    f.click(f.find(QStringLiteral("actionChoice:Switch 1")));
    QTRY_COMPARE(f.router->currentScreen(), QStringLiteral("VConnectActionDetailScreen"));
    QTRY_VERIFY(f.find(QStringLiteral("directionRow")));

    f.click(f.find(QStringLiteral("directionRow")));
    QTRY_VERIFY(f.find(QStringLiteral("directionOption:Tilt Up")));
    f.click(f.find(QStringLiteral("directionOption:Tilt Up")));
    QTRY_VERIFY(f.find(QStringLiteral("holdTimeRow")));
    f.click(f.find(QStringLiteral("holdTimeRow")));
    QTRY_VERIFY(f.find(QStringLiteral("holdTimeOption:2 Seconds")));
    f.click(f.find(QStringLiteral("holdTimeOption:2 Seconds")));

    // The picker hands the key back as its result.
    f.click(f.find(QStringLiteral("keyRow")));
    // The key row opens the picker as a separate screen; its result comes back to the detail
    // screen when it closes.
    QTRY_COMPARE(f.router->currentScreen(), QStringLiteral("VConnectActionKeyboardPickerScreen"));
    QTRY_VERIFY(f.find(QStringLiteral("key:A")));
    // Keys of a collapsed section are not created, so find() returns null for F5 until the
    // Function section opens.
    QVERIFY(!f.find(QStringLiteral("key:F5")));
    QQuickItem *function = f.find(QStringLiteral("keySection:Function"));
    QVERIFY(function);
    // Below the fold: its header as the keyboard or a tap would.
    QMetaObject::invokeMethod(function, "toggled");
    QTRY_VERIFY(f.find(QStringLiteral("key:F5")));
    f.find(QStringLiteral("key:F5"))->forceActiveFocus(Qt::TabFocusReason);
    // Return on the focused key picks it and closes the picker.
    QTest::keyClick(f.window, Qt::Key_Return);
    QTRY_COMPARE(f.router->currentScreen(), QStringLiteral("VConnectActionDetailScreen"));
    QTRY_COMPARE(f.find(QStringLiteral("keyRow"))->property("value").toString(), QStringLiteral("F5"));

    f.click(f.find(QStringLiteral("saveButton")));
    QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vconnect/action-list/bt2"));
    QTRY_VERIFY(f.find(QStringLiteral("actionCard:Switch 1")));
    // Scans every cell of BT1 (route bt2) for one carrying all four field values the save is
    // expected to write; the || keeps a match once found.
    const Json state = hubSettings(f)->state();
    bool written = false;
    for (const Json &cell : state["OM"]["BT1"])
        written = written || (cell["OI"] == 19 && cell["II"] == 21 && cell["C"] == 80 && cell["SI"] == 0);
    QVERIFY(written);
    // The save also writes the OD group's A1 entry for BT1, checked here against 0x3E.
    QCOMPARE(state["OD"]["BT1"]["A1"].get<int>(), 0x3E);

    // Editing: no save offered until something changes.
    f.click(f.find(QStringLiteral("actionCard:Switch 1")));
    QTRY_COMPARE(f.router->currentScreen(), QStringLiteral("VConnectActionDetailScreen"));
    QTRY_VERIFY(f.find(QStringLiteral("deleteButton")));
    QVERIFY(!f.find(QStringLiteral("saveButton")));
    QCOMPARE(f.text(QStringLiteral("screenTitle")), QStringLiteral("Switch 1"));

    // An edit saved by keyboard: the focus comes back to the control edited
    // (the key), not to a control merely Tabbed past or to the screen.
    f.find(QStringLiteral("keyRow"))->forceActiveFocus(Qt::TabFocusReason);
    // Space on the key row opens the picker; this time F5 and F6 are already there without
    // toggling the section.
    QTest::keyClick(f.window, Qt::Key_Space);
    QTRY_VERIFY(f.find(QStringLiteral("key:F5")));
    QVERIFY(f.find(QStringLiteral("key:F6")));
    f.find(QStringLiteral("key:F6"))->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(f.window, Qt::Key_Space);
    QTRY_COMPARE(f.router->currentScreen(), QStringLiteral("VConnectActionDetailScreen"));
    // After the picker closes, focus returns to the key row it was opened from.
    QTRY_COMPARE(f.window->activeFocusItem(), f.find(QStringLiteral("keyRow")));
    QTRY_VERIFY(f.find(QStringLiteral("saveButton")));
    // Tabbing past Delete to Save sets up the case the comment above names: focus after the save
    // must go back to the edited key row, not to the last control focused.
    f.find(QStringLiteral("deleteButton"))->forceActiveFocus(Qt::TabFocusReason);
    f.find(QStringLiteral("saveButton"))->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(f.window, Qt::Key_Return);
    QTRY_VERIFY(!f.find(QStringLiteral("saveButton")));
    QTRY_COMPARE(f.window->activeFocusItem(), f.find(QStringLiteral("keyRow")));
    QCOMPARE(f.find(QStringLiteral("keyRow"))->property("value").toString(), QStringLiteral("F6"));

    f.click(f.find(QStringLiteral("deleteButton")));
    QTRY_COMPARE(f.dialogTitles(), QStringList{"Confirm Delete"});
    f.click(f.dialogAction(QStringLiteral("Delete")));
    QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vconnect/action-list/bt2"));
    QTRY_VERIFY(!f.find(QStringLiteral("actionCard:Switch 1")));
    // The lambda is called inside QTRY_VERIFY, so each poll re-reads the hub; it stays false while
    // any BT1 cell still has OI 19.
    QTRY_VERIFY([&] {
        const Json now = hubSettings(f)->state();
        for (const Json &cell : now["OM"]["BT1"])
            if (cell["OI"] == 19)
                return false;
        return true;
    }());
}

void TestConnectActionScreens::addSystemActionFromTheGeneralList()
{
    test::ScreensFixture f;
    QVERIFY(f.ready());
    // The "system" list holds general actions: no copy button and no advanced settings row, unlike
    // a Bluetooth device's list.
    QVERIFY(f.open(QStringLiteral("Vantor Connect"), QStringLiteral("/vconnect/action-list/system")));
    QTRY_COMPARE(f.text(QStringLiteral("screenTitle")), QStringLiteral("General Actions"));
    QVERIFY(!f.find(QStringLiteral("copyButton")));
    QVERIFY(!f.find(QStringLiteral("advancedSettingsRow")));
    f.click(f.find(QStringLiteral("addActionButton")));
    QTRY_VERIFY(f.find(QStringLiteral("tracerRow:Tracer A (Proportional, Head)")));
    f.click(f.find(QStringLiteral("tracerRow:Tracer A (Proportional, Head)")));
    QTRY_VERIFY(f.find(QStringLiteral("actionChoice:Sleep")));
    // Pause/Resume is not offered here while Sleep is.
    QVERIFY(!f.find(QStringLiteral("actionChoice:Pause/Resume")));
    f.click(f.find(QStringLiteral("actionChoice:Sleep")));
    // A system action opens its own detail screen type, which shows the chosen tracer as "A
    // (Proportional)".
    QTRY_COMPARE(f.router->currentScreen(), QStringLiteral("VConnectSystemActionDetailScreen"));
    QTRY_VERIFY(f.find(QStringLiteral("holdTimeRow")));
    QCOMPARE(f.find(QStringLiteral("tracerRow"))->property("value").toString(), QStringLiteral("A (Proportional)"));
    f.click(f.find(QStringLiteral("saveButton")));
    QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vconnect/action-list/system"));
    QTRY_VERIFY(f.find(QStringLiteral("actionCard:Sleep")));
    // The saved Sleep action leaves three cells in the hub's SYS group.
    QCOMPARE(hubSettings(f)->state()["OM"]["SYS"].size(), size_t(3));
}

// The suite's own main macro runs this class; the .moc include below supplies the Q_OBJECT code
// for a class defined in a .cpp file.
VANTOR_TEST_MAIN(TestConnectActionScreens)
#include "tst_connect_action_screens.moc"
