/*
 * Tests for the action selection, action editor and keyboard picker view models against a linked
 * demo hub. setTracer sets a tracer's mode and gesture processing, which decide which categories,
 * gestures and directions are offered. A save writes mapping cells under "OM" and output settings
 * under "OD" of the hub's state. The hub names outputs one lower than the app: bt2 is BT1 and bt3
 * is BT2. Faults set through c.settings() check that a failed write leaves the model matching what
 * the hub holds. The editor is used in the order setAppState, setTarget, initialize, then choices
 * and save or delete.
 */
#include <QTest>

#include "connect_action_editor.h"
#include "connect_action_keyboard_picker.h"
#include "connect_action_selection.h"
#include "linked_connect.h"
#include "vconnect_keyboard_action.h"
#include "vconnect_output_actions.h"
#include "test_suite.h"

using namespace vantor;
using Outcome = SettingsDraft::SaveOutcome;
using test::LinkedConnect;

namespace {

// The lambda captures by reference and runs inside updateTracer, so both fields change in one
// model update.
void setTracer(VantorConnectModel &model, const QString &name, TracerMode mode, GestureProcessing processing)
{
    model.updateTracer(name, [&](TracerConfig &t) {
        t.mode = mode;
        t.gestureProcessing = processing;
    });
}

// Collects each group's "title" in list order, for comparing whole category lists.
QStringList titles(const QVariantList &groups)
{
    QStringList result;
    for (const QVariant &group : groups)
        result.append(group.toMap().value("title").toString());
    return result;
}

// The hub's cells of one output that drive this output action id.
QList<Json> cellsFor(const Json &cells, int outputId)
{
    // Collects every matching cell, so tests can assert there is exactly one.
    QList<Json> found;
    for (const Json &cell : cells) {
        if (cell["OI"] == outputId)
            found.append(cell);
    }
    return found;
}

} // namespace

class TestConnectActionEditor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tracerRowsLeaveOutTheLastTracer();
    void categoriesFollowTheTracerMode_data();
    void categoriesFollowTheTracerMode();
    void systemSelectionOffersUnassignedNames();
    void addedSwitchReachesTheHub();
    void gestureChangeKeepsOrMovesTheDirection();
    void gestureTracerOffersOnlyTheDiscreteGesture();
    void simpleProcessingOffersOnlyTheHolds();
    void lookHoldShownAsItIs();
    void rejectedMappingsLeaveTheListAsItWas();
    void failedOutputSettingsRestoreTheModel();
    void incompatibleWhenTheTracerIsOff();
    void deleteWritesOrKeepsTheAction_data();
    void deleteWritesOrKeepsTheAction();
    void keyboardSections();
};

// Tracer C is listed but disabled because it is off; each row's route carries its position as
// tracerIndex.
void TestConnectActionEditor::tracerRowsLeaveOutTheLastTracer()
{
    LinkedConnect c;
    ConnectActionSelection selection;
    selection.setAppState(c.state.get());
    selection.setDeviceKey("bt2");
    const QVariantList rows = selection.tracerRows();
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].toMap()["label"].toString(), QStringLiteral("Tracer A (Proportional, Head)"));
    QCOMPARE(rows[1].toMap()["label"].toString(), QStringLiteral("Tracer B (Gesture, Wrist)"));
    QCOMPARE(rows[2].toMap()["label"].toString(), QStringLiteral("Tracer C (Off)"));
    QVERIFY(!rows[2].toMap()["enabled"].toBool());
    QCOMPARE(rows[1].toMap()["route"].toString(), QStringLiteral("/vconnect/action-selection/bt2?tracerIndex=1"));
}

// Gesture with multi processing offers clicks and switches, press-and-hold offers their hold
// forms, proportional offers all five categories, and body reference offers none.
void TestConnectActionEditor::categoriesFollowTheTracerMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("processing");
    QTest::addColumn<QStringList>("categories");
    QTest::newRow("gesture, multi") << int(TracerMode::gesture) << int(GestureProcessing::multi)
                                    << QStringList{"Mouse Buttons", "Switches"};
    QTest::newRow("gesture, press and hold") << int(TracerMode::gesture) << int(GestureProcessing::pressHold)
                                             << QStringList{"Mouse Buttons (Press & Hold)", "Manual Switches"};
    QTest::newRow("proportional") << int(TracerMode::proportional) << int(GestureProcessing::simple)
                                  << QStringList{"Mouse Cursor", "Mouse Buttons (Press & Hold)", "Mouse Buttons",
                                                 "Switches", "Manual Switches"};
    QTest::newRow("body reference") << int(TracerMode::bodyReference) << int(GestureProcessing::multi) << QStringList{};
}

