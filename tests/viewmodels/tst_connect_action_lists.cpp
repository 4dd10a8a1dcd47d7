/*
 * Tests for how connect actions are listed and edited per output: name display, summary cards, the
 * per-output list with its inactive actions and copy sources, copying actions from another output,
 * deleting an inactive action, and the output settings form. A copy writes the mappings under "OM"
 * first and the output settings under "OD" after. A fault at either step must leave each output's
 * model values matching what the hub kept. Hub names are one lower than app keys: bt1 is BT0, bt2
 * is BT1 and bt3 is BT2.
 */
#include <QSignalSpy>
#include <QTest>

#include "connect_action_inactive.h"
#include "connect_action_list.h"
#include "connect_action_settings_form.h"
#include "connect_action_summary.h"
#include "linked_connect.h"
#include "vconnect_action_switch_input.h"
#include "test_suite.h"

using namespace vantor;
using Outcome = SettingsDraft::SaveOutcome;
using test::LinkedConnect;

namespace {

// inputIndex is set only when the display name matches a known input, so an unknown name leaves it
// unset.
ActionConfig action(const QString &name, const QString &source, const QString &input,
                    std::optional<QString> key = std::nullopt)
{
    ActionConfig a;
    a.actionName = name;
    a.source = source;
    a.inputName = input;
    if (const auto known = VConnectActionSwitchInput::fromDisplayName(input))
        a.inputIndex = known->id();
    a.keyboardKey = key;
    return a;
}

QStringList names(const QVariantList &cards)
{
    QStringList result;
    for (const QVariant &card : cards)
        result.append(card.toMap().value("actionName").toString());
    return result;
}

} // namespace

class TestConnectActionLists : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void outputNameDisplay_data();
    void outputNameDisplay();
    void summaryCountsActiveActions();
    void listGroupsActiveByFirstOccurrence();
    void inactiveHeaderText();
    void copySources_data();
    void copySources();
    void copyWritesMappingsThenDeadzones();
    void copyStopsWhenMappingsRejected();
    void copyKeepsWhatTheHubTook();
    void inactiveDeleteWritesMappings_data();
    void inactiveDeleteWritesMappings();
    void durationsSavedAndRolledBack();
    void resetReadsTheDefaults();
};

void TestConnectActionLists::outputNameDisplay_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("hasName");
    QTest::addColumn<QString>("shown");
    QTest::newRow("not paired, named") << int(ConnectionStatus::notPaired) << "Desk" << true << "(No Device)";
    QTest::newRow("paired, no name") << int(ConnectionStatus::paired) << "" << false << "(No Name)";
    QTest::newRow("connected, empty name") << int(ConnectionStatus::connected) << "" << true << "(No Name)";
    // Shown as read: a name that happens to be Base64 is not decoded twice.
    QTest::newRow("connected, Base64-like name") << int(ConnectionStatus::connected) << "Desk" << true << "(Desk)";
}

// Not paired shows "(No Device)" even when a name is set; a name that is missing or empty shows
// "(No Name)"; otherwise the name appears in parentheses.
void TestConnectActionLists::outputNameDisplay()
{
    QFETCH(int, status);
    QFETCH(QString, name);
    QFETCH(bool, hasName);
    QFETCH(QString, shown);
    OutputDeviceConfig output;
    output.status = ConnectionStatus(status);
    if (hasName)
        output.name = name;
    QCOMPARE(connectOutputNameDisplay(output), shown);
}

// Uses a bare model with no link. Card 1 counts only the hold because a proportional tracer's
// single gesture is inactive; the General card has no status or detail.
void TestConnectActionLists::summaryCountsActiveActions()
{
    VantorConnectModel model;
    // Tracer A is proportional: its hold is active, its single gesture is not.
    model.editOutput("bt2", [](OutputDeviceConfig &o) {
        o.status = ConnectionStatus::paired;
        o.actions = {action("Switch 1", "Tracer A", "Up Tilt Hold"), action("Switch 2", "Tracer A", "Up Tilt Single Gesture")};
    });
    model.editOutput("system", [](OutputDeviceConfig &o) { o.actions = {action("Sleep", "Tracer A", "Left Tilt Hold")}; });
    const QList<ActionSummaryEntry> cards = connectActionSummary(model);
    QCOMPARE(cards.size(), 4);
    QCOMPARE(cards[1].title, QStringLiteral("Bluetooth Device 2"));
    QCOMPARE(cards[1].status, QStringLiteral("Paired"));
    QCOMPARE(cards[1].detail, QStringLiteral("(No Name)"));
    QCOMPARE(cards[1].count, 1);
    QCOMPARE(cards[1].route, QStringLiteral("/vconnect/action-list/bt2"));
    QCOMPARE(cards[0].status, QStringLiteral("Not Paired"));
    QCOMPARE(cards[3].title, QStringLiteral("General"));
    QVERIFY(cards[3].status.isEmpty());
    QVERIFY(cards[3].detail.isEmpty());
    QCOMPARE(cards[3].count, 1);
    QCOMPARE(cards[3].route, QStringLiteral("/vconnect/action-list/system"));
}

