/*
 * Tests the system-action editor against a LinkedConnect fixture. Each test points an editor at
 * the fixture's app state, calls setTarget and then initialize, and only after that makes choices
 * and awaits saveChanges or deleteFromOutput through test::runAsync. The results are checked in
 * three places: the editor's own lists, indexes and change flags; the model's "system" actions;
 * and the cells under "OM"/"SYS" in the device state. A data-driven case checks that a gesture and
 * an optional direction compose into an input name the hub knows, and that most such names split
 * back into the same pair.
 */
#include <QTest>

#include "connect_action_system_editor.h"
#include "linked_connect.h"
#include "vconnect_action_switch_input.h"
#include "test_suite.h"

using namespace vantor;
using Outcome = SettingsDraft::SaveOutcome;
using test::LinkedConnect;

namespace {

// Finds a system action by name with a linear scan and returns nullptr when none matches. It
// dereferences the result of getDeviceActions("system") directly, so the model must already hold a
// "system" device.
const ActionConfig *systemAction(VantorConnectModel &model, const QString &name)
{
    for (const ActionConfig &action : model.getDeviceActions("system")->actions) {
        if (action.actionName == name)
            return &action;
    }
    return nullptr;
}

} // namespace

class TestConnectSystemActionEditor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void composeAndDecompose_data();
    void composeAndDecompose();
    void addingForAProportionalTracer();
    void editingShowsTheStoredInput();
    void failedSaveUndoesTheModel_data();
    void failedSaveUndoesTheModel();
    void gestureChangeKeepsOrClearsTheDirection();
    void simpleProcessingDefaultsToAHoldThatActs();
    void lookHoldShownAndKept();
    void nothingSentWhenTheActionCannotAct();
    void refusedDeleteKeepsTheAction();
};

void TestConnectSystemActionEditor::composeAndDecompose_data()
{
    QTest::addColumn<QString>("gesture");
    // An empty direction column stands for "no direction" and is turned into nullopt before the
    // call, never passed as an empty string.
    QTest::addColumn<QString>("direction"); // empty: none
    QTest::addColumn<QString>("input");
    // A false roundTrip marks a row whose composed name stands for a different pair. For example,
    // Hold with no direction composes to "Right Tilt Hold", and an unknown gesture falls back to
    // "Single Gesture".
    QTest::addColumn<bool>("roundTrip");
    QTest::newRow("hold up") << "Hold" << "Tilt Up" << "Up Tilt Hold" << true;
    QTest::newRow("hold without direction") << "Hold" << "" << "Right Tilt Hold" << false;
    QTest::newRow("single, point right") << "Single Gesture" << "Point Right" << "Right Look Single Gesture" << true;
    QTest::newRow("double, point left") << "Double Gesture" << "Point Left" << "Left Look Double Gesture" << true;
    QTest::newRow("triple alone") << "Triple Gesture" << "" << "Triple Gesture" << true;
    QTest::newRow("single alone") << "Single Gesture" << "" << "Single Gesture" << true;
    QTest::newRow("hold, point right") << "Hold" << "Point Right" << "Right Look Hold" << true;
    QTest::newRow("unknown gesture") << "Hold & Release" << "" << "Single Gesture" << false;
}

void TestConnectSystemActionEditor::composeAndDecompose()
{
    QFETCH(QString, gesture);
    QFETCH(QString, direction);
    QFETCH(QString, input);
    QFETCH(bool, roundTrip);
    // Maps the empty column to nullopt, so composeInputName takes its no-direction path.
    const std::optional<QString> dir = direction.isEmpty() ? std::nullopt : std::optional(direction);
    QCOMPARE(ConnectSystemActionEditor::composeInputName(gesture, dir), input);
    // Every composed name is one the hub knows.
    QVERIFY(VConnectActionSwitchInput::fromDisplayName(input));
    // Rows whose name belongs to another pair are not decomposed, because comparing them would
    // fail by design.
    if (roundTrip) {
        const auto [g, d] = ConnectSystemActionEditor::decomposeInputName(input);
        QCOMPARE(g, gesture);
        QCOMPARE(d, dir);
    }
}

