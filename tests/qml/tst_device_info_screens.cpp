/*
 * Tests the Vantor One and Vantor Connect device-information and action-summary screens, the
 * firmware update flow, the hub settings form and the One's reset. A few tests call plain
 * functions directly (oneActionSummary, transferTexts), and most drive the QML screens through a
 * ScreensFixture against simulated devices and a simulated service. The two helpers count entries
 * in a simulated device's received-request log, device-info queries and hub-group writes, so a
 * test takes a count before a step and compares it after. Fault settings on the devices and the
 * service inject latency, failed reads, result codes and HTTP statuses to reach the error paths.
 * Each test builds its own fixture, so no state carries between tests.
 */
#include <QAccessible>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QSignalSpy>
#include <QTest>

#include "model_edits.h"
#include "backup_store.h"
#include "firmware_flow.h"
#include "hub_settings_form.h"
#include "one_action_summary.h"
#include "screens_fixture.h"
#include "simulated_settings.h"
#include "test_suite.h"

using namespace vantor;
using namespace std::chrono_literals;

namespace {

// Counts requests whose "A" field is "?"; summaryScreenShowsCardsAndRefreshesOnReturn expects
// exactly one more of these each time an action screen is left.
int deviceInfoRequests(const sim::SimulatedDevice *device)
{
    const QList<Json> &requests = device->receivedRequests();
    return int(std::count_if(requests.cbegin(), requests.cend(),
                             [](const Json &r) { return r.contains("A") && r["A"] == "?"; }));
}

// The hub group ("H") of every write the device received.
QList<Json> hubWrites(const sim::SimulatedDevice *device)
{
    // Kept in arrival order, so last() is the most recent hub write and size() differences count
    // writes caused by one step.
    QList<Json> writes;
    for (const Json &r : device->receivedRequests()) {
        if (r.contains("H") && r["H"].is_object())
            writes.append(r["H"]);
    }
    return writes;
}

} // namespace

class TestDeviceInfoScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls initTestCase once before any other slot, so the Quick UI preparation precedes
    // every fixture.
    void initTestCase() { qml::prepareQuickUi(); }
    void summaryCounts_data();
    void summaryCounts();
    void transferTexts();
    void summaryScreenShowsCardsAndRefreshesOnReturn();
    void infoScreenFallbacks();
    void oneCheckFindsUpdateAndInstalls();
    void connectCheckOnUpToDateDevice();
    void failingCheckShowsOnlyTheError();
    void cancelDuringStreaming();
    void batteryGuardsTheUpdate_data();
    void batteryGuardsTheUpdate();
    void hubSettingsSavedAndReset();
    void failedHubSaveKeepsTheEdits();
    void unknownIndicatorsAreShownSoAndNotWritten();
    void oneResetIsBusyUntilTheDeviceAnswered();
    void failedOneResetGivesOneMessage_data();
    void failedOneResetGivesOneMessage();
    void leavingWithUnsavedHubChangesGoesThroughTheGuard();
};

void TestDeviceInfoScreens::summaryCounts_data()
{
    QTest::addColumn<int>("behavior");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QList<int>>("jack");
    QTest::addColumn<int>("outputCount");
    QTest::addColumn<int>("jackCount");
    // Jack activation per single, double and triple press; in the rows below only the first two
    // are ever set.
    const QList<int> shortLong{JackActivation::shortPress, JackActivation::longPress, JackActivation::none};
    const QList<int> none{JackActivation::none, JackActivation::none, JackActivation::none};
    // In these rows simple mode counts only the first gesture (A gives 1, a leading "None" gives
    // 0), multi-switch counts every set gesture (A and B give 2), and press and hold counts one.
    QTest::newRow("simple") << int(GestureBehavior::simple) << QStringList{"A", "None", "B"} << shortLong << 1 << 1;
    QTest::newRow("multi-switch") << int(GestureBehavior::multiSwitch) << QStringList{"A", "None", "B"} << shortLong << 2 << 2;
    QTest::newRow("simple, single unset") << int(GestureBehavior::simple) << QStringList{"None", "A", "B"} << none << 0 << 0;
    QTest::newRow("press and hold") << int(GestureBehavior::pressAndHold) << QStringList{"A", "B", "C"} << none << 1 << 0;
    // A name the device has no code for is no action on the device, so none here either.
    QTest::newRow("multi-switch, unknown name") << int(GestureBehavior::multiSwitch) << QStringList{"Keine", "", "C"} << none << 1 << 0;
}