// Groups follow the first occurrence of their category: Switch 2 comes first, so SWITCHES precedes
// MOUSE BUTTONS, and Switch 1 joins that group after it. Spaces in routes are encoded as %20.
void TestConnectActionLists::listGroupsActiveByFirstOccurrence()
{
    LinkedConnect c;
    c.model()->editOutput("bt3", [](OutputDeviceConfig &o) {
        o.actions = {action("Switch 2", "Tracer A", "Up Tilt Hold", "F5"), action("Mouse Left Click", "Tracer A", "Left Tilt Hold", "F6"),
                     action("Switch 1", "Tracer A", "Down Tilt Hold"), action("Switch 3", "Tracer C", "Up Tilt Hold")};
    });
    ConnectActionList list;
    list.setDeviceKey("bt3");
    list.setAppState(c.state.get());
    QCOMPARE(list.title(), QStringLiteral("Device 3 Actions"));
    const QVariantList groups = list.groups();
    QCOMPARE(groups.size(), 2);
    QCOMPARE(groups[0].toMap()["header"].toString(), QStringLiteral("SWITCHES"));
    QCOMPARE(names(groups[0].toMap()["actions"].toList()), (QStringList{"Switch 2", "Switch 1"}));
    QCOMPARE(groups[1].toMap()["header"].toString(), QStringLiteral("MOUSE BUTTONS"));
    const QVariantMap switchCard = groups[0].toMap()["actions"].toList()[0].toMap();
    QCOMPARE(switchCard["tracer"].toString(), QStringLiteral("A"));
    QCOMPARE(switchCard["key"].toString(), QStringLiteral("F5"));
    QCOMPARE(switchCard["route"].toString(), QStringLiteral("/vconnect/action-detail/Switch%202?deviceKey=bt3&isNew=false"));
    // No key column for a mouse button, whatever it holds.
    QVERIFY(groups[1].toMap()["actions"].toList()[0].toMap()["key"].toString().isEmpty());
    // Tracer C is off.
    QCOMPARE(names(list.inactiveActions()), QStringList{"Switch 3"});
    QCOMPARE(list.inactiveActions()[0].toMap()["route"].toString(),
             QStringLiteral("/vconnect/action-inactive/Switch%203?deviceKey=bt3"));

    // A tracer's mode change moves the action at once.
    QSignalSpy changed(&list, &ConnectActionList::actionsChanged);
    c.model()->updateTracer("Tracer C", [](TracerConfig &t) { t.mode = TracerMode::proportional; });
    QVERIFY(changed.count() > 0);
    QVERIFY(list.inactiveActions().isEmpty());

    // The system output has no Bluetooth copy sources, so copySources is empty.
    ConnectActionList system;
    system.setAppState(c.state.get());
    system.setDeviceKey("system");
    QCOMPARE(system.title(), QStringLiteral("General Actions"));
    QVERIFY(!system.isBluetooth());
    QVERIFY(system.copySources().isEmpty());
}

void TestConnectActionLists::inactiveHeaderText()
{
    // One action takes the singular form; any other count takes the plural.
    QCOMPARE(ConnectActionList::inactiveHeaderText(1), QStringLiteral("1 Inactive Action"));
    QCOMPARE(ConnectActionList::inactiveHeaderText(3), QStringLiteral("3 Inactive Actions"));
}

// bt2's list offers the numbers of the other Bluetooth outputs that have actions; its own number
// never appears.
void TestConnectActionLists::copySources_data()
{
    QTest::addColumn<bool>("bt1HasActions");
    QTest::addColumn<bool>("bt3HasActions");
    QTest::addColumn<QVariantList>("sources");
    QTest::newRow("only bt3") << false << true << QVariantList{3};
    QTest::newRow("both") << true << true << QVariantList{1, 3};
    QTest::newRow("none") << false << false << QVariantList{};
}