void TestConnectActionEditor::categoriesFollowTheTracerMode()
{
    QFETCH(int, mode);
    QFETCH(int, processing);
    QFETCH(QStringList, categories);
    LinkedConnect c;
    setTracer(*c.model(), "Tracer A", TracerMode::Value(mode), GestureProcessing::Value(processing));
    ConnectActionSelection selection;
    selection.setAppState(c.state.get());
    selection.setDeviceKey("bt3");
    selection.setTracerIndex(0);
    QCOMPARE(titles(selection.categories()), categories);
    // Only checked when something is offered: the first action's route opens a new action on bt3
    // for tracer 0.
    if (!categories.isEmpty()) {
        const QVariantMap first = selection.categories()[0].toMap()["actions"].toList()[0].toMap();
        QVERIFY(first["route"].toString().startsWith("/vconnect/action-detail/"));
        QVERIFY(first["route"].toString().endsWith("?deviceKey=bt3&isNew=true&tracerIndex=0"));
    }
}

// Only unassigned system names are offered. Once Sleep is added nothing is left, and the empty
// group is dropped rather than shown.
void TestConnectActionEditor::systemSelectionOffersUnassignedNames()
{
    LinkedConnect c;
    ConnectActionSelection selection;
    selection.setAppState(c.state.get());
    selection.setDeviceKey("system");
    // The demo's system output holds "Pause/Resume" and "Next Device".
    const QVariantList groups = selection.categories();
    QCOMPARE(groups.size(), 1);
    const QVariantList actions = groups[0].toMap()["actions"].toList();
    QCOMPARE(actions.size(), 1);
    QCOMPARE(actions[0].toMap()["name"].toString(), QStringLiteral("Sleep"));
    QCOMPARE(actions[0].toMap()["route"].toString(), QStringLiteral("/vconnect/system-action-detail/Sleep?isNew=true"));
    ActionConfig sleep;
    sleep.actionName = "Sleep";
    sleep.source = "Tracer A";
    sleep.inputName = "Left Tilt Hold";
    c.model()->addAction("system", sleep);
    QVERIFY(selection.categories().isEmpty());
}

// Proportional Tracer A offers only Hold with four tilt directions. Direction index 2, Tilt Up,
// gives Up Tilt Hold. After the save, one cell for output 19 sits under BT1 with the expected
// input and C value, and key A1 holds F5's code.
void TestConnectActionEditor::addedSwitchReachesTheHub()
{
    LinkedConnect c;
    ConnectActionEditor editor;
    editor.setAppState(c.state.get());
    editor.setTarget("bt2", "Switch 1", true, 0); // Tracer A, proportional
    editor.initialize();
    QVERIFY(editor.isCompatible());
    QVERIFY(editor.usesSplitPickers());
    QCOMPARE(editor.gestureNames(), QStringList{"Hold"});
    QCOMPARE(editor.directionNames(), (QStringList{"Tilt Left", "Tilt Right", "Tilt Up", "Tilt Down"}));
    QCOMPARE(editor.keyText(), QStringLiteral("A"));
    QVERIFY(editor.hasChanges());
    editor.chooseDirection(2);
    QCOMPARE(editor.selectedInput()->displayName(), QStringLiteral("Up Tilt Hold"));
    QVERIFY(editor.holdTimeNeeded());
    editor.chooseHoldTime(1);
    editor.setKey("F5");
    // A new action starts with every field different from nothing, so keyChanged stays false even
    // after a key is set.
    QVERIFY(!editor.keyChanged()); // rows never highlight while adding

    QCOMPARE(test::runAsync(editor.saveChanges()), Outcome::Saved);
    const Json state = c.deviceState();
    const QList<Json> cells = cellsFor(state["OM"]["BT1"], 19);
    QCOMPARE(cells.size(), 1);
    QCOMPARE(cells[0]["SI"].get<int>(), 0);
    QCOMPARE(cells[0]["II"].get<int>(), int(VConnectActionSwitchInput::yNegMomentaryAction));
    QCOMPARE(cells[0]["C"].get<int>(), 40);
    QCOMPARE(state["OD"]["BT1"]["A1"].get<int>(), *VConnectKeyboardAction::codeForName("F5"));
    // The switch keys, then the mappings.
    QCOMPARE(c.writtenItems("OM"), QStringList{"BT1"});
    // Each group was written once, and only for BT1.
    QCOMPARE(c.writtenItems("OD"), QStringList{"BT1"});
    QVERIFY(c.model()->isActionActive("bt2", "Switch 1"));
}