void TestConnectSystemActionEditor::addingForAProportionalTracer()
{
    LinkedConnect c;
    ConnectSystemActionEditor editor;
    editor.setAppState(c.state.get());
    // Adds a new "Sleep" action. The third argument picks the tracer: 0 is the proportional Tracer
    // A here, and 1 is the gesture-mode Tracer B further down.
    editor.setTarget("Sleep", true, 0);
    editor.initialize();
    QCOMPARE(editor.tracerText(), QStringLiteral("A (Proportional)"));
    // A proportional-only tracer offers Hold as its only gesture, and the direction defaults to
    // Tilt Left.
    QCOMPARE(editor.gestureNames(), QStringList{"Hold"});
    QCOMPARE(editor.directionNames().at(editor.directionIndex()), QStringLiteral("Tilt Left"));
    QVERIFY(editor.showHoldTime());
    // In this test, hold-time choice 2 is stored as a counter of 80 on both the model and the
    // device cell.
    editor.chooseHoldTime(2);
    QCOMPARE(test::runAsync(editor.saveChanges()), Outcome::Saved);
    const ActionConfig *sleep = systemAction(*c.model(), "Sleep");
    QVERIFY(sleep);
    QCOMPARE(sleep->inputName, QStringLiteral("Left Tilt Hold"));
    QCOMPARE(sleep->counter, 80);
    const Json state = c.deviceState();
    bool written = false;
    // Scans every written system cell, because the new action's cell position is not fixed. The
    // test passes if any cell carries the expected fields.
    for (const Json &cell : state["OM"]["SYS"])
        written = written || (cell["OI"] == 2 && cell["II"] == 13 && cell["C"] == 80);
    QVERIFY(written);
}

void TestConnectSystemActionEditor::editingShowsTheStoredInput()
{
    LinkedConnect c;
    // Proportional-and-gesture mode makes gestures with look directions available, which the
    // stored input below needs.
    c.model()->updateTracer("Tracer A", [](TracerConfig &t) { t.mode = TracerMode::proportionalAndGesture; });
    c.model()->updateAction("system", "Next Device", [](ActionConfig &a) {
        a.inputName = "Right Look Single Gesture";
        a.inputIndex = VConnectActionSwitchInput::zNegSingleAction;
    });
    ConnectSystemActionEditor editor;
    editor.setAppState(c.state.get());
    editor.setTarget("Next Device", false);
    editor.initialize();
    QCOMPARE(editor.gestureNames().at(editor.gestureIndex()), QStringLiteral("Single Gesture"));
    QCOMPARE(editor.directionNames().at(editor.directionIndex()), QStringLiteral("Point Right"));
    // initialize splits the stored input name into a gesture and a direction, and takes them as
    // the unchanged baseline.
    QVERIFY(!editor.hasChanges());
    editor.chooseGesture(int(editor.gestureNames().indexOf("Double Gesture")));
    QVERIFY(editor.gestureChanged());
    // Only the gesture moved, so only its flag is set. The save then recomposes the name with the
    // kept Point Right direction.
    QVERIFY(!editor.directionChanged());
    QCOMPARE(test::runAsync(editor.saveChanges()), Outcome::Saved);
    const ActionConfig *next = systemAction(*c.model(), "Next Device");
    QCOMPARE(next->inputName, QStringLiteral("Right Look Double Gesture"));
    QCOMPARE(next->inputIndex, std::optional<int>(VConnectActionSwitchInput::zNegDoubleAction));
    // After a successful save, the saved values become the new baseline.
    QVERIFY(!editor.hasChanges());
}

void TestConnectSystemActionEditor::failedSaveUndoesTheModel_data()
{
    QTest::addColumn<bool>("isNew");
    QTest::newRow("adding") << true;
    QTest::newRow("editing") << false;
}