void TestDeviceInfoScreens::summaryCounts()
{
    QFETCH(int, behavior);
    QFETCH(QStringList, actions);
    QFETCH(QList<int>, jack);
    QFETCH(int, outputCount);
    QFETCH(int, jackCount);

    VantorOneModel model;
    model.setGestureBehavior(GestureBehavior(GestureBehavior::Value(behavior)));
    // Index 1 is the second device: its card is titled "Bluetooth Device 2" with route
    // /vone/bt-action/2, so indices are zero-based and titles and routes one-based.
    test::editBluetoothDevice(model, 1, [&](BluetoothDeviceConfig &output) {
        output.status = ConnectionStatus::paired;
        output.actions = GestureActions{actions[0], actions[1], actions[2]};
    });
    // Device index 2 gets a name but is never paired, giving "(Laptop)" and "Not Paired" on its
    // card.
    test::editBluetoothDevice(model, 2, [](BluetoothDeviceConfig &d) { d.name = QStringLiteral("Laptop"); });
    model.setJackSingleActivation(JackActivation(JackActivation::Value(jack[0])));
    model.setJackDoubleActivation(JackActivation(JackActivation::Value(jack[1])));
    model.setJackTripleActivation(JackActivation(JackActivation::Value(jack[2])));

    // Four cards, the last being the jack; with no device plugged in it reads "Unplugged" with an
    // empty detail.
    const QList<ActionSummaryEntry> cards = oneActionSummary(model);
    QCOMPARE(cards.size(), 4);
    QCOMPARE(cards[1].title, QStringLiteral("Bluetooth Device 2"));
    QCOMPARE(cards[1].status, QStringLiteral("Paired"));
    QCOMPARE(cards[1].detail, QStringLiteral("(No Device)"));
    QCOMPARE(cards[1].count, outputCount);
    QCOMPARE(cards[1].route, QStringLiteral("/vone/bt-action/2"));
    QCOMPARE(cards[2].detail, QStringLiteral("(Laptop)"));
    QCOMPARE(cards[2].status, QStringLiteral("Not Paired"));
    QCOMPARE(cards[3].title, QStringLiteral("Jack"));
    QCOMPARE(cards[3].status, QStringLiteral("Unplugged"));
    QCOMPARE(cards[3].detail, QString());
    QCOMPARE(cards[3].count, jackCount);
    QCOMPARE(cards[3].route, QStringLiteral("/vone/jack-action"));
}

void TestDeviceInfoScreens::transferTexts()
{
    // A rate of zero gives an empty rate text.
    QCOMPARE(vantor::transferTexts(0, 1000).rate, QString());
    // 2500 shows as "2.5 KB/s", so a KB here is 1000 bytes; 65000 / 2500 = 26 s, shown as "0:26
    // left".
    const TransferTexts slow = vantor::transferTexts(2500, 65000);
    QCOMPARE(slow.rate, QStringLiteral("2.5 KB/s"));
    QCOMPARE(slow.timeLeft, QStringLiteral("0:26 left"));
    // 30,000,000 / 250,000 = 120 s, shown as "2:00 left".
    const TransferTexts fast = vantor::transferTexts(250000, 30000000);
    QCOMPARE(fast.rate, QStringLiteral("250 KB/s"));
    QCOMPARE(fast.timeLeft, QStringLiteral("2:00 left"));
}

void TestDeviceInfoScreens::summaryScreenShowsCardsAndRefreshesOnReturn()
{
    test::ScreensFixture f(test::fastFirmwareTimings(), {QStringLiteral("BluetoothActionScreen")});
    QVERIFY(f.ready());
    QVERIFY(f.open(QStringLiteral("Vantor One"), QStringLiteral("/vone/action-summary")));
    QTRY_VERIFY(f.find(QStringLiteral("vOneActionSummaryScreen")));
    QCOMPARE(f.text(QStringLiteral("screenTitle")), QStringLiteral("Assign Actions"));
    QCOMPARE(f.text(QStringLiteral("summaryHint")),
             QStringLiteral("Link gestures to specific actions to control your target devices."));

    // Counts on the cards follow the model; "Action" only for exactly one.
    VantorOneModel *model = f.state->oneModel();
    model->setGestureBehavior(GestureBehavior(GestureBehavior::multiSwitch));
    test::editBluetoothDevice(*model, 0, [](BluetoothDeviceConfig &d) { d.actions = GestureActions{"A", "None", "None"}; });
    model->setJackSingleActivation(JackActivation(JackActivation::none));
    model->setJackDoubleActivation(JackActivation(JackActivation::none));
    model->setJackTripleActivation(JackActivation(JackActivation::none));
    // Multi-switch with one action set gives the singular "1 Action"; all jack activations none
    // gives "0 Actions".
    QTRY_COMPARE(f.find("summaryCard:/vone/bt-action/1")->property("countText").toString(), QStringLiteral("1 Action"));
    QCOMPARE(f.find("summaryCard:/vone/jack-action")->property("countText").toString(), QStringLiteral("0 Actions"));

    // The jack's card opens its screen.
    f.click(f.find("summaryCard:/vone/jack-action"));
    QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vone/jack-action"));
    f.router->pop();
    QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vone/action-summary"));

    // Back from an action screen: one refresh of the device information.
    f.click(f.find("summaryCard:/vone/bt-action/1"));
    QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vone/bt-action/1"));
    // Counted just before leaving the action screen, so the difference isolates the refresh caused
    // by returning.
    const int before = deviceInfoRequests(f.central->device("Vantor One"));
    QVERIFY(f.router->pop());
    QTRY_COMPARE(deviceInfoRequests(f.central->device("Vantor One")), before + 1);
    // The extra wait checks that no second refresh follows the first.
    QTest::qWait(150);
    QCOMPARE(deviceInfoRequests(f.central->device("Vantor One")), before + 1);
}