// With multi processing all four gestures are offered. Moving from Single Gesture with Point Left
// to Hold changes the direction to Tilt Left, giving Left Tilt Hold, which needs a hold time.
void TestConnectActionEditor::gestureChangeKeepsOrMovesTheDirection()
{
    LinkedConnect c;
    setTracer(*c.model(), "Tracer A", TracerMode::proportionalAndGesture, GestureProcessing::multi);
    ConnectActionEditor editor;
    editor.setAppState(c.state.get());
    editor.setTarget("bt3", "Switch 1", true, 0);
    editor.initialize();
    QCOMPARE(editor.gestureNames(), (QStringList{"Single Gesture", "Double Gesture", "Triple Gesture", "Hold"}));
    // The first option offered is a hold.
    QCOMPARE(editor.gestureNames().at(editor.gestureIndex()), QStringLiteral("Hold"));
    editor.chooseGesture(0);
    editor.chooseDirection(int(editor.directionNames().indexOf("Point Left")));
    QCOMPARE(editor.selectedInput()->displayName(), QStringLiteral("Left Look Single Gesture"));
    QVERIFY(!editor.holdTimeNeeded());
    editor.chooseGesture(3);
    QCOMPARE(editor.directionNames().at(editor.directionIndex()), QStringLiteral("Tilt Left"));
    QCOMPARE(editor.selectedInput()->displayName(), QStringLiteral("Left Tilt Hold"));
    QVERIFY(editor.holdTimeNeeded());
}

// Gesture mode with simple processing offers one gesture and no direction; the saved cell for
// output 7 under BT2 has the discrete single input and C of 0.
void TestConnectActionEditor::gestureTracerOffersOnlyTheDiscreteGesture()
{
    LinkedConnect c;
    setTracer(*c.model(), "Tracer B", TracerMode::gesture, GestureProcessing::simple);
    ConnectActionEditor editor;
    editor.setAppState(c.state.get());
    editor.setTarget("bt3", "Mouse Left Click", true, 1);
    editor.initialize();
    QCOMPARE(editor.gestureNames(), QStringList{"Single Gesture"});
    QVERIFY(!editor.showDirection());
    QCOMPARE(test::runAsync(editor.saveChanges()), Outcome::Saved);
    const QList<Json> cells = cellsFor(c.deviceState()["OM"]["BT2"], 7);
    QCOMPARE(cells.size(), 1);
    QCOMPARE(cells[0]["II"].get<int>(), int(VConnectActionSwitchInput::discreteSingleAction));
    QCOMPARE(cells[0]["C"].get<int>(), 0);
}

// A save still succeeds with only holds offered, and the action is active afterwards.
void TestConnectActionEditor::simpleProcessingOffersOnlyTheHolds()
{
    LinkedConnect c;
    setTracer(*c.model(), "Tracer A", TracerMode::proportionalAndGesture, GestureProcessing::simple);
    ConnectActionEditor editor;
    editor.setAppState(c.state.get());
    editor.setTarget("bt3", "Switch 1", true, 0);
    editor.initialize();
    // Single, double and triple gestures need multi-gesture processing.
    QCOMPARE(editor.gestureNames(), QStringList{"Hold"});
    QCOMPARE(editor.directionNames(), (QStringList{"Tilt Left", "Tilt Right", "Tilt Up", "Tilt Down"}));
    QVERIFY(editor.canAct());
    QCOMPARE(test::runAsync(editor.saveChanges()), Outcome::Saved);
    QVERIFY(c.model()->isActionActive("bt3", "Switch 1"));
}

