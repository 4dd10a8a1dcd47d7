#include <QSignalSpy>
#include <QTest>

#include "app_state_fixture.h"
#include "async_test.h"
#include "errors.h"
#include "home_devices.h"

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
    void unknownOperationFailsClearly();
    void lostLinkDismissesFirmwareAlerts();
    void firmwareManagersNotifyThroughAppState();
};

void TestAppState::homeOrder_data()
{
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QList<bool>>("connect");

    QTest::newRow("connect listed first") << QStringList{"Vantor Connect", "Vantor One"}
                                          << QStringList{"Vantor One", "Vantor Connect"} << QList<bool>{false, true};
    QTest::newRow("order kept within groups")
        << QStringList{"B connect", "Vantor One", "a CONNECT", "Zed"}
        << QStringList{"Vantor One", "Zed", "B connect", "a CONNECT"} << QList<bool>{false, false, true, true};
    QTest::newRow("no name") << QStringList{"Vantor Connect", ""} << QStringList{"Unknown Device", "Vantor Connect"}
                             << QList<bool>{false, true};
    QTest::newRow("empty") << QStringList{} << QStringList{} << QList<bool>{};
}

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
    QTRY_VERIFY(f.state->hasConnectedDevices());
    try {
        test::runAsync(f.state->connectToDevice(QStringLiteral("Vantor Two")));
        QFAIL("connected");
    } catch (const StateError &e) {
        QCOMPARE(e.message(), QStringLiteral("Device \"Vantor Two\" not found"));
    }
    QVERIFY(!f.central->calls().contains(QStringLiteral("connectDevice")));
    QVERIFY(!f.state->isConnected());
}

void TestAppState::connectLinksTheNamedDevice()
{
    test::AppStateFixture f;
    QTRY_VERIFY(f.state->hasConnectedDevices());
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

    f.device("Vantor One")->loseLink();
    QTRY_VERIFY(f.state->showDisconnectAlert());
    QCOMPARE(f.state->disconnectedDeviceName(), std::optional<QString>(QStringLiteral("Vantor One")));

    f.state->clearDisconnectAlert();
    QVERIFY(!f.state->showDisconnectAlert());
    QVERIFY(!f.state->disconnectedDeviceName());
    // Further notifications without a link in between raise nothing.
    QSignalSpy changed(f.state.get(), &AppState::changed);
    test::runAsync(f.state->refreshDevices());
    Q_EMIT f.state->bluetoothManager().changed();
    QVERIFY(changed.count() >= 1);
    QVERIFY(!f.state->showDisconnectAlert());

    // A new link and a new loss raise it again.
    QTRY_VERIFY(f.state->hasConnectedDevices());
    test::runAsync(f.state->connectToDevice(QStringLiteral("Vantor Connect")));
    QVERIFY(f.state->isConnected());
    f.device("Vantor Connect")->loseLink();
    QTRY_VERIFY(f.state->showDisconnectAlert());
    QCOMPARE(f.state->disconnectedDeviceNameText(), QStringLiteral("Vantor Connect"));
}

void TestAppState::unknownOperationFailsClearly()
{
    test::AppStateFixture f;
    PendingCall *call = f.state->start(QStringLiteral("saveEverything"));
    QVERIFY(call->isFinished());
    QCOMPARE(call->error(), QStringLiteral("Unknown operation \"saveEverything\""));
}

void TestAppState::lostLinkDismissesFirmwareAlerts()
{
    // A service nobody listens on: the check fails and raises the error alert.
    FirmwareServiceSettings unreachable;
    unreachable.baseUrl = QStringLiteral("https://127.0.0.1:9/production");
    auto *central = sim::createDemoCentral();
    test::AppStateFixture f(central, std::make_unique<AppState>(central, test::fastTransportConfig(), unreachable));
    test::runAsync(f.state->refreshDevices());
    test::runAsync(f.state->connectToDevice(QStringLiteral("Vantor Connect")));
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
    f.device("Vantor Connect")->loseLink();
    QTRY_VERIFY(f.state->showDisconnectAlert());
    QVERIFY(!f.state->firmwareUpdateManager()->alertPending());
    QVERIFY(!f.state->vconnectFirmwareUpdateManager()->alertPending());
}

void TestAppState::firmwareManagersNotifyThroughAppState()
{
    test::AppStateFixture f;
    QSignalSpy changed(f.state.get(), &AppState::changed);
    Q_EMIT f.state->vconnectFirmwareUpdateManager()->changed();
    Q_EMIT f.state->firmwareUpdateManager()->changed();
    Q_EMIT f.state->oneModel()->changed();
    QCOMPARE(changed.count(), 3);
}

QTEST_GUILESS_MAIN(TestAppState)
#include "tst_app_state.moc"