void TestDeviceInfoScreens::infoScreenFallbacks()
{
    test::ScreensFixture f;
    QVERIFY(f.ready());
    // A device that sent no name: "--".
    f.state->oneModel()->applyDeviceInfo(DeviceInfo{});
    // go() is used here because no device has been opened through the fixture yet.
    f.router->go(QStringLiteral("/vone/device-info"));
    QTRY_VERIFY(f.find(QStringLiteral("deviceInfoScreen")));
    QCOMPARE(f.text(QStringLiteral("screenTitle")), QStringLiteral("Device Information"));
    QCOMPARE(f.text(QStringLiteral("infoValue:deviceName")), QStringLiteral("--"));
    QCOMPARE(f.text(QStringLiteral("infoValue:firmwareVersion")), f.state->oneModel()->firmwareVersionDisplay());

    // A connected device: its own identity.
    QVERIFY(f.open(QStringLiteral("Vantor Connect"), QStringLiteral("/vconnect/device-info")));
    QTRY_VERIFY(f.find(QStringLiteral("vConnectDeviceInfoScreen")));
    QCOMPARE(f.text(QStringLiteral("infoValue:deviceName")), QStringLiteral("Vantor Connect"));
    QCOMPARE(f.text(QStringLiteral("infoValue:serialNumber")), f.state->connectModel()->serialNumberDisplay());
    QCOMPARE(f.text(QStringLiteral("hv:H.VL")), f.state->connectModel()->volumeLevel()->displayName());
    // The facts are read with the title as the screen opens.
    QQuickItem *title = f.find(QStringLiteral("screenTitle"));
    // The title takes focus as the screen opens, and its accessible description joins the device
    // facts into one sentence for a screen reader.
    QTRY_VERIFY(title->hasActiveFocus());
    const QString read = QAccessible::queryAccessibleInterface(title)->text(QAccessible::Description);
    QCOMPARE(read, QStringLiteral("Device Name: Vantor Connect. Battery Level: %1. Serial Number: %2. Firmware Version: %3")
                           .arg(f.state->connectModel()->batteryLevelDisplay(), f.state->connectModel()->serialNumberDisplay(),
                                f.state->connectModel()->firmwareVersionDisplay()));
    // The hub's settings card is named after its heading.
    QCOMPARE(QAccessible::queryAccessibleInterface(f.find(QStringLiteral("hubSettingsCard")))->text(QAccessible::Name),
             QStringLiteral("User Feedback"));
}

void TestDeviceInfoScreens::oneCheckFindsUpdateAndInstalls()
{
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.open(QStringLiteral("Vantor One"), QStringLiteral("/vone/device-info")));
    QTRY_VERIFY(f.find(QStringLiteral("firmwareButton")));
    QQuickItem *button = f.find(QStringLiteral("firmwareButton"));
    QCOMPARE(button->property("text").toString(), QStringLiteral("Check For Firmware Update"));

    f.click(button);
    // The button is disabled while the check runs and enabled again once the result dialog is
    // shown.
    QTRY_VERIFY(!button->isEnabled());
    QTRY_COMPARE(f.dialogTitles(), QStringList{"Update Available"});
    // Stacked actions: "Update" sits below "Cancel".
    QQuickItem *cancel = f.dialogAction(QStringLiteral("Cancel"));
    QQuickItem *update = f.dialogAction(QStringLiteral("Update"));
    QVERIFY(cancel && update);
    // A larger scene y means lower on screen: on the One the actions are stacked.
    QVERIFY(update->mapToScene({0, 0}).y() > cancel->mapToScene({0, 0}).y());
    QVERIFY(button->isEnabled());

    FirmwareUpdateManager *manager = f.state->firmwareUpdateManager();
    QList<double> progress;
    bool buttonEverEnabled = false;
    // Samples progress on every change while updating and records whether the button was ever
    // enabled then.
    connect(manager, &FirmwareUpdateManager::changed, this, [&] {
        if (manager->isUpdating()) {
            progress.append(manager->progress());
            buttonEverEnabled = buttonEverEnabled || button->isEnabled();
        }
    });
    f.click(update);
    QTRY_VERIFY(f.find(QStringLiteral("progressLayer")));
    QTRY_COMPARE(f.dialogTitles(), QStringList{"Update Complete"});
    QVERIFY(!f.find(QStringLiteral("progressLayer")));
    QVERIFY(!buttonEverEnabled);
    // More than two samples, never decreasing, shows progress moving forward step by step.
    QVERIFY(progress.size() > 2);
    QVERIFY(std::is_sorted(progress.cbegin(), progress.cend()));
    QCOMPARE(f.text(QStringLiteral("dialogMessage")), FirmwareUpdateManager::successMessage);

    f.click(f.dialogAction(QStringLiteral("Back")));
    // Back after a completed update goes to the One's home screen and leaves no alert pending.
    QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vone/home"));
    QVERIFY(!manager->alertPending());
    QTRY_VERIFY(f.dialogTitles().isEmpty());
}

