/*
 * Exercises the Bluetooth-button view models against a linked test fixture: the gesture row list,
 * the quick gesture selection form, the All Actions form and the advanced duration form. Each test
 * builds a test::LinkedOne and attaches a form through setAppState. It edits values, then runs
 * saveChanges or resetToDefaults to completion with test::runAsync. It then checks the
 * SaveOutcome, the model, and the JSON groups the fixture logged as written. Faults set with
 * setFault make a group write fail, which shows what a failed save or reset leaves in the model
 * and in the form.
 */
#include <QTest>

#include "linked_one.h"
#include "one_all_actions_form.h"
#include "one_bt_actions.h"
#include "one_bt_advanced_form.h"
#include "one_gesture_selection_form.h"
#include "test_suite.h"

using namespace vantor;
using Outcome = SettingsDraft::SaveOutcome;

namespace {

// Field keys are taken from the forms themselves, so the tests read and set values under the same
// names the forms use.
const QString actionKey = OneGestureActionDraft::actionField;
const QString singleClick = OneBtAdvancedForm::singleClickField;
const QString doubleClick = OneBtAdvancedForm::doubleClickField;
const QString keystroke = OneBtAdvancedForm::keystrokeField;

} // namespace

class TestOneBtForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gestureRowsFollowTheBehavior_data();
    void gestureRowsFollowTheBehavior();
    void customSelection_data();
    void customSelection();
    void selectionSaveSendsTheKeyCode();
    void failedSelectionSaveRestoresTheModel();
    void allActionsStartsFromTheCurrentAction_data();
    void allActionsStartsFromTheCurrentAction();
    void allActionsSaveIsSeenByTheSelectionOnReturn();
    void durationsShowTheDeviceValueAndSaveTheOutput();
    void outputOutsideTheDeviceShowsTheDefaults();
    void resetKeepsItsValuesWhenTheWriteFails_data();
    void resetKeepsItsValuesWhenTheWriteFails();
    void secondSaveIsRefusedWhileOneRuns();
};

void TestOneBtForms::gestureRowsFollowTheBehavior_data()
{
    // A value of -1 skips setGestureBehavior, so the model keeps whatever behavior it starts with;
    // that case expects the same single row as simple.
    QTest::addColumn<int>("behavior"); // -1: none
    QTest::addColumn<QStringList>("titles");
    const QStringList single{"Single Gesture"};
    QTest::newRow("simple") << int(GestureBehavior::simple) << single;
    QTest::newRow("none") << -1 << single;
    QTest::newRow("multi-switch") << int(GestureBehavior::multiSwitch)
                                  << QStringList{"Single Gesture", "Double Gesture", "Triple Gesture"};
}

// btGestureEntries returns one row per gesture the behavior allows, each with the stored action
// and a route built from the base path, the gesture type and a deviceIndex query, e.g. base
// "/vone/gesture-select", device 1, single gives "/vone/gesture-select/single?deviceIndex=1".
void TestOneBtForms::gestureRowsFollowTheBehavior()
{
    QFETCH(int, behavior);
    QFETCH(QStringList, titles);
    VantorOneModel model;
    if (behavior >= 0)
        model.setGestureBehavior(GestureBehavior::values().at(behavior));
    model.setGestureAction(1, QStringLiteral("single"), QStringLiteral("F5"));
    model.setGestureAction(1, QStringLiteral("double"), QStringLiteral("Left Click"));
    const QList<BtGestureEntry> rows = btGestureEntries(model, 1, QStringLiteral("/vone/gesture-select"));
    QStringList shown;
    for (const BtGestureEntry &row : rows)
        shown.append(row.title);
    QCOMPARE(shown, titles);
    QCOMPARE(rows.first().action, QStringLiteral("F5"));
    QCOMPARE(rows.first().route, QStringLiteral("/vone/gesture-select/single?deviceIndex=1"));
    // Only multi-switch yields three rows; the triple gesture has no action set here, so only its
    // route is checked.
    if (rows.size() == 3) {
        QCOMPARE(rows.at(1).action, QStringLiteral("Left Click"));
        QCOMPARE(rows.at(1).route, QStringLiteral("/vone/gesture-select/double?deviceIndex=1"));
        QCOMPARE(rows.at(2).route, QStringLiteral("/vone/gesture-select/triple?deviceIndex=1"));
    }
}

