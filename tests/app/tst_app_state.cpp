/*
 * Tests the application state over a simulated central holding the demo devices. The cases cover
 * the home list's grouping and order, connecting by name, a disconnect alert raised once per lost
 * link, firmware alerts cleared when the link drops, and which per-area change signals fire. Most
 * cases build an AppStateFixture, make sure the device list has been filled by a periodic or
 * explicit refresh, and then connect by name.
 */
#include <QSignalSpy>
#include <QTest>

#include "app_state_fixture.h"
#include "async_test.h"
#include "errors.h"
#include "home_devices.h"
#include "test_suite.h"

using namespace vantor;
using namespace std::chrono_literals;

class TestAppState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void homeOrder_data();
    void homeOrder();
    void connectToUnknownNameFailsWithoutTouchingTheLink();
    void connectLinksTheNamedDevice();
    void disconnectAlertIsRaisedOncePerLoss();
    void lostLinkDismissesFirmwareAlerts();
    void notificationsFollowTheAreaThatChanged();
    void refreshWithoutChangeNotifiesNothing();
};

// Each row gives the listed names, the expected titles in home order, and the expected Connect
// flag for each title. Names containing "connect" in any letter case go after the others, and a
// device with an empty name gets the title "Unknown Device".
void TestAppState::homeOrder_data()
{
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QList<bool>>("connect");

    // The Connect device is listed first, yet its title comes last.
    QTest::newRow("connect listed first") << QStringList{"Vantor Connect", "Vantor One"}
                                          << QStringList{"Vantor One", "Vantor Connect"} << QList<bool>{false, true};
    // Grouping is stable: "B connect" stays ahead of "a CONNECT" in the order they were listed,
    // not sorted alphabetically, and "Zed" stays after the other plain name.
    QTest::newRow("order kept within groups")
        << QStringList{"B connect", "Vantor One", "a CONNECT", "Zed"}
        << QStringList{"Vantor One", "Zed", "B connect", "a CONNECT"} << QList<bool>{false, false, true, true};
    // The nameless device is not a Connect device, so its fallback title goes first.
    QTest::newRow("no name") << QStringList{"Vantor Connect", ""} << QStringList{"Unknown Device", "Vantor Connect"}
                             << QList<bool>{false, true};
    QTest::newRow("empty") << QStringList{} << QStringList{} << QList<bool>{};
}

// Each id is built from its name, so every listed device is distinct. Only the titles and the
// Connect flags are compared.
void TestAppState::homeOrder()
{
    QFETCH(QStringList, listed);
    QFETCH(QStringList, titles);
    QFETCH(QList<bool>, connect);
    QList<BleDevice> devices;
    for (const QString &name : listed)
        devices.append(BleDevice{QStringLiteral("id-") + name, name});
    const QList<HomeDevice> ordered = homeDeviceOrder(devices);
    QStringList gotTitles;
    QList<bool> gotConnect;
    for (const HomeDevice &d : ordered) {
        gotTitles.append(d.title);
        gotConnect.append(d.isConnect);
    }
    QCOMPARE(gotTitles, titles);
    QCOMPARE(gotConnect, connect);
}

void TestAppState::connectToUnknownNameFailsWithoutTouchingTheLink()
{
    test::AppStateFixture f;
    // Waiting for the list to fill first means the failure can only come from the name, not from
    // an empty list.
    QTRY_VERIFY(f.state->hasConnectedDevices());
    try {
        test::runAsync(f.state->connectToDevice(QStringLiteral("Vantor Two")));
        QFAIL("connected");
    } catch (const StateError &e) {
        QCOMPARE(e.message(), QStringLiteral("Device \"Vantor Two\" not found"));
    }
    // The name lookup has to fail before the central is asked to connect, so the link is never
    // touched.
    QVERIFY(!f.central->calls().contains(QStringLiteral("connectDevice")));
    QVERIFY(!f.state->isConnected());
}