void TestDeviceInfoScreens::connectCheckOnUpToDateDevice()
{
    test::ScreensFixture f;
    QVERIFY(f.ready());
    // The simulated Connect reports v2.3.0 before the screen opens, which this test expects to
    // need no update.
    f.central->device("Vantor Connect")->setFirmwareVersion(QStringLiteral("v2.3.0"));
    QVERIFY(f.open(QStringLiteral("Vantor Connect"), QStringLiteral("/vconnect/device-info")));
    QTRY_VERIFY(f.find(QStringLiteral("firmwareButton")));
    f.click(f.find(QStringLiteral("firmwareButton")));
    // A spinner shows while the check is running.
    QTRY_VERIFY(f.find(QStringLiteral("busySpinner")));
    QTRY_COMPARE(f.dialogTitles(), QStringList{"Up To Date"});
    QCOMPARE(f.text(QStringLiteral("dialogMessage")), QStringLiteral("Firmware is up to date."));
    f.click(f.dialogAction(QStringLiteral("OK")));
    QTRY_VERIFY(f.dialogTitles().isEmpty());
    QCOMPARE(f.router->currentLocation(), QStringLiteral("/vconnect/device-info"));
}

void TestDeviceInfoScreens::failingCheckShowsOnlyTheError()
{
    test::ScreensFixture f;
    QVERIFY(f.ready());
    // The service answers 500 on /serverChallenge, so the check fails before any download.
    f.service->faults().statusForEndpoint[QStringLiteral("/serverChallenge")] = 500;
    QVERIFY(f.open(QStringLiteral("Vantor Connect"), QStringLiteral("/vconnect/device-info")));
    QTRY_VERIFY(f.find(QStringLiteral("firmwareButton")));
    f.click(f.find(QStringLiteral("firmwareButton")));
    QTRY_COMPARE(f.dialogTitles(), QStringList{"Update Error"});
    QVERIFY(f.text(QStringLiteral("dialogMessage")).contains("(error code 2014): Missing server challenge data"));
    // The wait confirms no second dialog follows the error.
    QTest::qWait(100);
    QCOMPARE(f.dialogTitles(), QStringList{"Update Error"});
    QTRY_VERIFY(f.find(QStringLiteral("firmwareButton"))->isEnabled());
    f.click(f.dialogAction(QStringLiteral("OK")));
    QTRY_VERIFY(f.dialogTitles().isEmpty());
    QCOMPARE(f.router->currentLocation(), QStringLiteral("/vconnect/device-info"));
    // Dismissing the error clears the manager's pending alert.
    QVERIFY(!f.state->vconnectFirmwareUpdateManager()->alertPending());
}