// The table pairs each choice with the isCustomSelection result the form must give: F5, Z and Left
// Double Click count as custom, while Left Click, None and Space do not.
void TestOneBtForms::customSelection_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("custom");
    QTest::newRow("F5") << "F5" << true;
    QTest::newRow("Z") << "Z" << true;
    QTest::newRow("Left Double Click") << "Left Double Click" << true;
    QTest::newRow("Left Click") << "Left Click" << false;
    QTest::newRow("None") << "None" << false;
    QTest::newRow("Space") << "Space" << false;
}

void TestOneBtForms::customSelection()
{
    QFETCH(QString, chosen);
    QFETCH(bool, custom);
    OneGestureSelectionForm form;
    form.setValue(actionKey, chosen);
    QCOMPARE(form.isCustomSelection(), custom);
}

// The device index arrives as text and the gesture type as "double" before setAppState, and the
// form then starts from the model's stored action for device 1, double.
void TestOneBtForms::selectionSaveSendsTheKeyCode()
{
    test::LinkedOne f;
    OneGestureSelectionForm form;
    form.setDeviceIndexText(QStringLiteral("1"));
    form.setGestureType(QStringLiteral("double"));
    form.setAppState(f.state.get());
    QCOMPARE(form.value(actionKey).toString(), f.model()->getGestureAction(1, QStringLiteral("double")));

    form.setValue(actionKey, QStringLiteral("Z"));
    QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Saved);
    QVERIFY(!form.hasChanges());
    QCOMPARE(f.model()->getGestureAction(1, QStringLiteral("double")), QStringLiteral("Z"));
    // Exactly one write goes to OD/BT1 and none to BT0; the double gesture lands in slot 1 of KY,
    // and the test expects "Z" to travel as 29 both in the write log and in the fixture's stored
    // settings state.
    const QList<Json> writes = f.writes("OD", "BT1");
    QCOMPARE(writes.size(), 1);
    QCOMPARE(test::text(writes.first()["KY"][1]), QStringLiteral("29"));
    QVERIFY(f.writes("OD", "BT0").isEmpty());
    QCOMPARE(f.settings()->state()["OD"]["BT1"]["KY"][1].get<int>(), 29);
}

// No device index or gesture type is set, so the assertions read device 0, single gesture.
void TestOneBtForms::failedSelectionSaveRestoresTheModel()
{
    test::LinkedOne f;
    OneGestureSelectionForm form;
    form.setAppState(f.state.get());
    const QString before = f.model()->getGestureAction(0, QStringLiteral("single"));
    // Picks a value different from the current one so the edit is a real change whatever the
    // fixture starts with.
    const QString chosen = before == QLatin1String("Enter") ? QStringLiteral("Space") : QStringLiteral("Enter");
    f.settings()->setFault("OD.BT0", test::failing());
    form.setValue(actionKey, chosen);
    QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Failed);
    // After the failed write the model is back at its old action, while the form keeps the user's
    // choice and still reports changes, so Save can be tried again.
    QCOMPARE(f.model()->getGestureAction(0, QStringLiteral("single")), before);
    QCOMPARE(form.value(actionKey).toString(), chosen);
    QVERIFY(form.hasChanges());
}

void TestOneBtForms::allActionsStartsFromTheCurrentAction_data()
{
    QTest::addColumn<QString>("current");
    // Names the one section expected to open around the current action; empty means every section
    // stays closed, as for a device-only name, None, or no action.
    QTest::addColumn<QString>("expandedSection"); // empty: none
    QTest::newRow("Arrow Up") << "Arrow Up" << "special";
    QTest::newRow("F16") << "F16" << "function";
    QTest::newRow("7") << "7" << "numbers";
    QTest::newRow("a name only a device reports") << "Right Double Click" << "";
    QTest::newRow("None") << "None" << "";
    QTest::newRow("absent") << "" << "";
}

