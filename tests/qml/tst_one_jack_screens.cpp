/*
 * Checks the One's jack screens through the same fixture: which gesture rows the jack screen lists
 * for each behavior, that choosing one gesture's activation writes the whole jack group to the
 * device in one request, and how the advanced duration sliders step and behave when a reset's
 * write fails. Writes are read from the simulated device's log of received requests and filtered
 * to the "JCK" item of "OD" by jackWrites. sliderOf reaches a card's slider through its "slider"
 * property.
 */
#include <QAccessible>
#include <QGuiApplication>
#include <QTest>

#include "screens_fixture.h"
#include "simulated_settings.h"
#include "test_suite.h"

using namespace vantor;

namespace {

// The jack item ("JCK" of "OD") of every write the device received.
QList<Json> jackWrites(const sim::SimulatedDevice *device)
{
    // Requests without an object under "OD", or without "JCK" in it, are skipped, so other writes
    // in the log never count; the log's order is kept.
    QList<Json> writes;
    for (const Json &r : device->receivedRequests()) {
        if (r.contains("OD") && r["OD"].is_object() && r["OD"].contains("JCK"))
            writes.append(r["OD"]["JCK"]);
    }
    return writes;
}

// Null when the card is not shown.
QQuickItem *sliderOf(const test::ScreensFixture &f, const QString &card)
{
    QQuickItem *item = f.find(card);
    return item ? item->property("slider").value<QQuickItem *>() : nullptr;
}

} // namespace

class TestOneJackScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qml::prepareQuickUi(); }
    void gestureRowsFollowTheBehavior_data();
    void gestureRowsFollowTheBehavior();
    void choosingLongPressSendsTheWholeJackGroup();
    void durationSlidersStepAndReset();
};

// The behavior is passed as an int so QFETCH can carry it; simple expects only the first gesture
// row, multi-switch all three.
void TestOneJackScreens::gestureRowsFollowTheBehavior_data()
{
    QTest::addColumn<int>("behavior");
    QTest::addColumn<bool>("allGestures");
    QTest::newRow("simple") << int(GestureBehavior::simple) << false;
    QTest::newRow("multi-switch") << int(GestureBehavior::multiSwitch) << true;
}

void TestOneJackScreens::gestureRowsFollowTheBehavior()
{
    QFETCH(int, behavior);
    QFETCH(bool, allGestures);
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.open(QStringLiteral("Vantor One"), QStringLiteral("/vone/action-summary")));
    // The int is used as an index into GestureBehavior::values(), so the test relies on each
    // value's int matching its position in that list.
    f.state->oneModel()->setGestureBehavior(GestureBehavior::values().at(behavior));
    f.state->oneModel()->setJackSingleActivation(JackActivation::shortPress);
    // The summary's jack card leads here.
    QTRY_VERIFY(f.find(QStringLiteral("summaryCard:/vone/jack-action")));
    f.click(f.find(QStringLiteral("summaryCard:/vone/jack-action")));
    QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vone/jack-action"));
    QTRY_VERIFY(f.find(QStringLiteral("jackRow:/vone/jack-action-select/0")));
    QCOMPARE(f.find(QStringLiteral("jackRow:/vone/jack-action-select/0"))->property("value").toString(),
             QStringLiteral("Short Press"));
    // Rows 1 and 2 exist only when every gesture is offered.
    QCOMPARE(f.find(QStringLiteral("jackRow:/vone/jack-action-select/1")) != nullptr, allGestures);
    QCOMPARE(f.find(QStringLiteral("jackRow:/vone/jack-action-select/2")) != nullptr, allGestures);
    // The advanced row is present for both behaviors.
    QVERIFY(f.find(QStringLiteral("advancedSettingsRow")));
}

void TestOneJackScreens::choosingLongPressSendsTheWholeJackGroup()
{
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.open(QStringLiteral("Vantor One"), QStringLiteral("/vone/jack-action")));
    VantorOneModel *model = f.state->oneModel();
    // Single, double and triple are set to known activations so the written group can be compared
    // exactly.
    model->setGestureBehavior(GestureBehavior::multiSwitch);
    model->setJackSingleActivation(JackActivation::shortPress);
    model->setJackDoubleActivation(JackActivation::none);
    model->setJackTripleActivation(JackActivation::shortPress);
    sim::SimulatedDevice *device = f.central->device(QStringLiteral("Vantor One"));
    // Emptying the request log here means jackWrites below sees only what the save sends.
    device->clearLog();

    QTRY_VERIFY(f.find(QStringLiteral("jackRow:/vone/jack-action-select/1")));
    f.click(f.find(QStringLiteral("jackRow:/vone/jack-action-select/1")));
    QTRY_VERIFY(f.find(QStringLiteral("vOneJackActionSelectionScreen")));
    QCOMPARE(f.find(QStringLiteral("vOneJackActionSelectionScreen"))->property("title").toString(),
             QStringLiteral("Double Gesture"));
    // The double gesture was set to none, and row 0 is the one selected for it.
    QVERIFY(f.find(QStringLiteral("activationRow:0"))->property("selected").toBool());
    QVERIFY(!f.find(QStringLiteral("saveButton")));

    f.click(f.find(QStringLiteral("activationRow:2")));
    QTRY_VERIFY(f.find(QStringLiteral("saveButton")));
    QVERIFY(f.find(QStringLiteral("activationRow:2"))->property("changed").toBool());
    // Row 2 was chosen, so the activation row is marked changed and Save becomes available.
    f.click(f.find(QStringLiteral("saveButton")));
    QTRY_VERIFY(f.find(QStringLiteral("saveToast")));
    QCOMPARE(f.find(QStringLiteral("saveToast"))->property("message").toString(),
             QStringLiteral("Settings saved successfully"));
    const QList<Json> writes = jackWrites(device);
    // The save must send exactly one jack write.
    QCOMPARE(writes.size(), 1);
    // The double changes to 2 from row 2 while single and triple keep 1; the durations JS 100 and
    // JL 1000 are sent too although only an activation changed. dump() compares the exact text, so
    // key order matters.
    QCOMPARE(writes.first().dump(), std::string(R"({"AT":[1,2,1],"JS":100,"JL":1000})"));
    QTRY_VERIFY(!f.find(QStringLiteral("saveButton")));

    f.router->maybePop();
    QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vone/jack-action"));
    // Back on the jack screen the double row now reads Long Press.
    QTRY_COMPARE(f.find(QStringLiteral("jackRow:/vone/jack-action-select/1"))->property("value").toString(),
                 QStringLiteral("Long Press"));
}