void TestDeviceInfoScreens::cancelDuringStreaming()
{
    FirmwareUpdateTimings timings = test::fastFirmwareTimings();
    // A 60 ms pause between chunks keeps the transfer running long enough to cancel it mid-stream.
    timings.chunkPause = 60ms;
    test::ScreensFixture f(timings, {}, 40 * 1024);
    QVERIFY(f.ready());
    QVERIFY(f.open(QStringLiteral("Vantor Connect"), QStringLiteral("/vconnect/device-info")));
    QTRY_VERIFY(f.find(QStringLiteral("firmwareButton")));
    // A change waiting to be saved: the save bar hides while the update runs.
    auto *hub = f.find(QStringLiteral("vConnectDeviceInfoScreen"))->property("hub").value<HubSettingsForm *>();
    QVERIFY(hub);
    // An unsaved hub edit, so the test can see the save bar hide during the update and come back
    // after the cancel.
    hub->setValue(HubSettingsForm::volumeField, 3);
    QTRY_VERIFY(f.find(QStringLiteral("saveButton")));

    f.click(f.find(QStringLiteral("firmwareButton")));
    QTRY_COMPARE(f.dialogTitles(), QStringList{"Update Available"});
    // Side by side on the Connect (once the dialog's layout has settled: it
    // puts the actions below each other while their widths are not known yet).
    QTRY_COMPARE(f.dialogAction("Update")->mapToScene({0, 0}).y(), f.dialogAction("Cancel")->mapToScene({0, 0}).y());
    f.click(f.dialogAction(QStringLiteral("Update")));

    FirmwareUpdateManager *manager = f.state->vconnectFirmwareUpdateManager();
    // Up to 10 s for the transfer to pass 10 %.
    QTRY_VERIFY_WITH_TIMEOUT(manager->progress() > 0.1, 10000);
    QVERIFY(f.find(QStringLiteral("progressLayer")));
    QVERIFY(!f.find(QStringLiteral("saveButton")));
    QVERIFY(!f.find(QStringLiteral("firmwareButton"))->isEnabled());
    // Rate and time-left texts fill in once the transfer has measured some progress.
    QTRY_VERIFY(!f.text(QStringLiteral("transferRate")).isEmpty());
    QVERIFY(f.text(QStringLiteral("timeLeft")).endsWith(" left"));

    // Packets counted at the moment of cancel; afterwards at most two more windows' worth may
    // arrive.
    const int packetsAtCancel = int(f.central->device("Vantor Connect")->writtenPackets().size());
    f.click(f.find(QStringLiteral("progressCancel")));
    QTRY_COMPARE(f.dialogTitles(), QStringList{"Update Canceled"});
    QVERIFY(!f.find(QStringLiteral("progressLayer")));
    QCOMPARE(f.text(QStringLiteral("dialogMessage")), QStringLiteral("Download canceled"));
    // The transfer stops within a window.
    QTest::qWait(300);
    QVERIFY(f.central->device("Vantor Connect")->writtenPackets().size() <= packetsAtCancel + 2 * FirmwareUpdateManager::windowSize);
    f.click(f.dialogAction(QStringLiteral("OK")));
    QTRY_VERIFY(f.dialogTitles().isEmpty());
    // The wait confirms no further dialog appears after the cancel has been acknowledged.
    QTest::qWait(100);
    QVERIFY(f.dialogTitles().isEmpty());
    QCOMPARE(f.router->currentLocation(), QStringLiteral("/vconnect/device-info"));
    // The hub edit made before the update survives the cancel.
    QVERIFY(f.find(QStringLiteral("saveButton")));
}

void TestDeviceInfoScreens::batteryGuardsTheUpdate_data()
{
    QTest::addColumn<int>("battery");
    // 10 is below the 25 % named in the refusal message; -1 marks the unknown case.
    QTest::newRow("low: refused with the reason") << 10;
    QTest::newRow("unknown: confirmed by the user") << -1;
}

// The battery is read again when the user chooses Update: too low and the
// update is refused before anything is sent; unknown and the user decides.
void TestDeviceInfoScreens::batteryGuardsTheUpdate()
{
    QFETCH(int, battery);
    test::ScreensFixture f;
    QVERIFY(f.ready());
    sim::SimulatedDevice *device = f.central->device("Vantor One");
    // Unknown: never read since the connection (a failed refresh keeps the last reading).
    device->faults().failBatteryRead = battery < 0;
    QVERIFY(f.open(QStringLiteral("Vantor One"), QStringLiteral("/vone/device-info")));
    QTRY_VERIFY(f.find(QStringLiteral("firmwareButton")));
    f.click(f.find(QStringLiteral("firmwareButton")));
    QTRY_COMPARE(f.dialogTitles(), QStringList{"Update Available"});
    if (battery >= 0)
        device->setBatteryLevel(battery);
    const qsizetype packetsBefore = device->writtenPackets().size();
    f.click(f.dialogAction(QStringLiteral("Update")));

    if (battery >= 0) {
        QTRY_COMPARE(f.dialogTitles(), QStringList{"Update Error"});
        QCOMPARE(f.text(QStringLiteral("dialogMessage")),
                 QStringLiteral("Charge the device to at least 25 % before updating the firmware."));
        // No packet was written, and the version stays 1.4.2.
        QCOMPARE(device->writtenPackets().size(), packetsBefore);
        QCOMPARE(f.state->oneModel()->firmwareVersion(), std::optional<QString>(QStringLiteral("1.4.2")));
        return;
    }
    QTRY_COMPARE(f.dialogTitles(), QStringList{"Battery Level Unknown"});
    // Unknown battery asks first and sends nothing until the user confirms with a second Update.
    QCOMPARE(device->writtenPackets().size(), packetsBefore);
    f.click(f.dialogAction(QStringLiteral("Update")));
    QTRY_COMPARE_WITH_TIMEOUT(f.dialogTitles(), QStringList{"Update Complete"}, 20000);
    // The screen shows the version the device reports after the update.
    QTRY_COMPARE(f.state->oneModel()->firmwareVersion(), std::optional<QString>(QStringLiteral("1.5.0")));
}

