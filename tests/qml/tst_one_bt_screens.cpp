/*
 * Tests that drive the Vantor One Bluetooth action screens through a ScreensFixture. Each test
 * opens a route for the simulated device, finds items by object name and clicks them or presses
 * keys on them. It then checks the router's location, item properties, the model, and the requests
 * the simulated device received. outputWrites picks the write payloads for one output index out of
 * those requests, and the other helpers click a card header, press a control by keyboard and read
 * a row's selected flag. cleanup puts English back after every test, because one test switches to
 * German.
 */
#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

#include "one_action_summary.h"
#include "screens_fixture.h"
#include "settings_draft.h"
#include "simulated_settings.h"
#include "translations.h"
#include "test_suite.h"

using namespace vantor;

namespace {

// The "BTn" item of "OD" of every write the device received (reads ask with "?").
QList<Json> outputWrites(const sim::SimulatedDevice *device, int index)
{
    // A request counts as a write only when "OD" is an object that holds an object under "BT" plus
    // the index. Reads and writes for other indexes are skipped, and the list keeps the order in
    // which the device received the writes.
    const std::string item = "BT" + std::to_string(index);
    QList<Json> writes;
    for (const Json &r : device->receivedRequests()) {
        if (r.contains("OD") && r["OD"].is_object() && r["OD"].contains(item) && r["OD"][item].is_object())
            writes.append(r["OD"][item]);
    }
    return writes;
}

// Clicks a section card's header (its top row), not the rows below it.
void clickHeader(test::ScreensFixture &f, QQuickItem *card)
{
    QVERIFY(card);
    // Waiting for polish lets the card finish its layout, so the mapped point falls where the
    // header is drawn.
    QVERIFY(QQuickTest::qWaitForPolish(f.window));
    // The point is 20 units below the card's top edge at its horizontal centre, mapped into window
    // coordinates for the click.
    const QPointF point = card->mapToScene(QPointF(card->width() / 2, 20));
    QTest::mouseClick(f.window, Qt::LeftButton, {}, point.toPoint());
}

// Presses a control by keyboard, as a switch or keyboard user would: it
// need not be scrolled into view first.
void activate(test::ScreensFixture &f, const QString &name)
{
    QQuickItem *item = f.find(name);
    QVERIFY2(item, qPrintable(name));
    // Tab focus gives the item the same focus a keyboard user would give it, and the Space sent to
    // the window then reaches that item.
    item->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(f.window, Qt::Key_Space);
}

bool selected(const test::ScreensFixture &f, const QString &row)
{
    QQuickItem *item = f.find(row);
    // A row that does not exist counts as not selected, so callers can poll with QTRY_VERIFY while
    // the row is still being created.
    return item && item->property("selected").toBool();
}

} // namespace

class TestOneBtScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qml::prepareQuickUi(); }
    // Many checks compare English strings, and one test installs German, so every test ends with
    // English installed again.
    void cleanup() { qml::installTranslations(*qApp, QLocale(QLocale::English, QLocale::UnitedStates)); }
    void gestureRowsFollowTheBehavior_data();
    void gestureRowsFollowTheBehavior();
    void customChoiceThroughAllActionsReachesTheDevice();
    void allActionsExpandsTheSectionOfTheCurrentAction_data();
    void allActionsExpandsTheSectionOfTheCurrentAction();
    void noneRowSavesNoneInGerman();
    void durationStepsLandOnTheGrid();
    void saveFocusesTheChosenChoice();
};

void TestOneBtScreens::gestureRowsFollowTheBehavior_data()
{
    // The column stores the enum's int, and the test uses it as an index into
    // GestureBehavior::values(), so each listed value must equal its position there.
    QTest::addColumn<int>("behavior");
    QTest::addColumn<int>("rows");
    QTest::newRow("simple") << int(GestureBehavior::simple) << 1;
    QTest::newRow("multi-switch") << int(GestureBehavior::multiSwitch) << 3;
}