void TestOneBtForms::allActionsStartsFromTheCurrentAction()
{
    QFETCH(QString, current);
    QFETCH(QString, expandedSection);
    test::LinkedOne f;
    OneAllActionsForm form;
    form.setCurrentAction(current);
    form.setDeviceIndexText(QStringLiteral("0"));
    form.setGestureType(QStringLiteral("triple"));
    form.setAppState(f.state.get());
    // savedValue comes from the model's device 0 triple action, while value starts from the
    // setCurrentAction argument, so the screen can open on an unsaved choice.
    QCOMPARE(form.savedValue(actionKey).toString(), f.model()->getGestureAction(0, QStringLiteral("triple")));
    QCOMPARE(form.value(actionKey).toString(), current);
    const QVariantMap expanded = form.expanded();
    // Five sections exist, and the loop checks each one: only the key equal to expandedSection may
    // be true.
    QCOMPARE(expanded.size(), 5);
    for (auto it = expanded.begin(); it != expanded.end(); ++it)
        QCOMPARE(it.value().toBool(), it.key() == expandedSection);
    // Mouse is closed in every row of the table, so one toggle must open it.
    form.toggleSection(QStringLiteral("mouse"));
    QVERIFY(form.expanded().value(QStringLiteral("mouse")).toBool());

    // With no action chosen the save is refused and nothing is written to OD.
    if (current.isEmpty()) {
        // Nothing chosen: nothing to write.
        QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Refused);
        QVERIFY(f.writes("OD").isEmpty());
    }
}

void TestOneBtForms::allActionsSaveIsSeenByTheSelectionOnReturn()
{
    test::LinkedOne f;
    OneGestureSelectionForm selection;
    selection.setAppState(f.state.get());
    // The quick form's unsaved "B" is handed to All Actions as its current action, which opens the
    // letters section.
    selection.setValue(actionKey, QStringLiteral("B")); // an unsaved quick choice

    OneAllActionsForm all;
    all.setCurrentAction(selection.value(actionKey).toString());
    all.setAppState(f.state.get());
    QCOMPARE(all.expanded().value(QStringLiteral("letters")).toBool(), true);
    all.selectAction(QStringLiteral("Z"));
    QCOMPARE(test::runAsync(all.saveChanges()), Outcome::Saved);

    // reload pulls the saved "Z" into both value and savedValue, dropping the unsaved "B", so the
    // form ends with no changes and a custom selection.
    selection.reload(); // what the screen does when All Actions closes
    QCOMPARE(selection.value(actionKey).toString(), QStringLiteral("Z"));
    QCOMPARE(selection.savedValue(actionKey).toString(), QStringLiteral("Z"));
    QVERIFY(selection.isCustomSelection());
    QVERIFY(!selection.hasChanges());
}

void TestOneBtForms::durationsShowTheDeviceValueAndSaveTheOutput()
{
    test::LinkedOne f;
    // Presets device 2's double-click duration in the model; the form shows it as "137 ms".
    f.model()->setBtDoubleClickDuration(2, 137);
    OneBtAdvancedForm form;
    form.setDeviceIndex(2);
    form.setAppState(f.state.get());
    QCOMPARE(form.doubleClickText(), QStringLiteral("137 ms"));

    form.setValue(singleClick, 475);
    form.setValue(keystroke, 50);
    QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Saved);
    // The last BT2 write carries all three durations, the edited CD and KD plus the unchanged DD
    // of 137, and also KY.
    const Json sent = f.writes("OD", "BT2").last();
    QCOMPARE(test::text(sent["CD"]), QStringLiteral("475"));
    QCOMPARE(test::text(sent["DD"]), QStringLiteral("137"));
    QCOMPARE(test::text(sent["KD"]), QStringLiteral("50"));
    QVERIFY(sent.contains("KY")); // the actions travel in the same group

    // The failing second save leaves the model at 137 while the form keeps 1000, shows "1000 ms",
    // and still has changes.
    f.settings()->setFault("OD.BT2", test::failing());
    form.setValue(doubleClick, 1000);
    QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Failed);
    QCOMPARE(f.model()->bluetoothDevices().at(2).doubleClickDuration, 137.0);
    QCOMPARE(form.value(doubleClick).toDouble(), 1000.0);
    QCOMPARE(form.doubleClickText(), QStringLiteral("1000 ms"));
    QVERIFY(form.hasChanges());
}

void TestOneBtForms::outputOutsideTheDeviceShowsTheDefaults()
{
    test::LinkedOne f;
    OneBtAdvancedForm form;
    // For device index 5 the form shows 100, 200 and 100 ms instead of model values.
    form.setDeviceIndex(5);
    form.setAppState(f.state.get());
    QCOMPARE(form.value(singleClick).toDouble(), 100.0);
    QCOMPARE(form.value(doubleClick).toDouble(), 200.0);
    QCOMPARE(form.value(keystroke).toDouble(), 100.0);
}