void TestConnectSystemActionEditor::failedSaveUndoesTheModel()
{
    QFETCH(bool, isNew);
    LinkedConnect c;
    // An active action on the hub: Tracer A is proportional.
    c.model()->updateAction("system", "Next Device", [](ActionConfig &a) {
        a.source = "Tracer A";
        a.inputName = "Right Tilt Hold";
        a.inputIndex = VConnectActionSwitchInput::xPosMomentaryAction;
    });
    QVERIFY(test::runAsync(c.state->saveVantorConnectOutputMappings(QStringLiteral("system"))));
    const QList<ActionConfig> before = c.model()->getDeviceActions("system")->actions;
    // The fault is set after that save, so only the editor's output-map write fails.
    c.settings()->setFault("OM", test::settingsFault());
    ConnectSystemActionEditor editor;
    editor.setAppState(c.state.get());
    editor.setTarget(isNew ? "Sleep" : "Next Device", isNew, 0);
    editor.initialize();
    // Choosing a direction gives the save something to send in both the add and edit rows.
    editor.chooseDirection(2);
    QCOMPARE(test::runAsync(editor.saveChanges()), Outcome::Failed);
    QVERIFY(!editor.isSaving());
    // In both rows the model list ends up equal to the snapshot taken before the fault. Only the
    // edit row also checks that the editor keeps its changes for another try.
    if (isNew) {
        QCOMPARE(c.model()->getDeviceActions("system")->actions, before);
    } else {
        QCOMPARE(c.model()->getDeviceActions("system")->actions, before);
        QVERIFY(editor.hasChanges());
    }
}

void TestConnectSystemActionEditor::gestureChangeKeepsOrClearsTheDirection()
{
    LinkedConnect c;
    c.model()->updateTracer("Tracer A", [](TracerConfig &t) { t.mode = TracerMode::proportionalAndGesture; });
    ConnectSystemActionEditor editor;
    editor.setAppState(c.state.get());
    editor.setTarget("Sleep", true, 0);
    editor.initialize();
    // A new action on a proportional-and-gesture tracer starts on Single Gesture.
    QCOMPARE(editor.gestureNames().at(editor.gestureIndex()), QStringLiteral("Single Gesture"));
    editor.chooseDirection(1); // Point Right
    editor.chooseGesture(2); // Triple: keeps Point Right
    QCOMPARE(editor.direction(), std::optional<QString>("Point Right"));
    // Switching to Hold drops Point Right, which Hold does not offer here, and falls back to Tilt
    // Left.
    editor.chooseGesture(3); // Hold: no look directions
    QCOMPARE(editor.direction(), std::optional<QString>("Tilt Left"));
    // Tracer B (gesture mode): no directions at all.
    ConnectSystemActionEditor gesture;
    gesture.setAppState(c.state.get());
    // Tracer index 1 is Tracer B in gesture mode. It has no direction row and no direction value.
    gesture.setTarget("Sleep", true, 1);
    gesture.initialize();
    QVERIFY(!gesture.showDirection());
    QVERIFY(!gesture.direction());
}

void TestConnectSystemActionEditor::simpleProcessingDefaultsToAHoldThatActs()
{
    LinkedConnect c;
    c.model()->updateTracer("Tracer A", [](TracerConfig &t) {
        t.mode = TracerMode::proportionalAndGesture;
        t.gestureProcessing = GestureProcessing::simple;
    });
    ConnectSystemActionEditor editor;
    editor.setAppState(c.state.get());
    editor.setTarget("Sleep", true, 0);
    editor.initialize();
    // Only the holds act without multi-gesture processing.
    QCOMPARE(editor.gestureNames(), QStringList{"Hold"});
    QCOMPARE(editor.directionNames(), (QStringList{"Tilt Left", "Tilt Right", "Tilt Up", "Tilt Down"}));
    QVERIFY(editor.canAct());
    QCOMPARE(test::runAsync(editor.saveChanges()), Outcome::Saved);
    QCOMPARE(systemAction(*c.model(), "Sleep")->inputName, QStringLiteral("Left Tilt Hold"));
    QVERIFY(c.model()->isActionActive("system", "Sleep"));
}