void TestConnectActionLists::copySources()
{
    QFETCH(bool, bt1HasActions);
    QFETCH(bool, bt3HasActions);
    QFETCH(QVariantList, sources);
    LinkedConnect c;
    const QList<ActionConfig> one{action("Switch 1", "Tracer A", "Up Tilt Hold")};
    c.model()->editOutput("bt1", [&](OutputDeviceConfig &o) { o.actions = bt1HasActions ? one : QList<ActionConfig>{}; });
    c.model()->editOutput("bt3", [&](OutputDeviceConfig &o) { o.actions = bt3HasActions ? one : QList<ActionConfig>{}; });
    ConnectActionList list;
    list.setAppState(c.state.get());
    list.setDeviceKey("bt2");
    QCOMPARE(list.copySources(), sources);
    QCOMPARE(list.canCopy(), !sources.isEmpty());
}

// Copying bt1 to bt3 writes the OM group only for BT2, so its cells match BT0. The x dead zone
// then shows on all three outputs' OD, and the three durations reach BT2.
void TestConnectActionLists::copyWritesMappingsThenDeadzones()
{
    LinkedConnect c;
    c.model()->editOutput("bt1", [](OutputDeviceConfig &o) {
        o.deadzones.xAxis = 0.35;
        o.singleClickDuration = 250;
        o.doubleClickDuration = 600;
        o.keypressDuration = 50;
    });
    ConnectActionList list;
    list.setAppState(c.state.get());
    list.setDeviceKey("bt3");
    QCOMPARE(test::runAsync(list.copyFromDevice(1)), Outcome::Saved);
    QVERIFY(!list.isCopying());
    QCOMPARE(c.model()->getDeviceActions("bt3")->actions, c.model()->getDeviceActions("bt1")->actions);
    const Json state = c.deviceState();
    QVERIFY(state["OM"]["BT2"] == state["OM"]["BT0"]);
    // The mappings first, then the dead zones of all three outputs.
    const QStringList om = c.writtenItems("OM");
    QCOMPARE(om, QStringList{"BT2"});
    for (const char *wire : {"BT0", "BT1", "BT2"})
        QCOMPARE(state["OD"][wire]["XA"].get<double>(), 0.35);
    // The copied durations reach the hub too.
    QCOMPARE(state["OD"]["BT2"]["CD"].get<int>(), 250);
    QCOMPARE(state["OD"]["BT2"]["DD"].get<int>(), 600);
    QCOMPARE(state["OD"]["BT2"]["KD"].get<int>(), 50);
}

// With OM refused the copy stops there: no OD values change, BT0's OD is never written, and bt3's
// model is unchanged.
void TestConnectActionLists::copyStopsWhenMappingsRejected()
{
    LinkedConnect c;
    const Json before = c.deviceState()["OD"];
    const OutputDeviceConfig bt3Before = *c.model()->getDeviceActions("bt3");
    c.model()->editOutput("bt1", [](OutputDeviceConfig &o) { o.deadzones.xAxis = 0.35; });
    c.settings()->setFault("OM", test::settingsFault());
    ConnectActionList list;
    list.setAppState(c.state.get());
    list.setDeviceKey("bt3");
    QCOMPARE(test::runAsync(list.copyFromDevice(1)), Outcome::Failed);
    QVERIFY(!list.isCopying());
    QVERIFY(c.deviceState()["OD"] == before);
    QVERIFY(!c.writtenItems("OD").contains("BT0"));
    // Nothing was written: the model holds the hub's values.
    QCOMPARE(*c.model()->getDeviceActions("bt3"), bt3Before);
}

// Only OD.BT1 fails. The accepted mappings stay in bt3's model, while bt3's dead zones and click
// duration, and bt2's dead zones, return to their earlier values, as the hub's CD for BT2 shows.
void TestConnectActionLists::copyKeepsWhatTheHubTook()
{
    LinkedConnect c;
    c.model()->editOutput("bt1", [](OutputDeviceConfig &o) {
        o.deadzones.xAxis = 0.35;
        o.singleClickDuration = 250;
    });
    const OutputDeviceConfig bt2Before = *c.model()->getDeviceActions("bt2");
    const OutputDeviceConfig bt3Before = *c.model()->getDeviceActions("bt3");
    // The mappings are accepted; the dead zones of the second output are not.
    c.settings()->setFault("OD.BT1", test::settingsFault());
    ConnectActionList list;
    list.setAppState(c.state.get());
    list.setDeviceKey("bt3");
    QCOMPARE(test::runAsync(list.copyFromDevice(1)), Outcome::Failed);
    const OutputDeviceConfig bt3 = *c.model()->getDeviceActions("bt3");
    QCOMPARE(bt3.actions, c.model()->getDeviceActions("bt1")->actions);
    QVERIFY(c.deviceState()["OM"]["BT2"] == c.deviceState()["OM"]["BT0"]);
    QCOMPARE(bt3.deadzones, bt3Before.deadzones);
    QCOMPARE(bt3.singleClickDuration, bt3Before.singleClickDuration);
    QCOMPARE(c.model()->getDeviceActions("bt2")->deadzones, bt2Before.deadzones);
    QCOMPARE(c.deviceState()["OD"]["BT2"]["CD"].get<int>(), int(bt3Before.singleClickDuration));
}