void TestAppState::connectLinksTheNamedDevice()
{
    test::AppStateFixture f;
    QTRY_VERIFY(f.state->hasConnectedDevices());
    // Connecting by name has to link the central to that simulated device's own id, and no
    // disconnect alert may be left raised.
    test::runAsync(f.state->connectToDevice(QStringLiteral("Vantor Connect")));
    QVERIFY(f.state->isConnected());
    QCOMPARE(f.state->connectedDeviceName(), QStringLiteral("Vantor Connect"));
    QVERIFY(f.central->isConnected(f.device("Vantor Connect")->deviceId()));
    QVERIFY(!f.state->showDisconnectAlert());
}

void TestAppState::disconnectAlertIsRaisedOncePerLoss()
{
    test::AppStateFixture f;
    QTRY_VERIFY(f.state->hasConnectedDevices());
    test::runAsync(f.state->connectToDevice(QStringLiteral("Vantor One")));
    QVERIFY(f.state->isConnected());

    // Dropping the link from the device side has to raise the alert and record that device's name.
    f.device("Vantor One")->loseLink();
    QTRY_VERIFY(f.state->showDisconnectAlert());
    QCOMPARE(f.state->disconnectedDeviceName(), std::optional<QString>(QStringLiteral("Vantor One")));

    f.state->clearDisconnectAlert();
    QVERIFY(!f.state->showDisconnectAlert());
    QVERIFY(!f.state->disconnectedDeviceName());
    // Further notifications without a link in between raise nothing.
    test::runAsync(f.state->refreshDevices());
    // Emitting the manager's changed signal by hand acts as one more transport notification while
    // the link is still down.
    Q_EMIT f.state->bluetoothManager().changed();
    QVERIFY(!f.state->showDisconnectAlert());

    // A new link and a new loss raise it again.
    QTRY_VERIFY(f.state->hasConnectedDevices());
    test::runAsync(f.state->connectToDevice(QStringLiteral("Vantor Connect")));
    QVERIFY(f.state->isConnected());
    f.device("Vantor Connect")->loseLink();
    QTRY_VERIFY(f.state->showDisconnectAlert());
    // The second loss reports the second device's name.
    QCOMPARE(f.state->disconnectedDeviceNameText(), QStringLiteral("Vantor Connect"));
}

void TestAppState::lostLinkDismissesFirmwareAlerts()
{
    // A service nobody listens on: the check fails and raises the error alert.
    FirmwareServiceSettings unreachable;
    unreachable.baseUrl = QStringLiteral("https://127.0.0.1:9/production");
    auto *central = sim::createDemoCentral();
    // The fixture takes ownership of this central, and of a state built with the unreachable
    // firmware settings.
    test::AppStateFixture f(central, std::make_unique<AppState>(central, test::fastTransportConfig(), unreachable));
    test::runAsync(f.state->refreshDevices());
    test::runAsync(f.state->connectToDevice(QStringLiteral("Vantor Connect")));
    // Both firmware managers get a failed check, so each holds a pending alert before the link
    // drops.
    for (FirmwareUpdateManager *manager :
         std::initializer_list<FirmwareUpdateManager *>{f.state->firmwareUpdateManager(), f.state->vconnectFirmwareUpdateManager()}) {
        manager->updateDeviceInfo(QStringLiteral("2.1.0"), 200300456);
        bool failed = false;
        try {
            test::runAsync(manager->checkForFirmwareUpdate());
        } catch (const std::exception &) {
            failed = true;
        }
        QVERIFY(failed);
        QVERIFY(manager->alertPending());
    }
    // Losing the link has to raise the disconnect alert and also clear both pending firmware
    // alerts.
    f.device("Vantor Connect")->loseLink();
    QTRY_VERIFY(f.state->showDisconnectAlert());
    QVERIFY(!f.state->firmwareUpdateManager()->alertPending());
    QVERIFY(!f.state->vconnectFirmwareUpdateManager()->alertPending());
}