void TestOneBtScreens::gestureRowsFollowTheBehavior()
{
    QFETCH(int, behavior);
    QFETCH(int, rows);
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.open(QStringLiteral("Vantor One"), QStringLiteral("/vone/action-summary")));
    f.state->oneModel()->setGestureBehavior(GestureBehavior::values().at(behavior));
    // Summary cards are numbered from one, so card 2 opens "Bluetooth Device 2" while its gesture
    // rows carry deviceIndex=1.
    QTRY_VERIFY(f.find(QStringLiteral("summaryCard:/vone/bt-action/2")));
    f.click(f.find(QStringLiteral("summaryCard:/vone/bt-action/2")));
    QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vone/bt-action/2"));
    QTRY_COMPARE(f.text(QStringLiteral("screenTitle")), QStringLiteral("Bluetooth Device 2"));
    const QString base = QStringLiteral("gestureRow:/vone/gesture-select/");
    QVERIFY(f.find(base + "single?deviceIndex=1"));
    // Only multi-switch adds the double and triple rows. Simple shows just the single row.
    QCOMPARE(f.find(base + "double?deviceIndex=1") != nullptr, rows == 3);
    QCOMPARE(f.find(base + "triple?deviceIndex=1") != nullptr, rows == 3);

    f.click(f.find(QStringLiteral("advancedSettingsRow")));
    // The advanced screen keeps the one-based number, deviceNumber=2.
    QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vone/bt-advanced?deviceNumber=2"));
    QTRY_VERIFY(f.find(QStringLiteral("btAdvancedSettingsScreen")));
}

void TestOneBtScreens::customChoiceThroughAllActionsReachesTheDevice()
{
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.open(QStringLiteral("Vantor One"), QStringLiteral("/vone/bt-action/1")));
    sim::SimulatedDevice *device = f.central->device(QStringLiteral("Vantor One"));
    // F5 is set on the model rather than through the screen, and it is not one of the quick rows,
    // so it appears as a custom row.
    f.state->oneModel()->setGestureAction(0, QStringLiteral("single"), QStringLiteral("F5"));
    QTRY_VERIFY(f.find(QStringLiteral("gestureRow:/vone/gesture-select/single?deviceIndex=0")));
    f.click(f.find(QStringLiteral("gestureRow:/vone/gesture-select/single?deviceIndex=0")));
    QTRY_VERIFY(f.find(QStringLiteral("gestureSelectionScreen")));
    QCOMPARE(f.text(QStringLiteral("screenTitle")), QStringLiteral("Single Gesture"));

    // A choice outside the quick rows shows as its own selected row.
    QTRY_VERIFY(f.find(QStringLiteral("customActionRow")));
    QCOMPARE(f.find(QStringLiteral("customActionRow"))->property("label").toString(), QStringLiteral("F5"));
    f.click(f.find(QStringLiteral("actionRow:Left Click")));
    // Choosing a quick row removes the custom row and marks the new choice as changed but not yet
    // saved.
    QTRY_VERIFY(!f.find(QStringLiteral("customActionRow")));
    QVERIFY(f.find(QStringLiteral("actionRow:Left Click"))->property("changed").toBool());

    // All Actions opens on the working choice's section.
    activate(f, QStringLiteral("allActionsRow"));
    QTRY_VERIFY(f.find(QStringLiteral("allActionsScreen")));
    // The route carries the unsaved working choice, Left Click, not the F5 held in the model.
    QCOMPARE(f.router->currentLocation(),
             QStringLiteral("/vone/all-actions?currentAction=Left Click&deviceIndex=0&gestureType=single"));
    QTRY_VERIFY(selected(f, QStringLiteral("actionRow:Left Click")));
    // Z belongs to the letters section, which starts collapsed because the current choice lies in
    // another section. Its rows exist only once the section is expanded.
    QVERIFY(!f.find(QStringLiteral("actionRow:Z")));
    clickHeader(f, f.find(QStringLiteral("section:letters"))); // near the top: no scrolling
    QTRY_VERIFY(f.find(QStringLiteral("actionRow:Z")));
    activate(f, QStringLiteral("actionRow:Z"));
    QTRY_VERIFY(selected(f, QStringLiteral("actionRow:Z")));
    f.click(f.find(QStringLiteral("saveButton")));
    QTRY_VERIFY(f.find(QStringLiteral("saveToast")));
    QCOMPARE(f.find(QStringLiteral("saveToast"))->property("message").toString(),
             QStringLiteral("Settings saved successfully"));
    const QList<Json> writes = outputWrites(device, 0);
    // One save sends exactly one write for index 0, and after choosing Z its first "KY" entry must
    // be 29.
    QCOMPARE(writes.size(), 1);
    QCOMPARE(writes.first()["KY"][0].get<int>(), 29);

    // Back on the selection screen, "Z" is both saved and chosen.
    f.router->maybePop();
    QTRY_VERIFY(f.find(QStringLiteral("gestureSelectionScreen")));
    QTRY_VERIFY(f.find(QStringLiteral("customActionRow")));
    QCOMPARE(f.find(QStringLiteral("customActionRow"))->property("label").toString(), QStringLiteral("Z"));
    QVERIFY(!f.find(QStringLiteral("customActionRow"))->property("changed").toBool());
    // The working choice has been saved and nothing is pending, so the save button is gone and Z
    // is not marked changed.
    QVERIFY(!f.find(QStringLiteral("saveButton")));
}