void TestDeviceInfoScreens::hubSettingsSavedAndReset()
{
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.open(QStringLiteral("Vantor Connect"), QStringLiteral("/vconnect/device-info")));
    QTRY_VERIFY(f.find(QStringLiteral("volumeRow")));
    sim::SimulatedDevice *device = f.central->device("Vantor Connect");
    // Seeding the model sets the baseline the form compares against, so nothing is offered for
    // saving yet.
    f.state->connectModel()->setVolumeLevel(VolumeLevel::medium);
    f.state->connectModel()->setFeedbackLed(FeedbackLed::on);
    QVERIFY(!f.find(QStringLiteral("saveButton")));

    // Volume through its menu: High, then back to Medium undoes the change.
    f.click(f.find(QStringLiteral("volumeRow")));
    QTRY_VERIFY(f.find(QStringLiteral("volumeOption:High")));
    // Each menu option is 48 pixels tall.
    QCOMPARE(f.find(QStringLiteral("volumeOption:High"))->height(), 48.0);
    f.click(f.find(QStringLiteral("volumeOption:High")));
    QTRY_COMPARE(f.text(QStringLiteral("hv:H.VL")), QStringLiteral("High"));
    QTRY_VERIFY(f.find(QStringLiteral("saveButton")));
    f.click(f.find(QStringLiteral("volumeRow")));
    QTRY_VERIFY(f.find(QStringLiteral("volumeOption:Medium")));
    // Going back to Medium removes the save button: a value equal to the baseline counts as
    // unchanged.
    f.click(f.find(QStringLiteral("volumeOption:Medium")));
    QTRY_VERIFY(!f.find(QStringLiteral("saveButton")));

    // Low and indicators off, saved as one hub write.
    f.click(f.find(QStringLiteral("volumeRow")));
    QTRY_VERIFY(f.find(QStringLiteral("volumeOption:Low")));
    f.click(f.find(QStringLiteral("volumeOption:Low")));
    QTRY_VERIFY(!f.find(QStringLiteral("volumeOption:Low")));
    f.click(f.find(QStringLiteral("feedbackSwitch")));
    QTRY_VERIFY(f.find(QStringLiteral("saveButton")));
    // Two edits saved together must add exactly one hub write.
    const int writesBefore = int(hubWrites(device).size());
    f.click(f.find(QStringLiteral("saveButton")));
    QTRY_VERIFY(f.find(QStringLiteral("saveToast")));
    QCOMPARE(f.find(QStringLiteral("saveToast"))->property("message").toString(), QStringLiteral("Settings saved successfully"));
    QTRY_VERIFY(!f.find(QStringLiteral("saveButton")));
    QCOMPARE(hubWrites(device).size(), writesBefore + 1);
    // In these writes Low goes out as VL 1 and Medium as VL 2, indicators off as FL 0 and on as FL
    // 1.
    QCOMPARE(hubWrites(device).last().dump(), std::string(R"({"VL":1,"FL":0})"));
    QCOMPARE(f.state->connectModel()->volumeLevel(), std::optional<VolumeLevel>(VolumeLevel::low));

    // The full reset: confirmation side by side, then Medium and indicators on, nothing to save.
    f.click(f.find(QStringLiteral("resetButton")));
    QTRY_COMPARE(f.dialogTitles(), QStringList{"Confirm Reset"});
    f.click(f.dialogAction(QStringLiteral("Reset")));
    QTRY_COMPARE(f.text(QStringLiteral("hv:H.VL")), QStringLiteral("Medium"));
    // The button is disabled while the reset runs.
    QTRY_VERIFY(f.find(QStringLiteral("resetButton"))->isEnabled());
    QVERIFY(f.find(QStringLiteral("feedbackSwitch"))->property("checked").toBool());
    QVERIFY(!f.find(QStringLiteral("saveButton")));
    // The reset is itself a hub write, but leaves nothing to save in the form.
    QCOMPARE(hubWrites(device).last().dump(), std::string(R"({"VL":2,"FL":1})"));
}