// Each area has its own signal, so a screen re-reads only what it shows.
void TestAppState::notificationsFollowTheAreaThatChanged()
{
    // Refreshes come from the test only.
    BleTransportConfig config = test::fastTransportConfig();
    config.refreshInterval = std::chrono::minutes(1);
    auto *central = sim::createDemoCentral();
    test::AppStateFixture f(central, std::make_unique<AppState>(central, config));
    QSignalSpy link(f.state.get(), &AppState::linkChanged);
    QSignalSpy info(f.state.get(), &AppState::deviceInfoChanged);
    QSignalSpy one(f.state.get(), &AppState::oneSettingsChanged);
    QSignalSpy hub(f.state.get(), &AppState::connectSettingsChanged);
    QSignalSpy firmware(f.state.get(), &AppState::firmwareChanged);
    // Information, One settings, Connect settings, firmware.
    const auto counts = [&] { return QList<int>{int(info.count()), int(one.count()), int(hub.count()), int(firmware.count())}; };

    // Changing this setting may only touch the oneSettingsChanged count; each step below adds to
    // the totals of the step before it.
    f.state->oneModel()->setGestureSpeed(300);
    QCOMPARE(counts(), (QList<int>{0, 1, 0, 0}));
    f.state->connectModel()->setMouseSensitivity(5);
    QCOMPARE(counts(), (QList<int>{0, 1, 1, 0}));
    // Loading the information may only add to the deviceInfoChanged count.
    test::runAsync(f.state->loadVantorOneInfo());
    QCOMPARE(counts(), (QList<int>{1, 1, 1, 0}));
    // Each manager's changed signal is relayed, so two emissions give a firmware count of 2.
    Q_EMIT f.state->firmwareUpdateManager()->changed();
    Q_EMIT f.state->vconnectFirmwareUpdateManager()->changed();
    QCOMPARE(counts(), (QList<int>{1, 1, 1, 2}));

    // The list appears: only the link area notifies.
    test::runAsync(f.state->refreshDevices());
    QVERIFY(f.state->hasConnectedDevices());
    // The first list arrives with exactly one link notification.
    QCOMPARE(link.count(), 1);
    QCOMPARE(counts(), (QList<int>{1, 1, 1, 2}));
    // A whole connection notifies each area it touched (the link; the One's
    // information and settings), and nothing of the Connect or the firmware.
    link.clear();
    info.clear();
    one.clear();
    test::runAsync(f.state->connectToDevice(QStringLiteral("Vantor One")));
    // These counts are checked as at least one, because a single connection may update each of
    // these areas more than once.
    QVERIFY(link.count() >= 1);
    QVERIFY(info.count() >= 1);
    QVERIFY(one.count() >= 1);
    // The hub spy is not cleared, so its 1 is still the count left from setMouseSensitivity;
    // equality shows the connection added nothing.
    QCOMPARE(hub.count(), 1);
}

// The transport refreshes the list every second: a refresh that finds what
// the last one found re-evaluates nothing.
void TestAppState::refreshWithoutChangeNotifiesNothing()
{
    test::AppStateFixture f;
    // Refreshing explicitly fills the list before connecting, without waiting for the periodic
    // refresh.
    test::runAsync(f.state->refreshDevices());
    test::runAsync(f.state->connectToDevice(QStringLiteral("Vantor Connect")));
    // The spies start after the connection, so only what happens from here on is counted.
    QSignalSpy link(f.state.get(), &AppState::linkChanged);
    QSignalSpy info(f.state.get(), &AppState::deviceInfoChanged);
    QSignalSpy hub(f.state.get(), &AppState::connectSettingsChanged);
    // A refresh that finds the same devices and link, plus a repeated changed signal, must emit
    // none of the three signals.
    test::runAsync(f.state->refreshDevices());
    Q_EMIT f.state->bluetoothManager().changed();
    QCOMPARE(link.count(), 0);
    QCOMPARE(info.count(), 0);
    QCOMPARE(hub.count(), 0);

    // The loss then notifies the link exactly once, and the alert marks the lost device as the
    // Connect device.
    f.device("Vantor Connect")->loseLink();
    QTRY_COMPARE(link.count(), 1);
    QVERIFY(f.state->showDisconnectAlert());
    QVERIFY(f.state->disconnectedDeviceIsConnect());
}

VANTOR_TEST_GUILESS_MAIN(TestAppState)
#include "tst_app_state.moc"