void TestOneBtScreens::allActionsExpandsTheSectionOfTheCurrentAction_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("expanded"); // empty: none
    QTest::newRow("Arrow Up") << "Arrow Up" << "special";
    // A name a device can report that fits no section leaves every section collapsed.
    QTest::newRow("a name only a device reports") << "Right Double Click" << "";
}

void TestOneBtScreens::allActionsExpandsTheSectionOfTheCurrentAction()
{
    QFETCH(QString, current);
    QFETCH(QString, expanded);
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.open(QStringLiteral("Vantor One"),
                   QStringLiteral("/vone/all-actions?currentAction=%1&deviceIndex=0&gestureType=single").arg(current)));
    QTRY_VERIFY(f.find(QStringLiteral("section:mouse")));
    for (const char *key : {"mouse", "letters", "numbers", "special", "function"}) {
        // Only the expected section is expanded and all others are collapsed. With an empty
        // expected name, all five stay collapsed.
        QCOMPARE(f.find(QStringLiteral("section:") + QLatin1String(key))->property("expanded").toBool(),
                 expanded == QLatin1String(key));
    }
    QCOMPARE(selected(f, QStringLiteral("actionRow:Arrow Up")), current == QLatin1String("Arrow Up"));
    // None is never preselected, whether the current action is known or not.
    QVERIFY(!selected(f, QStringLiteral("actionRow:None")));
}

void TestOneBtScreens::noneRowSavesNoneInGerman()
{
    // The translations are installed before the fixture is built, so the screens load in German.
    // installTranslations returns the language it installed.
    QCOMPARE(qml::installTranslations(*qApp, QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("de"));
    test::ScreensFixture f;
    QVERIFY(f.ready());
    VantorOneModel *model = f.state->oneModel();
    sim::SimulatedDevice *device = f.central->device(QStringLiteral("Vantor One"));
    QVERIFY(f.open(QStringLiteral("Vantor One"), QStringLiteral("/vone/bt-action/1")));
    model->setGestureAction(0, QStringLiteral("single"), QStringLiteral("B"));
    // B is saved directly first, so the summary starts with one assigned action that None should
    // take away.
    QVERIFY(test::runAsync(f.state->saveVantorOneBtActions(0)));
    QCOMPARE(oneActionSummary(*model).at(0).count, 1);

    f.router->push(QStringLiteral("/vone/all-actions?currentAction=B&deviceIndex=0&gestureType=single"));
    QTRY_VERIFY(f.find(QStringLiteral("actionRow:None")));
    // The row shows the German label, while the value saved below is the device's name.
    QCOMPARE(f.find(QStringLiteral("actionRow:None"))->property("label").toString(), QStringLiteral("Keine"));
    activate(f, QStringLiteral("actionRow:None"));
    QTRY_VERIFY(selected(f, QStringLiteral("actionRow:None")));
    QTRY_VERIFY(f.find(QStringLiteral("saveButton")));
    f.click(f.find(QStringLiteral("saveButton")));
    QTRY_VERIFY(f.find(QStringLiteral("saveToast")));
    // The value is the device's name for it, whatever the row reads.
    QCOMPARE(model->bluetoothDevices().at(0).actions.singleAction, QStringLiteral("None"));
    // The latest write for index 0 has 0 as its first "AT" entry.
    QCOMPARE(outputWrites(device, 0).last()["AT"][0].get<int>(), 0);
    // After None is saved, the summary no longer counts an assigned action for this device.
    QCOMPARE(oneActionSummary(*model).at(0).count, 0);
}

void TestOneBtScreens::durationStepsLandOnTheGrid()
{
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.open(QStringLiteral("Vantor One"), QStringLiteral("/vone/bt-advanced?deviceNumber=1")));
    QTRY_VERIFY(f.find(QStringLiteral("doubleClickCard")));
    // A value between the slider's marks, as a device may hold it.
    f.state->oneModel()->setBtDoubleClickDuration(0, 137);
    auto *form = qobject_cast<SettingsDraft *>(
            f.find(QStringLiteral("btAdvancedSettingsScreen"))->property("form").value<QObject *>());
    QVERIFY(form);
    // The value was set on the model after the screen opened, so reload has the draft form take it
    // up before the card is read.
    form->reload();
    QQuickItem *card = f.find(QStringLiteral("doubleClickCard"));
    QCOMPARE(card->property("valueText").toString(), QStringLiteral("137 ms"));
    QQuickItem *slider = card->property("slider").value<QQuickItem *>();
    QCOMPARE(slider->property("from").toDouble(), 100.0);
    QCOMPARE(slider->property("to").toDouble(), 1000.0);

    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(slider);
    QVERIFY(access && access->actionInterface());
    QCOMPARE(access->text(QAccessible::Name), QStringLiteral("Double Click duration"));
    // An accessible increase from the off-grid 137 lands on 150, a point on the slider's grid.
    access->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    QTRY_COMPARE(card->property("valueText").toString(), QStringLiteral("150 ms"));
    QCOMPARE(slider->property("value").toDouble(), 150.0);
    slider->forceActiveFocus(Qt::TabFocusReason);
    // PageDown and then Left take the value down to the slider's start at 100.
    QTest::keyClick(f.window, Qt::Key_PageDown);
    QTest::keyClick(f.window, Qt::Key_Left);
    QTRY_COMPARE(card->property("valueText").toString(), QStringLiteral("100 ms"));
    QTest::keyClick(f.window, Qt::Key_Left); // at the end: nothing moves
    QCOMPARE(card->property("valueText").toString(), QStringLiteral("100 ms"));
    // changed stays true because 100 differs from the loaded 137.
    QVERIFY(card->property("changed").toBool());

    f.click(f.find(QStringLiteral("saveButton")));
    QTRY_VERIFY(f.find(QStringLiteral("saveToast")));
    const QList<Json> writes = outputWrites(f.central->device(QStringLiteral("Vantor One")), 0);
    QCOMPARE(writes.size(), 1);
    // The single write carries "DD" equal to 100, the value reached with the keys.
    QCOMPARE(writes.first()["DD"].get<int>(), 100);
}