void TestDeviceInfoScreens::failedHubSaveKeepsTheEdits()
{
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.open(QStringLiteral("Vantor Connect"), QStringLiteral("/vconnect/device-info")));
    QTRY_VERIFY(f.find(QStringLiteral("feedbackSwitch")));
    // The hub's indicator setting is never read back: the model knows only what it was given.
    const std::optional<FeedbackLed> ledBefore = f.state->connectModel()->feedbackLed();
    sim::SimSettingsFault rejected;
    // A default SimSettingsFault on the "H" group makes the hub refuse the write.
    sim::simulatedSettings(f.central->device("Vantor Connect"))->setFault("H", rejected);
    f.click(f.find(QStringLiteral("feedbackSwitch")));
    QTRY_VERIFY(f.find(QStringLiteral("saveButton")));

    f.click(f.find(QStringLiteral("saveButton")));
    QTRY_VERIFY(f.find(QStringLiteral("saveToast")));
    QCOMPARE(f.find(QStringLiteral("saveToast"))->property("message").toString(), QStringLiteral("Failed to save settings"));
    // The model is back at the device's value; the row stays highlighted and Save offered.
    QCOMPARE(f.state->connectModel()->feedbackLed(), ledBefore);
    // Save stays offered so the user can try again without redoing the edit.
    QTRY_VERIFY(f.find(QStringLiteral("saveButton")) && f.find(QStringLiteral("saveButton"))->isEnabled());
    QVERIFY(f.find(QStringLiteral("feedbackRow"))->property("changed").toBool());
    QVERIFY(!f.find(QStringLiteral("feedbackSwitch"))->property("checked").toBool());
}

// Indicators the hub never reported: neither on nor off on screen, and a
// save of the volume alone leaves them unwritten.
void TestDeviceInfoScreens::unknownIndicatorsAreShownSoAndNotWritten()
{
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.open(QStringLiteral("Vantor Connect"), QStringLiteral("/vconnect/device-info")));
    QTRY_VERIFY(f.find(QStringLiteral("feedbackSwitch")));
    sim::SimulatedDevice *device = f.central->device("Vantor Connect");
    // As a hub whose reply left the indicators out, read when the screen opens.
    f.state->connectModel()->setFeedbackLed(std::nullopt);
    auto *hub = f.find(QStringLiteral("vConnectDeviceInfoScreen"))->property("hub").value<HubSettingsForm *>();
    QVERIFY(hub);
    // reload() reseeds the form from the model, which now has no indicator value.
    hub->reload();
    QTRY_VERIFY(f.find(QStringLiteral("feedbackUnknown")));
    QVERIFY(!f.find(QStringLiteral("feedbackSwitch"))->property("checked").toBool());
    // An unknown value is neither on nor off and not marked changed.
    QVERIFY(!f.find(QStringLiteral("feedbackRow"))->property("changed").toBool());
    QVERIFY(!f.find(QStringLiteral("saveButton")));

    f.click(f.find(QStringLiteral("volumeRow")));
    QTRY_VERIFY(f.find(QStringLiteral("volumeOption:Low")));
    f.click(f.find(QStringLiteral("volumeOption:Low")));
    QTRY_VERIFY(f.find(QStringLiteral("saveButton")));
    f.click(f.find(QStringLiteral("saveButton")));
    QTRY_VERIFY(!f.find(QStringLiteral("saveButton")));
    // Only the volume is written; the indicators stay unknown in the model and on screen.
    QCOMPARE(hubWrites(device).last().dump(), std::string(R"({"VL":1})"));
    QVERIFY(!f.state->connectModel()->feedbackLed());
    QVERIFY(f.find(QStringLiteral("feedbackUnknown")));
}

// A reset on a slow link: its button is greyed with a spinner until the
// device answered, and a second press starts nothing.
void TestDeviceInfoScreens::oneResetIsBusyUntilTheDeviceAnswered()
{
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.open(QStringLiteral("Vantor One"), QStringLiteral("/vone/device-info")));
    QTRY_VERIFY(f.find(QStringLiteral("resetButton")));
    QTemporaryDir folder;
    // A writable temporary folder lets the reset save its backup, so only the latency affects this
    // test.
    f.state->setBackupStore(BackupStore(folder.path()));
    sim::SimulatedDevice *device = f.central->device("Vantor One");
    device->faults().replyLatency = std::chrono::milliseconds(40);
    // Clearing the log leaves only this test's requests to count below.
    device->clearLog();

    f.click(f.find(QStringLiteral("resetButton")));
    QTRY_COMPARE(f.dialogTitles(), QStringList{"Confirm Reset"});
    f.click(f.dialogAction(QStringLiteral("Reset")));
    QTRY_VERIFY(f.find(QStringLiteral("resetButton"))->property("busy").toBool());
    QVERIFY(f.find(QStringLiteral("resetButton"))->property("showSpinner").toBool());
    QTRY_VERIFY(f.dialogTitles().isEmpty());
    // A press while the reset is busy must not open a second confirmation.
    f.click(f.find(QStringLiteral("resetButton")));
    QTest::qWait(50);
    QVERIFY(!f.dialogTitles().contains(QStringLiteral("Confirm Reset")));
    // Up to 10 s for the slow reset to finish.
    QTRY_VERIFY_WITH_TIMEOUT(!f.find(QStringLiteral("resetButton"))->property("busy").toBool(), 10000);
    int gestureWrites = 0;
    for (const Json &request : device->receivedRequests()) {
        // Counts DC requests whose TM is a value rather than the "?" query, so only writes are
        // counted; exactly one means the second press started nothing.
        if (request.contains("DC") && request["DC"].is_object() && request["DC"].contains("TM") && request["DC"]["TM"] != "?")
            ++gestureWrites;
    }
    QCOMPARE(gestureWrites, 1);
}