void TestConnectActionLists::inactiveDeleteWritesMappings_data()
{
    QTest::addColumn<int>("fault"); // -1: none
    QTest::newRow("accepted") << -1;
    QTest::newRow("rejected") << int(sim::SimSettingsFault::Kind::result);
    QTest::newRow("timed out") << int(sim::SimSettingsFault::Kind::noReply);
}

// Turning Tracer B off makes bt1's Switch 2 inactive. The delete removes one OM cell from BT0 only
// when accepted, and found() stays true only on failure.
void TestConnectActionLists::inactiveDeleteWritesMappings()
{
    QFETCH(int, fault);
    const bool fail = fault >= 0;
    LinkedConnect c;
    c.model()->updateTracer("Tracer B", [](TracerConfig &t) { t.mode = TracerMode::off; });
    ConnectActionInactive inactive;
    inactive.setAppState(c.state.get());
    inactive.setDeviceKey("bt1");
    inactive.setActionName("Switch 2");
    QVERIFY(inactive.found());
    QCOMPARE(inactive.tracerText(), QStringLiteral("B (Off)"));
    QCOMPARE(inactive.mapping(), QStringLiteral("Double Gesture"));
    const qsizetype cellsBefore = c.deviceState()["OM"]["BT0"].size();
    const QList<ActionConfig> before = c.model()->getDeviceActions("bt1")->actions;
    if (fail)
        c.settings()->setFault("OM", test::settingsFault(sim::SimSettingsFault::Kind(fault)));
    QCOMPARE(test::runAsync(inactive.deleteFromOutput()), fail ? Outcome::Failed : Outcome::Saved);
    // Gone from the model only when the hub took the delete.
    QCOMPARE(inactive.found(), fail);
    QVERIFY(!inactive.isDeleting());
    QCOMPARE(c.deviceState()["OM"]["BT0"].size(), fail ? cellsBefore : cellsBefore - 1);
    if (fail)
        QCOMPARE(c.model()->getDeviceActions("bt1")->actions, before);
}

void TestConnectActionLists::durationsSavedAndRolledBack()
{
    LinkedConnect c;
    ConnectActionSettingsForm form;
    form.setAppState(c.state.get());
    form.setDeviceKey("bt2");
    // The form reads and writes the hub group of bt2, which is BT1.
    QCOMPARE(form.valueKeyPrefix(), QStringLiteral("OD.BT1"));
    // The value is rounded to whole milliseconds: 137.5 gives 138.
    QCOMPARE(ConnectActionSettingsForm::formatDuration(137.5), QStringLiteral("138 ms"));
    form.setValue(ConnectActionSettingsForm::singleClickField, 250);
    form.setValue(ConnectActionSettingsForm::keypressField, 50);
    QVERIFY(form.hasChanges());
    QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Saved);
    QCOMPARE(c.deviceState()["OD"]["BT1"]["CD"].get<int>(), 250);
    QCOMPARE(c.deviceState()["OD"]["BT1"]["KD"].get<int>(), 50);
    QVERIFY(!form.hasChanges());

    c.settings()->setFault("OD", test::settingsFault());
    form.setValue(ConnectActionSettingsForm::doubleClickField, 900);
    QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Failed);
    // The failed save leaves the model at its earlier value but keeps the form's edit pending.
    QCOMPARE(c.model()->getDoubleClickDuration("bt2"), 200.0);
    QVERIFY(form.hasChanges());
}

// The reset undoes the unsaved 300 and reads the defaults back into the form (75 ms single click),
// clears pending changes and empties bt1's actions.
void TestConnectActionLists::resetReadsTheDefaults()
{
    LinkedConnect c;
    ConnectActionSettingsForm form;
    form.setAppState(c.state.get());
    form.setDeviceKey("bt1");
    form.setValue(ConnectActionSettingsForm::singleClickField, 300);
    QCOMPARE(test::runAsync(form.resetOutput()), Outcome::Saved);
    QCOMPARE(form.value(ConnectActionSettingsForm::singleClickField).toDouble(), 75.0);
    QVERIFY(!form.hasChanges());
    QVERIFY(c.model()->getDeviceActions("bt1")->actions.isEmpty());
}

VANTOR_TEST_GUILESS_MAIN(TestConnectActionLists)
#include "tst_connect_action_lists.moc"