// A stored Left Look Hold loads as Hold plus Point Left with nothing changed. A new hold time
// alone keeps the zPos input; only choosing Tilt Up turns it into yNeg and sets directionChanged.
void TestConnectActionEditor::lookHoldShownAsItIs()
{
    LinkedConnect c; // Tracer A is proportional
    ActionConfig look;
    look.actionName = "Switch 3";
    look.source = "Tracer A";
    look.inputName = "Left Look Hold";
    look.inputIndex = VConnectActionSwitchInput::zPosMomentaryAction;
    look.keyboardKey = "C";
    c.model()->addAction("bt3", look);
    QVERIFY(c.model()->isActionActive("bt3", "Switch 3"));

    ConnectActionEditor editor;
    editor.setAppState(c.state.get());
    editor.setTarget("bt3", "Switch 3", false);
    editor.initialize();
    QCOMPARE(editor.gestureNames().at(editor.gestureIndex()), QStringLiteral("Hold"));
    QCOMPARE(editor.directionNames().at(editor.directionIndex()), QStringLiteral("Point Left"));
    QVERIFY(!editor.hasChanges());
    QVERIFY(!editor.directionChanged());
    // Another hold time keeps the input.
    editor.chooseHoldTime(2);
    QCOMPARE(test::runAsync(editor.saveChanges()), Outcome::Saved);
    const QList<Json> cells = cellsFor(c.deviceState()["OM"]["BT2"], 25);
    QCOMPARE(cells.size(), 1);
    QCOMPARE(cells[0]["II"].get<int>(), int(VConnectActionSwitchInput::zPosMomentaryAction));
    // Only a choice of the user converts it.
    editor.chooseDirection(int(editor.directionNames().indexOf("Tilt Up")));
    QCOMPARE(editor.selectedInput()->id(), int(VConnectActionSwitchInput::yNegMomentaryAction));
    QVERIFY(editor.directionChanged());
}

// Every OM write fails, so the save fails and the bt2 list is exactly as before.
void TestConnectActionEditor::rejectedMappingsLeaveTheListAsItWas()
{
    LinkedConnect c;
    const QList<ActionConfig> before = c.model()->getDeviceActions("bt2")->actions;
    const Json heldBefore = c.deviceState();
    c.settings()->setFault("OM", test::settingsFault());
    ConnectActionEditor editor;
    editor.setAppState(c.state.get());
    editor.setTarget("bt2", "Switch 1", true, 0);
    editor.initialize();
    editor.setKey("F5");
    QCOMPARE(test::runAsync(editor.saveChanges()), Outcome::Failed);
    QCOMPARE(c.model()->getDeviceActions("bt2")->actions, before);
    QVERIFY(!editor.isSaving());
    // The key of the new switch went first (no mapping used that switch):
    // every switch the hub maps keeps its key.
    const Json held = c.deviceState();
    QVERIFY(held["OM"]["BT1"] == heldBefore["OM"]["BT1"]);
    for (const ActionConfig &action : before) {
        // Actions that are not switches give no slot and are skipped; a slot n maps to key "A"
        // followed by n + 1, so slot 0 is "A1".
        if (const auto slot = VConnectOutputActions::switchSlot(VConnectOutputActions::idForName(action.actionName).value_or(0))) {
            const std::string key = "A" + std::to_string(*slot + 1);
            QVERIFY(held["OD"]["BT1"][key] == heldBefore["OD"]["BT1"][key]);
        }
    }
}

void TestConnectActionEditor::failedOutputSettingsRestoreTheModel()
{
    LinkedConnect c;
    ActionConfig scroll;
    scroll.actionName = "Scroll Toggle";
    scroll.source = "Tracer A";
    scroll.inputName = "Right Tilt Hold";
    scroll.inputIndex = VConnectActionSwitchInput::xPosMomentaryAction;
    c.model()->addAction("bt3", scroll);
    // Snapshot after the action is added, so the comparisons below see the stored action but not
    // the editor's edits.
    const OutputDeviceConfig before = *c.model()->getDeviceActions("bt3");
    const double scrollBefore = c.model()->scrollSensitivity();

    ConnectActionEditor editor;
    editor.setAppState(c.state.get());
    editor.setTarget("bt3", "Scroll Toggle", false);
    editor.initialize();
    QVERIFY(!editor.hasChanges());
    editor.chooseDirection(int(editor.directionNames().indexOf("Tilt Up")));
    editor.setScrollSensitivity(5);
    editor.setInvertScroll(!before.invertScroll);
    QVERIFY(editor.directionChanged());
    QVERIFY(editor.scrollSensitivityChanged());
    // The mappings are accepted, the output settings are not: the model
    // holds what the hub holds, the new input and the old settings.
    c.settings()->setFault("OD", test::settingsFault());
    QCOMPARE(test::runAsync(editor.saveChanges()), Outcome::Failed);
    // The mapping write went out for BT2 before the OD fault stopped the save.
    QCOMPARE(c.writtenItems("OM"), QStringList{"BT2"});
    const OutputDeviceConfig after = *c.model()->getDeviceActions("bt3");
    QCOMPARE(after.actions.size(), before.actions.size());
    QCOMPARE(after.actions.last().inputIndex, std::optional<int>(VConnectActionSwitchInput::yNegMomentaryAction));
    QCOMPARE(cellsFor(c.deviceState()["OM"]["BT2"], 6).at(0)["II"].get<int>(),
             int(VConnectActionSwitchInput::yNegMomentaryAction));
    QCOMPARE(after.invertScroll, before.invertScroll);
    QCOMPARE(c.model()->scrollSensitivity(), scrollBefore);
    // The user's edits stay for another try.
    QVERIFY(editor.hasChanges());
    QCOMPARE(editor.scrollSensitivity(), 5.0);

    // With faults cleared, the same editor retries the edits it kept, and this time they reach the
    // hub.
    c.settings()->clearFaults();
    QCOMPARE(test::runAsync(editor.saveChanges()), Outcome::Saved);
    QVERIFY(!editor.hasChanges());
    QCOMPARE(c.deviceState()["OD"]["BT2"]["SS"].get<int>(), 5);
    // SP is 1 exactly when scrolling is now inverted, since the editor flipped the earlier
    // setting.
    QCOMPARE(c.deviceState()["OD"]["BT2"]["SP"].get<int>(), before.invertScroll ? 0 : 1);
}

