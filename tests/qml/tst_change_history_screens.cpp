/*
 * Drives the change history screens in the real shell with keyboard, clicks and assistive
 * technology's press action. Each test gives the state a backup store in a fresh temporary
 * directory, makes saves through the state, then walks from the history list or an entry to the
 * screen of changes and writes from there. The first test checks that undoing an older entry
 * leaves alone what a later save changed. The second checks that a write the simulated device
 * refuses is reported and the model keeps the device's value.
 */
#include <QAccessible>
#include <QTemporaryDir>
#include <QTest>

#include "screens_fixture.h"
#include "test_suite.h"

using namespace vantor;

namespace {

// Reads PROPERTY from every item named OBJECTNAME, in the order findAll returns them; an item
// without that property gives an empty string.
QStringList texts(const test::ScreensFixture &f, const QString &objectName, const char *property = "text")
{
    QStringList result;
    for (QQuickItem *item : f.findAll(objectName))
        result << item->property(property).toString();
    return result;
}

// A control's accessibility name, and its press action taken as assistive technology takes it.
QString accessibleName(QQuickItem *item)
{
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(item);
    return access ? access->text(QAccessible::Name) : QString();
}

// Returns false when there is no accessible interface or it has no actions, so a caller's QVERIFY
// fails instead of the press silently not happening.
bool pressByAssistiveTechnology(QQuickItem *item)
{
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(item);
    if (!access || !access->actionInterface())
        return false;
    access->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

} // namespace

class TestChangeHistoryScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qml::prepareQuickUi(); }

    // From the device information screen by keyboard to the list, an entry
    // by its row (named by its text), and its undo through the screen of the
    // changes: what a later change touched stays, the rest goes back.
    void undoFromTheListByKeyboardAndAssistiveTechnology()
    {
        test::ScreensFixture f;
        QVERIFY(f.ready());
        // The empty directory means the history holds only the saves made below; it is removed
        // when the test returns.
        QTemporaryDir dir;
        f.state->setBackupStore(BackupStore(dir.path()));
        QVERIFY(f.open(QStringLiteral("Vantor One"), QStringLiteral("/vone/device-info")));
        VantorOneModel *one = f.state->oneModel();
        // The starting actions are kept because the expected lines and the final values are built
        // from them.
        const QString single = one->bluetoothDevices().at(0).actions.singleAction;
        const QString doubleAction = one->bluetoothDevices().at(0).actions.doubleAction;
        // Two saves: the first changes both gestures (F5, F6), the second only the single one (F5
        // → F7); the list shows them newest first.
        one->setGestureAction(0, QStringLiteral("single"), QStringLiteral("F5"));
        one->setGestureAction(0, QStringLiteral("double"), QStringLiteral("F6"));
        QVERIFY(test::runAsync(f.state->saveVantorOneBtActions(0)));
        one->setGestureAction(0, QStringLiteral("single"), QStringLiteral("F7"));
        QVERIFY(test::runAsync(f.state->saveVantorOneBtActions(0)));

        QTRY_VERIFY(f.find(QStringLiteral("changeHistoryButton")));
        f.find(QStringLiteral("changeHistoryButton"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window, Qt::Key_Return);
        QTRY_VERIFY(f.find(QStringLiteral("changeHistoryScreen")));
        QTRY_COMPARE(f.findAll(QStringLiteral("historyRow")).size(), 2);
        const QStringList rows = texts(f, QStringLiteral("historyRow"), "title");
        QVERIFY2(rows[0].endsWith(QStringLiteral(" – Configure Actions: Single Gesture F5 → F7")), qPrintable(rows[0]));
        QVERIFY2(rows[1].endsWith(QStringLiteral(" – Configure Actions: 2 settings changed")), qPrintable(rows[1]));
        QCOMPARE(accessibleName(f.findAll(QStringLiteral("historyRow"))[1]), rows[1]);

        // Row 1 is the older, two-setting save; because the single gesture was changed again
        // later, its undo must not touch it.
        f.findAll(QStringLiteral("historyRow"))[1]->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window, Qt::Key_Return);
        QTRY_VERIFY(f.find(QStringLiteral("changeHistoryEntryScreen")));
        QTRY_COMPARE(texts(f, QStringLiteral("entryLine")),
                     (QStringList{QStringLiteral("Single Gesture: %1 → F5").arg(single),
                                  QStringLiteral("Double Gesture: %1 → F6").arg(doubleAction)}));
        QCOMPARE(accessibleName(f.find(QStringLiteral("undoChangeButton"))), QStringLiteral("Undo This Change"));
        QVERIFY(pressByAssistiveTechnology(f.find(QStringLiteral("undoChangeButton"))));

        QTRY_VERIFY(f.find(QStringLiteral("settingsChangesScreen")));
        // Only the double gesture goes back to its value before the save; the single one is listed
        // as left alone at F7.
        QTRY_COMPARE(texts(f, QStringLiteral("changeLine")), QStringList{QStringLiteral("Double Gesture: F6 → %1").arg(doubleAction)});
        QCOMPARE(texts(f, QStringLiteral("leftAloneLine")), QStringList{QStringLiteral("Single Gesture: now F7")});
        QCOMPARE(f.find(QStringLiteral("saveButton"))->property("text").toString(), QStringLiteral("Write"));
        f.find(QStringLiteral("saveButton"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window, Qt::Key_Space);

        // Back at the list, which shows the undo on top.
        QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vone/history"));
        // The undo is recorded as a third entry, placed on top.
        QTRY_COMPARE(f.findAll(QStringLiteral("historyRow")).size(), 3);
        QVERIFY2(texts(f, QStringLiteral("historyRow"), "title")[0].endsWith(
                         QStringLiteral(" – Undo Change 1: Double Gesture F6 → %1").arg(doubleAction)),
                 qPrintable(texts(f, QStringLiteral("historyRow"), "title")[0]));
        // The device model shows the outcome: the single gesture keeps the later F7, the double
        // gesture has its starting value again.
        QCOMPARE(one->bluetoothDevices().at(0).actions.singleAction, QStringLiteral("F7"));
        QCOMPARE(one->bluetoothDevices().at(0).actions.doubleAction, doubleAction);
    }

    // Going back is shown first; a refused write says so and the screen
    // shows what the device holds.
    void goBackThatTheDeviceRefuses()
    {
        test::ScreensFixture f;
        QVERIFY(f.ready());
        QTemporaryDir dir;
        f.state->setBackupStore(BackupStore(dir.path()));
        QVERIFY(f.open(QStringLiteral("Vantor Connect"), QStringLiteral("/vconnect/history")));
        // Saves mute, then low, so the entry's changes read Low → Mute.
        f.state->connectModel()->setVolumeLevel(VolumeLevel(VolumeLevel::mute));
        QVERIFY(test::runAsync(f.state->saveVantorConnectHubSettings()));
        f.state->connectModel()->setVolumeLevel(VolumeLevel(VolumeLevel::low));
        QVERIFY(test::runAsync(f.state->saveVantorConnectHubSettings()));
        f.router->push(QStringLiteral("/vconnect/history-entry?id=1"));
        QTRY_VERIFY(f.find(QStringLiteral("goBackButton")));
        f.click(f.find(QStringLiteral("goBackButton")));
        QTRY_VERIFY(f.find(QStringLiteral("settingsChangesScreen")));
        QTRY_COMPARE(texts(f, QStringLiteral("changeLine")), QStringList{QStringLiteral("Volume Level: Low → Mute")});

        // The fault is set only after the changes screen is shown, so only the write is refused.
        f.central->device(QStringLiteral("Vantor Connect"))->faults().requestFault = sim::SimFaults::RequestFault::refused;
        f.click(f.find(QStringLiteral("saveButton")));
        QTRY_COMPARE(f.dialogTitles(), QStringList{"Settings Partly Written"});
        // The message says what was not written, here the whole hub settings group.
        QVERIFY2(f.text(QStringLiteral("dialogMessage")).startsWith(QStringLiteral("Nothing was written.\nNot written: Hub Settings.")),
                 qPrintable(f.text(QStringLiteral("dialogMessage"))));
        // The model still holds Low, the value the device kept.
        QCOMPARE(f.state->connectModel()->volumeLevel(), std::optional<VolumeLevel>(VolumeLevel(VolumeLevel::low)));
        f.click(f.dialogAction(QStringLiteral("OK")));
        // Dismissing the dialog returns to the entry that was opened.
        QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vconnect/history-entry?id=1"));
    }
};

VANTOR_TEST_MAIN(TestChangeHistoryScreens)
#include "tst_change_history_screens.moc"