void TestOneBtScreens::saveFocusesTheChosenChoice()
{
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.open(QStringLiteral("Vantor One"), QStringLiteral("/vone/gesture-select/single?deviceIndex=0")));
    QTRY_VERIFY(f.find(QStringLiteral("actionRow:Right Click")));
    QQuickItem *chosen = f.find(QStringLiteral("actionRow:Right Click"));
    // Chosen by Space: its check turns on once (a flip off and on again is
    // spoken as "not selected", "selected").
    QSignalSpy checks(chosen, SIGNAL(checkedChanged()));
    activate(f, QStringLiteral("actionRow:Right Click"));
    QTRY_VERIFY(selected(f, QStringLiteral("actionRow:Right Click")));
    QTRY_VERIFY(f.find(QStringLiteral("saveButton")));
    // Exactly one signal means the check turned on directly, without an off-and-on flip.
    QCOMPARE(checks.size(), 1);
    QVERIFY(chosen->property("checked").toBool());

    // Tabbed past the last choice to the save button: after the save the
    // focus is on the chosen one, so the next Space does not choose another.
    f.find(QStringLiteral("actionRow:Space"))->forceActiveFocus(Qt::TabFocusReason);
    // Focus moves from the last choice, Space, to the save button, as tabbing past the last choice
    // would.
    f.find(QStringLiteral("saveButton"))->forceActiveFocus(Qt::TabFocusReason);
    // Return activates the focused save button.
    QTest::keyClick(f.window, Qt::Key_Return);
    QTRY_VERIFY(!f.find(QStringLiteral("saveButton")));
    // Once the save removes the button, focus must be on the chosen row, not on the last row
    // tabbed through.
    QTRY_COMPARE(f.window->activeFocusItem(), f.find(QStringLiteral("actionRow:Right Click")));
    // The save wrote the chosen action into the model's first device.
    QCOMPARE(f.state->oneModel()->bluetoothDevices().at(0).actions.singleAction, QStringLiteral("Right Click"));
}

VANTOR_TEST_MAIN(TestOneBtScreens)
#include "tst_one_bt_screens.moc"