// An action on a tracer that is off cannot be edited, and the tracer text says so.
void TestConnectActionEditor::incompatibleWhenTheTracerIsOff()
{
    LinkedConnect c;
    setTracer(*c.model(), "Tracer A", TracerMode::off, GestureProcessing::multi);
    ConnectActionEditor editor;
    editor.setAppState(c.state.get());
    editor.setTarget("bt2", "Mouse Cursor", false);
    editor.initialize();
    QVERIFY(!editor.isCompatible());
    QCOMPARE(editor.tracerText(), QStringLiteral("A (Off)"));
}

void TestConnectActionEditor::deleteWritesOrKeepsTheAction_data()
{
    // Kind::result stands for a refusal and noReply for a timeout.
    QTest::addColumn<int>("fault"); // -1: none
    QTest::newRow("accepted") << -1;
    QTest::newRow("refused") << int(sim::SimSettingsFault::Kind::result);
    QTest::newRow("timed out") << int(sim::SimSettingsFault::Kind::noReply);
}

void TestConnectActionEditor::deleteWritesOrKeepsTheAction()
{
    QFETCH(int, fault);
    LinkedConnect c;
    ConnectActionEditor editor;
    editor.setAppState(c.state.get());
    editor.setTarget("bt2", "Switch 2", false);
    editor.initialize();
    const QList<ActionConfig> before = c.model()->getDeviceActions("bt2")->actions;
    if (fault >= 0)
        c.settings()->setFault("OM", test::settingsFault(sim::SimSettingsFault::Kind(fault)));
    // The delete is Saved only when no fault was set.
    QCOMPARE(test::runAsync(editor.deleteFromOutput()), fault < 0 ? Outcome::Saved : Outcome::Failed);
    QVERIFY(!editor.isDeleting());
    QStringList written = c.writtenItems("OM");
    // A resend would list BT1 twice, so the check cares only which items were written.
    written.removeDuplicates(); // a request that times out may be sent again
    QCOMPARE(written, QStringList{"BT1"});
    // The model says what the hub holds: the action gone, or still there.
    QCOMPARE(c.model()->getAssignedActionNames("bt2").contains("Switch 2"), fault >= 0);
    // The cell for output 22 under BT1 is gone only when the hub took the delete.
    QCOMPARE(cellsFor(c.deviceState()["OM"]["BT1"], 22).isEmpty(), fault < 0);
    if (fault >= 0)
        QCOMPARE(c.model()->getDeviceActions("bt2")->actions, before);
}

// Every listed key must have a code. No section is open at first; selecting F5 opens Function, and
// toggling index 0 also opens Letters, listed in section order.
void TestConnectActionEditor::keyboardSections()
{
    ConnectActionKeyboardPicker picker;
    for (const auto &section : ConnectActionKeyboardPicker::keySections()) {
        for (const QString &key : section.keys)
            QVERIFY2(VConnectKeyboardAction::codeForName(key), qPrintable(key));
    }
    const auto expanded = [&picker] {
        QStringList titles;
        for (const QVariant &section : picker.sections()) {
            if (section.toMap()["expanded"].toBool())
                titles.append(section.toMap()["title"].toString());
        }
        return titles;
    };
    QVERIFY(expanded().isEmpty());
    picker.setCurrentSelection("F5");
    QCOMPARE(expanded(), QStringList{"Function"});
    picker.toggle(0);
    QCOMPARE(expanded(), (QStringList{"Letters", "Function"}));
}

VANTOR_TEST_GUILESS_MAIN(TestConnectActionEditor)
#include "tst_connect_action_editor.moc"