void TestOneJackScreens::durationSlidersStepAndReset()
{
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.open(QStringLiteral("Vantor One"), QStringLiteral("/vone/jack-advanced")));
    QTRY_VERIFY(sliderOf(f, QStringLiteral("longPressCard")));
    QQuickItem *longSlider = sliderOf(f, QStringLiteral("longPressCard"));
    QQuickItem *shortSlider = sliderOf(f, QStringLiteral("shortPressCard"));
    // Long press runs 500 to 5000 in steps of 500; short press runs 25 to 475 in steps of 25.
    QCOMPARE(longSlider->property("from").toDouble(), 500.0);
    QCOMPARE(longSlider->property("to").toDouble(), 5000.0);
    QCOMPARE(longSlider->property("stepSize").toDouble(), 500.0);
    QCOMPARE(shortSlider->property("from").toDouble(), 25.0);
    QCOMPARE(shortSlider->property("to").toDouble(), 475.0);
    QCOMPARE(shortSlider->property("stepSize").toDouble(), 25.0);
    // valueText groups thousands with a comma.
    QCOMPARE(f.find(QStringLiteral("longPressCard"))->property("valueText").toString(), QStringLiteral("1,000 ms"));

    longSlider->forceActiveFocus(Qt::TabFocusReason);
    // PageUp adds one step: 1000 + 500 = 1500, and the card is marked changed.
    QTest::keyClick(f.window, Qt::Key_PageUp);
    QTRY_COMPARE(f.find(QStringLiteral("longPressCard"))->property("valueText").toString(), QStringLiteral("1,500 ms"));
    QVERIFY(f.find(QStringLiteral("longPressCard"))->property("changed").toBool());
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(shortSlider);
    QVERIFY(access && access->actionInterface());
    QCOMPARE(access->text(QAccessible::Name), QStringLiteral("Short Press duration"));
    // One increase adds 25 to the short slider's starting 100, giving 125 ms.
    access->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    QTRY_COMPARE(f.find(QStringLiteral("shortPressCard"))->property("valueText").toString(), QStringLiteral("125 ms"));

    // A reset whose write fails keeps the reset values and says it failed.
    sim::SimulatedDevice *device = f.central->device(QStringLiteral("Vantor One"));
    // The test relies on a default SimSettingsFault on "OD.JCK" to make the reset's write fail.
    sim::SimSettingsFault fault;
    sim::simulatedSettings(device)->setFault("OD.JCK", fault);
    // The button's clicked signal is invoked directly, and the confirm dialog must still open.
    QMetaObject::invokeMethod(f.find(QStringLiteral("resetButton")), "clicked");
    QTRY_COMPARE(f.dialogTitles(), QStringList{"Confirm Reset"});
    f.click(f.dialogAction(QStringLiteral("Reset")));
    QTRY_VERIFY(f.find(QStringLiteral("saveToast")));
    QCOMPARE(f.find(QStringLiteral("saveToast"))->property("message").toString(),
             QStringLiteral("Failed to save settings"));
    // After the failed write the cards show 1,000 and 100 ms, the reset values rather than the
    // edited 1,500 and 125, and the single activation is still short press.
    QCOMPARE(f.find(QStringLiteral("longPressCard"))->property("valueText").toString(), QStringLiteral("1,000 ms"));
    QCOMPARE(f.find(QStringLiteral("shortPressCard"))->property("valueText").toString(), QStringLiteral("100 ms"));
    QCOMPARE(f.state->oneModel()->jackSingleActivation(), JackActivation(JackActivation::shortPress));
    // No save button remains, so the earlier edits are not left pending.
    QVERIFY(!f.find(QStringLiteral("saveButton")));
}

VANTOR_TEST_MAIN(TestOneJackScreens)
#include "tst_one_jack_screens.moc"