void TestConnectSystemActionEditor::lookHoldShownAndKept()
{
    LinkedConnect c; // Tracer A is proportional
    c.model()->updateAction("system", "Next Device", [](ActionConfig &a) {
        a.source = "Tracer A";
        a.inputName = "Left Look Hold";
        a.inputIndex = VConnectActionSwitchInput::zPosMomentaryAction;
        a.counter = 0;
    });
    ConnectSystemActionEditor editor;
    editor.setAppState(c.state.get());
    editor.setTarget("Next Device", false);
    editor.initialize();
    QCOMPARE(editor.gestureNames().at(editor.gestureIndex()), QStringLiteral("Hold"));
    QCOMPARE(editor.directionNames().at(editor.directionIndex()), QStringLiteral("Point Left"));
    QVERIFY(!editor.hasChanges());
    editor.chooseHoldTime(1);
    QCOMPARE(test::runAsync(editor.saveChanges()), Outcome::Saved);
    const ActionConfig *next = systemAction(*c.model(), "Next Device");
    QCOMPARE(next->inputName, QStringLiteral("Left Look Hold"));
    const Json state = c.deviceState();
    bool written = false;
    for (const Json &cell : state["OM"]["SYS"])
        written = written || (cell["OI"] == 1 && cell["II"] == int(VConnectActionSwitchInput::zPosMomentaryAction));
    QVERIFY(written);
}

void TestConnectSystemActionEditor::nothingSentWhenTheActionCannotAct()
{
    LinkedConnect c;
    // With every tracer off, no tracer can drive the action. canAct is then false, and the save
    // fails before any output-map item is written.
    for (const char *name : {"Tracer A", "Tracer B", "Tracer C", "Controller"})
        c.model()->updateTracer(name, [](TracerConfig &t) { t.mode = TracerMode::off; });
    const QList<ActionConfig> before = c.model()->getDeviceActions("system")->actions;
    ConnectSystemActionEditor editor;
    editor.setAppState(c.state.get());
    editor.setTarget("Sleep", true, 0);
    editor.initialize();
    QVERIFY(!editor.canAct());
    QCOMPARE(test::runAsync(editor.saveChanges()), Outcome::Failed);
    QVERIFY(c.writtenItems("OM").isEmpty());
    QCOMPARE(c.model()->getDeviceActions("system")->actions, before);
}

void TestConnectSystemActionEditor::refusedDeleteKeepsTheAction()
{
    LinkedConnect c;
    const QList<ActionConfig> before = c.model()->getDeviceActions("system")->actions;
    const Json cellsBefore = c.deviceState()["OM"]["SYS"];
    ConnectSystemActionEditor editor;
    editor.setAppState(c.state.get());
    editor.setTarget("Next Device", false);
    editor.initialize();
    // The fault is set after initialize, so the editor loads normally and only the delete's write
    // fails.
    c.settings()->setFault("OM", test::settingsFault());
    QCOMPARE(test::runAsync(editor.deleteFromOutput()), Outcome::Failed);
    // A failed delete clears the busy flag and leaves both the model list and the device cells as
    // they were.
    QVERIFY(!editor.isDeleting());
    QCOMPARE(c.model()->getDeviceActions("system")->actions, before);
    QVERIFY(c.deviceState()["OM"]["SYS"] == cellsBefore);

    // The same editor can retry. Once faults are cleared, the delete removes the action and
    // exactly one system cell.
    c.settings()->clearFaults();
    QCOMPARE(test::runAsync(editor.deleteFromOutput()), Outcome::Saved);
    QVERIFY(!systemAction(*c.model(), "Next Device"));
    QCOMPARE(c.deviceState()["OM"]["SYS"].size(), cellsBefore.size() - 1);
}

VANTOR_TEST_GUILESS_MAIN(TestConnectSystemActionEditor)
#include "tst_connect_system_action_editor.moc"