void TestOneBtForms::resetKeepsItsValuesWhenTheWriteFails_data()
{
    QTest::addColumn<bool>("fails");
    QTest::newRow("written") << false;
    QTest::newRow("write fails") << true;
}

void TestOneBtForms::resetKeepsItsValuesWhenTheWriteFails()
{
    QFETCH(bool, fails);
    test::LinkedOne f;
    VantorOneModel *model = f.model();
    model->setGestureAction(1, QStringLiteral("single"), QStringLiteral("F5"));
    model->setGestureAction(1, QStringLiteral("double"), QStringLiteral("Enter"));
    model->setBtSingleClickDuration(1, 300);
    // Saves the prepared actions and 300 ms single click to the device first, then clears the log
    // so only the reset's own write is counted.
    QVERIFY(test::runAsync(f.state->saveVantorOneBtActions(1)));
    f.one->clearLog();
    OneBtAdvancedForm form;
    form.setDeviceIndex(1);
    form.setAppState(f.state.get());
    // An unsaved keystroke edit of 400 that the reset must discard either way.
    form.setValue(keystroke, 400);
    if (fails)
        f.settings()->setFault("OD.BT1", test::failing());

    // Copied by value, so it still holds the pre-reset device after the model changes.
    const BluetoothDeviceConfig deviceBefore = model->bluetoothDevices().at(1);
    QCOMPARE(test::runAsync(form.resetToDefaults()), fails ? Outcome::Failed : Outcome::Saved);
    const BluetoothDeviceConfig &device = model->bluetoothDevices().at(1);
    if (fails) {
        // Neither the model nor the screen keeps values the device refused.
        QCOMPARE(device, deviceBefore);
        // A failed reset also drops the 400 edit: the form shows the model's keystroke and has no
        // changes, unlike a failed save, which keeps the edit; one write attempt is logged.
        QCOMPARE(form.value(keystroke).toDouble(), deviceBefore.keystrokeDuration);
        QVERIFY(!form.hasChanges());
        QCOMPARE(f.writes("OD", "BT1").size(), 1);
        return;
    }
    // A successful reset sets 75/150/75 ms, single "A" and double and triple "None", all sent in a
    // single BT1 write.
    QCOMPARE(device.singleClickDuration, 75.0);
    QCOMPARE(device.doubleClickDuration, 150.0);
    QCOMPARE(device.keystrokeDuration, 75.0);
    QCOMPARE(model->getGestureAction(1, QStringLiteral("single")), QStringLiteral("A"));
    QCOMPARE(model->getGestureAction(1, QStringLiteral("double")), QStringLiteral("None"));
    QCOMPARE(model->getGestureAction(1, QStringLiteral("triple")), QStringLiteral("None"));
    QCOMPARE(form.value(keystroke).toDouble(), 75.0);
    QVERIFY(!form.hasChanges());
    const QList<Json> writes = f.writes("OD", "BT1");
    QCOMPARE(writes.size(), 1);
    QCOMPARE(test::text(writes.first()["KY"][0]), QStringLiteral("4")); // "A"
    QCOMPARE(test::text(writes.first()["CD"]), QStringLiteral("75"));
    QCOMPARE(test::text(writes.first()["DD"]), QStringLiteral("150"));
}

// The first save is started but not awaited; while it is pending a second save and a reset both
// return Refused, then the first finishes as Saved with exactly one BT0 write on device 0.
void TestOneBtForms::secondSaveIsRefusedWhileOneRuns()
{
    test::LinkedOne f;
    OneBtAdvancedForm form;
    form.setAppState(f.state.get());
    form.setValue(singleClick, 250);
    QCoro::Task<Outcome> saving = form.saveChanges();
    QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Refused);
    QCOMPARE(test::runAsync(form.resetToDefaults()), Outcome::Refused);
    QCOMPARE(test::runAsync(std::move(saving)), Outcome::Saved);
    QCOMPARE(f.model()->bluetoothDevices().at(0).singleClickDuration, 250.0);
    QCOMPARE(f.writes("OD", "BT0").size(), 1);
}

VANTOR_TEST_GUILESS_MAIN(TestOneBtForms)
#include "tst_one_bt_forms.moc"