void TestDeviceInfoScreens::failedOneResetGivesOneMessage_data()
{
    QTest::addColumn<bool>("backupFails");
    QTest::newRow("backup not saved: only the dialog") << true;
    QTest::newRow("write refused: only the toast") << false;
}

void TestDeviceInfoScreens::failedOneResetGivesOneMessage()
{
    QFETCH(bool, backupFails);
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.open(QStringLiteral("Vantor One"), QStringLiteral("/vone/device-info")));
    QTRY_VERIFY(f.find(QStringLiteral("resetButton")));
    // A file where the backup folder should be: no backup can be saved.
    QTemporaryFile blocker;
    // Opening creates the file, so its path names a file rather than a folder and the backup
    // cannot be saved there.
    QVERIFY(blocker.open());
    QTemporaryDir folder;
    f.state->setBackupStore(BackupStore(backupFails ? blocker.fileName() : folder.path()));
    // The device answers DC requests with result 8, which the screen treats as a refused write
    // (the toast below).
    f.central->device("Vantor One")->faults().resultForKey["DC"] = 8;

    f.click(f.find(QStringLiteral("resetButton")));
    QTRY_COMPARE(f.dialogTitles(), QStringList{"Confirm Reset"});
    f.click(f.dialogAction(QStringLiteral("Reset")));
    // Each branch expects exactly one message: the backup dialog without the toast, or the toast
    // without any dialog.
    if (backupFails) {
        QTRY_COMPARE(f.dialogTitles(), QStringList{"Settings Not Backed Up"});
        QTest::qWait(200); // the reset's answer reaches the screen
        QVERIFY(!f.find(QStringLiteral("saveToast")));
    } else {
        QTRY_VERIFY(f.find(QStringLiteral("saveToast")));
        QCOMPARE(f.find(QStringLiteral("saveToast"))->property("message").toString(), QStringLiteral("Failed to save settings"));
        QVERIFY(f.dialogTitles().isEmpty());
    }
}

void TestDeviceInfoScreens::leavingWithUnsavedHubChangesGoesThroughTheGuard()
{
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.open(QStringLiteral("Vantor Connect"), QStringLiteral("/vconnect/device-info")));
    QTRY_VERIFY(f.find(QStringLiteral("feedbackSwitch")));
    sim::SimulatedDevice *device = f.central->device("Vantor Connect");
    f.click(f.find(QStringLiteral("feedbackSwitch")));
    QTRY_VERIFY(f.find(QStringLiteral("saveButton")));

    // Keep Editing stays; Save and Continue writes and leaves.
    f.router->maybePop();
    QTRY_COMPARE(f.dialogTitles(), QStringList{"Unsaved Changes"});
    f.click(f.dialogAction(QStringLiteral("Keep Editing")));
    QTRY_VERIFY(f.dialogTitles().isEmpty());
    // Keep Editing closes the dialog and stays on the screen.
    QCOMPARE(f.router->currentLocation(), QStringLiteral("/vconnect/device-info"));

    const int writesBefore = int(hubWrites(device).size());
    f.router->maybePop();
    QTRY_COMPARE(f.dialogTitles(), QStringList{"Unsaved Changes"});
    f.click(f.dialogAction(QStringLiteral("Save and Continue")));
    QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vconnect/home"));
    QCOMPARE(hubWrites(device).size(), writesBefore + 1);
    // Save and Continue writes once and then leaves to the Connect's home screen.
    QCOMPARE(hubWrites(device).last().dump(), std::string(R"({"VL":2,"FL":0})"));

    // Seeded again on the next visit: nothing to save.
    f.router->push(QStringLiteral("/vconnect/device-info"));
    QTRY_VERIFY(f.find(QStringLiteral("feedbackSwitch")));
    // The next visit reseeds from the model, so the saved value shows with nothing left to save.
    QVERIFY(!f.find(QStringLiteral("feedbackSwitch"))->property("checked").toBool());
    QVERIFY(!f.find(QStringLiteral("saveButton")));
}

// The suite's own main macro runs this class; the .moc include below supplies the Q_OBJECT code
// for a class defined in a .cpp file.
VANTOR_TEST_MAIN(TestDeviceInfoScreens)
#include "tst_device_info_screens.moc"
