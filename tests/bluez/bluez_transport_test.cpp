// The transport, the Bluetooth manager and the repository over BlueZ: frames
// go BluezCentral -> D-Bus -> fake BlueZ -> simulated device and back.

#include <QSignalSpy>
#include <QTest>

#include "async_test.h"
#include "ble_vantor_repository.h"
#include "bluetooth_constants.h"
#include "bluetooth_manager.h"
#include "bluez_central.h"
#include "errors.h"
#include "fake_bluez_environment.h"
#include "test_suite.h"

using namespace vantor;
using namespace vantor::test;
using namespace std::chrono_literals;

// Registers VantorDeviceType as a metatype so that QTest can carry it in the data rows of
// connectAndDiscovery and QFETCH can read it back.
Q_DECLARE_METATYPE(vantor::VantorDeviceType)

namespace {

using Kind = sim::SimulatedDevice::Kind;
using P = BleCharacteristicProperty;

// The app's configuration on shorter clocks; refreshes run only when a test asks.
BleTransportConfig shortConfig()
{
    // The config starts from the app's own settings, so only the timings differ. The one-hour
    // refreshInterval keeps the periodic timer from firing during a test, so each refresh comes
    // from an explicit runAsync(refreshDevices()). The 300ms responseTimeout and 200ms
    // livenessReadTimeout bound how long the link-loss and liveness tests wait.
    BleTransportConfig config = vantorTransportConfig();
    config.responseTimeout = 300ms;
    config.interPartDelay = 5ms;
    config.refreshInterval = 1h;
    config.livenessReadTimeout = 200ms;
    config.writeWithoutResponseDelay = 1ms;
    config.burstInterWriteDelay = 1ms;
    return config;
}

// Names are collected in list order, so comparing against a QStringList checks the order of the
// bonded devices as well as their names.
QStringList namesOf(const QList<BleDevice> &devices)
{
    QStringList names;
    for (const BleDevice &device : devices)
        names << device.name;
    return names;
}

} // namespace

// Each test drives the real BluezCentral, BluetoothManager and BleVantorRepository against the
// fake BlueZ served by m_env. Fresh objects are built in init and torn down in cleanup, so no
// connection state carries over from one test to the next.
class BluezTransportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once for the whole suite. If the fake bus environment cannot start, the suite fails
    // with the environment's own error text.
    void initTestCase() { QVERIFY2(m_env.start(), qPrintable(m_env.errorString())); }

    // The fake is reset to a present, powered adapter with no devices and an empty call log, so
    // callCount in each test counts only that test's calls. The simulated devices are created but
    // not yet registered with the fake, so each test adds the ones it needs.
    void init()
    {
        bluez()->removeAllDevices();
        bluez()->setAdapterPresent(true);
        bluez()->setAdapterPowered(true);
        bluez()->clearCalls();
        m_one = new sim::SimulatedDevice(Kind::One, QStringLiteral("Vantor One"), QStringLiteral("F1:21:00:00:00:01"), this);
        m_connect = new sim::SimulatedDevice(Kind::Connect, QStringLiteral("Vantor Connect"),
                                             QStringLiteral("F1:22:00:00:00:02"), this);
        // connectTimeLimit bounds how long BluezCentral waits on a connection. It is kept short
        // here so that a Connect that never succeeds cannot stall a test.
        BluezCentral::Options options;
        options.connectTimeLimit = 1s;
        m_central = new BluezCentral(options, this);
        m_manager = new BluetoothManager(m_central, shortConfig(), this);
        m_repository = std::make_unique<BleVantorRepository>(m_manager);
    }

    // The repository is released first because it was built on the manager, and the manager goes
    // before the central it was given. The Disconnect count is checked only after both are
    // deleted, so that shutting them down is covered by the check too.
    void cleanup()
    {
        m_repository.reset();
        delete m_manager;
        delete m_central;
        // The device is the user's keyboard and mouse: nothing may ever drop its link.
        QCOMPARE(bluez()->callCount(QStringLiteral("Disconnect")), 0);
        // Devices are taken out of the fake before the simulated devices are deleted, because
        // FakeBluez keeps raw pointers to them and is connected to their signals.
        bluez()->removeAllDevices();
        delete m_one;
        delete m_connect;
    }

    // Each way BlueZ can refuse the app is named, and the user's Refresh
    // tries again once it is mended.
    void bluetoothProblemsAndTheUsersRetry_data()
    {
        // Each row pairs a fault key, which breakIt interprets, with the BluetoothProblem value
        // the transport is expected to report for that fault.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("problem");
        QTest::newRow("access denied") << "deny" << int(BluetoothProblem::accessDenied);
        QTest::newRow("no Bluetooth service") << "stopped" << int(BluetoothProblem::serviceUnavailable);
        QTest::newRow("no adapter") << "no adapter" << int(BluetoothProblem::noAdapter);
        QTest::newRow("adapter off") << "off" << int(BluetoothProblem::poweredOff);
    }

    void bluetoothProblemsAndTheUsersRetry()
    {
        QFETCH(QString, fault);
        QFETCH(int, problem);
        bluez()->addDevice(m_one);
        // breakIt(true) applies the fault and breakIt(false) mends it. Removing the adapter also
        // drops its devices, so mending the "no adapter" case must add m_one again, or the retry
        // would find nothing to list.
        const auto breakIt = [&](bool broken) {
            if (fault == QLatin1String("deny"))
                bluez()->setAccessDenied(broken);
            else if (fault == QLatin1String("stopped"))
                QVERIFY(bluez()->setRunning(!broken));
            else if (fault == QLatin1String("no adapter") && broken)
                bluez()->setAdapterPresent(false); // its devices go with it
            else if (fault == QLatin1String("no adapter")) {
                bluez()->setAdapterPresent(true);
                bluez()->addDevice(m_one);
            }
            else
                bluez()->setAdapterPowered(!broken);
        };
        BleTransportManager &transport = m_manager->transport();
        // The fault is present only for the first refresh and is mended straight after it. The
        // checks that follow therefore show that the problem stays recorded after the cause is
        // gone, until the user retries.
        breakIt(true);
        runAsync(m_manager->refreshDevices());
        breakIt(false);
        QCOMPARE(int(transport.bluetoothProblem()), problem);
        QVERIFY(transport.refreshStopped());
        QVERIFY(m_manager->bondedVantorDevices().isEmpty());

        // The periodic refresh stays stopped; the user's retry works again.
        runAsync(m_manager->refreshDevices());
        // A plain refresh after mending leaves the refresh stopped. Only resumeRefresh clears the
        // problem, restarts the timer and lists the device again.
        QVERIFY(transport.refreshStopped());
        runAsync(transport.resumeRefresh());
        QCOMPARE(transport.bluetoothProblem(), BluetoothProblem::none);
        QVERIFY(!transport.refreshStopped());
        QVERIFY(transport.isRefreshTimerActive());
        QCOMPARE(namesOf(m_manager->bondedVantorDevices()), QStringList{QStringLiteral("Vantor One")});
    }

    void listing_data()
    {
        QTest::addColumn<bool>("advertised");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("by service") << true << QStringList{QStringLiteral("Vantor One")};
        QTest::newRow("by name when none shows the service")
                << false << QStringList{QStringLiteral("Vantor One"), QStringLiteral("Vantor Spare")};
    }

    void listing()
    {
        QFETCH(bool, advertised);
        QFETCH(QStringList, names);
        // The extra devices are parented to m_one, so they are deleted along with it in cleanup.
        // "Vantor Away" is added without a system link.
        auto *spare = new sim::SimulatedDevice(Kind::One, QStringLiteral("Vantor Spare"), QStringLiteral("F1:21:00:00:00:09"), m_one);
        auto *keyboard = new sim::SimulatedDevice(Kind::One, QStringLiteral("Keyboard"), QStringLiteral("AA:00:00:00:00:04"), m_one);
        auto *away = new sim::SimulatedDevice(Kind::One, QStringLiteral("Vantor Away"), QStringLiteral("F1:21:00:00:00:03"), m_one);
        // With advertised true, m_one is the only device showing the frame service UUID, so only
        // it is expected. When none shows the service, both Vantor-named devices are expected.
        // "Keyboard" and the unconnected "Vantor Away" are excluded from both rows.
        m_one->gatt().advertisesFrameService = advertised;
        spare->gatt().advertisesFrameService = false;
        keyboard->gatt().advertisesFrameService = false;
        bluez()->addDevice(m_one);
        bluez()->addDevice(spare);
        bluez()->addDevice(keyboard);
        bluez()->addDevice(away, false);

        runAsync(m_manager->refreshDevices());
        QVERIFY(!m_manager->transport().refreshStopped());
        QCOMPARE(namesOf(m_manager->bondedVantorDevices()), names);
    }

    void refreshStopsWhenBluetoothIsOff()
    {
        bluez()->addDevice(m_one);
        runAsync(m_manager->refreshDevices());
        QCOMPARE(m_manager->bondedVantorDevices().size(), 1);
        // After power-off, the refresh stops, but the device found by the earlier refresh is
        // expected to stay listed rather than be cleared.
        bluez()->setAdapterPowered(false);
        runAsync(m_manager->refreshDevices());
        QVERIFY(m_manager->transport().refreshStopped());
        QCOMPARE(m_manager->bondedVantorDevices().size(), 1);
    }

    void connectAndDiscovery_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("systemConnected");
        QTest::addColumn<bool>("pnpFails");
        QTest::addColumn<VantorDeviceType>("type");
        QTest::addColumn<int>("connectCalls");
        // connectCalls is 0 when the system already holds the link and 1 when the app has to call
        // Connect itself. An unreadable PnP ID still gives a connection, but with the type
        // unknown.
        QTest::newRow("One") << int(Kind::One) << true << false << VantorDeviceType::vantorOne << 0;
        QTest::newRow("Connect") << int(Kind::Connect) << true << false << VantorDeviceType::vantorConnect << 0;
        QTest::newRow("not yet connected") << int(Kind::One) << false << false << VantorDeviceType::vantorOne << 1;
        QTest::newRow("PnP ID unreadable") << int(Kind::Connect) << true << true << VantorDeviceType::unknown << 0;
    }

    void connectAndDiscovery()
    {
        QFETCH(int, kind);
        QFETCH(bool, systemConnected);
        QFETCH(bool, pnpFails);
        QFETCH(VantorDeviceType, type);
        QFETCH(int, connectCalls);
        sim::SimulatedDevice *device = Kind(kind) == Kind::One ? m_one : m_connect;
        device->faults().failPnpRead = pnpFails;
        bluez()->addDevice(device, systemConnected);

        runAsync(m_manager->connectToDevice(BleDevice{device->deviceId(), device->name()}));
        const BleTransportManager &transport = m_manager->transport();
        QVERIFY(m_manager->isConnected());
        QCOMPARE(m_manager->deviceType(), type);
        // The expected 247 comes from the MTU property that the fake exports on each
        // characteristic. The next test drops that property and expects 244 instead.
        QCOMPARE(m_manager->mtu(), 247);
        QCOMPARE(transport.writeCharacteristicUuid(), std::optional(device->gatt().writeCharacteristicUuid));
        QCOMPARE(transport.readCharacteristicUuid(), std::optional(device->gatt().notifyCharacteristicUuid));
        // With the simulated device's default write properties, the transport is expected to
        // choose write requests rather than write-without-response.
        QVERIFY(!transport.writeWithoutResponse());
        QVERIFY(bluez()->isNotifying(device));
        QCOMPARE(bluez()->callCount(QStringLiteral("Connect")), connectCalls);
    }

    void missingMtuFallsBackToTheDefault()
    {
        FakeBluezFaults faults;
        faults.omitMtu = true;
        bluez()->addDevice(m_one, true, faults);
        runAsync(m_manager->connectToDevice(BleDevice{m_one->deviceId(), m_one->name()}));
        QVERIFY(m_manager->isConnected());
        // With no MTU property on any characteristic, the manager is expected to report 244.
        QCOMPARE(m_manager->mtu(), 244);
    }

    void refusedConnectLeavesNoLink()
    {
        // refuseConnect makes the fake answer Connect with an error once the connect latency has
        // passed. A single Connect call is expected, with no retry, and no connected device
        // afterwards.
        m_one->faults().refuseConnect = true;
        bluez()->addDevice(m_one, false);
        runAsync(m_manager->connectToDevice(BleDevice{m_one->deviceId(), m_one->name()}));
        QVERIFY(!m_manager->isConnected());
        QVERIFY(!m_manager->connectedDevice());
        QCOMPARE(bluez()->callCount(QStringLiteral("Connect")), 1);
    }

    void battery()
    {
        m_one->setBatteryLevel(55);
        connectToOne();
        runAsync(m_manager->readBattery());
        QCOMPARE(m_manager->batteryLevel(), 55);
    }

    void jsonRequestWithMultiPartReply()
    {
        // 600 characters cannot fit in one frame at an MTU of 247, so the reply has to be split
        // into several parts and reassembled.
        const std::string longText(600, 'z');
        // The handler answers only requests that carry key "Q" and returns nullopt for anything
        // else. The later fetchVantorOneInfo is still expected to be answered.
        m_one->addRequestHandler([&longText](const Json &request) -> std::optional<Json> {
            if (request.contains("Q"))
                return Json{{"Q", longText}};
            return std::nullopt;
        });
        connectToOne();

        const Json request{{"Q", "?"}};
        const std::optional<Json> reply = runAsync(m_repository->sendJsonRequest(request));
        QVERIFY(reply);
        QCOMPARE(QString::fromStdString((*reply)["Q"].get<std::string>()), QString::fromStdString(longText));

        const DeviceInfo info = runAsync(m_repository->fetchVantorOneInfo());
        QCOMPARE(info.name, std::optional(QStringLiteral("Vantor One")));
        // 100200345 is the serial number the simulated device is expected to report.
        QCOMPARE(info.serialNumber, 100200345);
        QCOMPARE(info.firmwareVersion, std::optional(QStringLiteral("1.4.2")));
    }

    void writeTypeFollowsTheCharacteristic_data()
    {
        QTest::addColumn<BleCharacteristicProperties>("properties");
        QTest::addColumn<QString>("type");
        // When Write is offered, every write is expected to go as "request", even if
        // WriteWithoutResponse is offered too. Only a characteristic offering WriteWithoutResponse
        // alone gets "command".
        QTest::newRow("write") << BleCharacteristicProperties(P::Write) << QStringLiteral("request");
        QTest::newRow("write and write without response") << (P::Write | P::WriteWithoutResponse) << QStringLiteral("request");
        QTest::newRow("write without response only") << BleCharacteristicProperties(P::WriteWithoutResponse)
                                                     << QStringLiteral("command");
    }

    void writeTypeFollowsTheCharacteristic()
    {
        QFETCH(BleCharacteristicProperties, properties);
        QFETCH(QString, type);
        m_one->gatt().writeProperties = properties;
        connectToOne();
        const DeviceInfo info = runAsync(m_repository->fetchVantorOneInfo());
        QCOMPARE(info.serialNumber, 100200345);

        QStringList types;
        // For each WriteValue call, the fake stores the write type it resolved in the call's
        // detail field.
        for (const FakeBluezCall &call : bluez()->calls()) {
            if (call.member == QLatin1String("WriteValue"))
                types << call.detail;
        }
        QVERIFY(!types.isEmpty());
        // QStringList(size, type) builds a list of identical entries, so any write of a different
        // type makes the comparison fail.
        QCOMPARE(types, QStringList(types.size(), type));
    }

    void notifyFallsBackToIndicate_data()
    {
        QTest::addColumn<BleCharacteristicProperties>("properties");
        QTest::addColumn<int>("startNotifyFailures");
        QTest::addColumn<int>("startNotifyCalls");
        // "indicate only" needs a single StartNotify. In "notify rejected", startNotifyFailures
        // makes the first StartNotify fail, so success takes a second call, for 2 in total.
        QTest::newRow("indicate only") << (P::Indicate | P::Read) << 0 << 1;
        QTest::newRow("notify rejected") << (P::Notify | P::Indicate | P::Read) << 1 << 2;
    }

    void notifyFallsBackToIndicate()
    {
        QFETCH(BleCharacteristicProperties, properties);
        QFETCH(int, startNotifyFailures);
        QFETCH(int, startNotifyCalls);
        m_one->gatt().notifyProperties = properties;
        FakeBluezFaults faults;
        faults.startNotifyFailures = startNotifyFailures;
        bluez()->addDevice(m_one, true, faults);
        runAsync(m_manager->connectToDevice(BleDevice{m_one->deviceId(), m_one->name()}));

        QVERIFY(m_manager->isConnected());
        QVERIFY(bluez()->isNotifying(m_one));
        QCOMPARE(bluez()->callCount(QStringLiteral("StartNotify")), startNotifyCalls);
        const DeviceInfo info = runAsync(m_repository->fetchVantorOneInfo());
        QCOMPARE(info.firmwareVersion, std::optional(QStringLiteral("1.4.2")));
    }

    void linkLossDuringAnExchange_data()
    {
        QTest::addColumn<bool>("removeDevice");
        QTest::newRow("link drops") << false;
        QTest::newRow("device object disappears") << true;
    }

    void linkLossDuringAnExchange()
    {
        QFETCH(bool, removeDevice);
        connectToOne();
        QSignalSpy changes(m_manager, &BluetoothManager::changed);
        // Replies are dropped, so the request cannot complete on its own. The link loss scheduled
        // at 100ms arrives inside the 300ms responseTimeout from shortConfig.
        m_one->faults().dropReplies = 100;
        QTimer::singleShot(100ms, this, [this, removeDevice] {
            if (removeDevice)
                bluez()->removeDevice(m_one);
            else
                bluez()->setConnected(m_one, false);
        });

        bool failed = false;
        try {
            const Json request{{"A", "?"}};
            runAsync(m_repository->sendJsonRequest(request));
        } catch (const VantorError &) {
            failed = true;
        }
        QVERIFY(failed);
        QVERIFY(!m_manager->isConnected());
        QVERIFY(!m_manager->connectedDevice());
        QCOMPARE(m_manager->disconnectedDeviceName(), std::optional(QStringLiteral("Vantor One")));
        // The spy shows that BluetoothManager emitted changed at least once while the link was
        // lost.
        QVERIFY(!changes.isEmpty());
    }

    void reconnectsWhenTheLinkComesBack()
    {
        connectToOne();
        bluez()->setConnected(m_one, false);
        // The disconnect reaches the manager as a D-Bus signal after this call returns, so the
        // check has to poll.
        QTRY_VERIFY(!m_manager->isConnected());
        runAsync(m_manager->refreshDevices());
        // While its link is down, the device is not listed, even though the fake still reports it
        // as paired and bonded.
        QVERIFY(m_manager->bondedVantorDevices().isEmpty());

        bluez()->setConnected(m_one, true);
        runAsync(m_manager->refreshDevices());
        QCOMPARE(namesOf(m_manager->bondedVantorDevices()), QStringList{QStringLiteral("Vantor One")});
        runAsync(m_manager->connectToDevice(m_manager->bondedVantorDevices().constFirst()));
        QVERIFY(m_manager->isConnected());
        const DeviceInfo info = runAsync(m_repository->fetchVantorOneInfo());
        QCOMPARE(info.serialNumber, 100200345);
    }

    void livenessProbe()
    {
        connectToOne();
        // Counts the ReadValue calls the fake has logged. A refresh with a device connected is
        // expected to add exactly one of them, the liveness probe.
        const auto probes = [this] { return bluez()->callCount(QStringLiteral("ReadValue")); };
        const int before = probes();
        runAsync(m_manager->refreshDevices());
        QCOMPARE(probes(), before + 1);
        QVERIFY(m_manager->isConnected());

        // A link that has silently died: the probe's read never completes.
        m_one->faults().failLivenessRead = true;
        // The fake parks the probe's read and never answers it. The refresh has to end through the
        // 200ms livenessReadTimeout and mark the device as disconnected.
        runAsync(m_manager->refreshDevices());
        QVERIFY(!m_manager->isConnected());
        QCOMPARE(m_manager->disconnectedDeviceName(), std::optional(QStringLiteral("Vantor One")));
    }

private:
    FakeBluez *bluez() const { return m_env.bluez(); }

    // Follows the user's path: the device is added with a system link, a refresh lists it, and
    // then the app connects to the first listed device.
    void connectToOne()
    {
        bluez()->addDevice(m_one);
        runAsync(m_manager->refreshDevices());
        QCOMPARE(m_manager->bondedVantorDevices().size(), 1);
        runAsync(m_manager->connectToDevice(m_manager->bondedVantorDevices().constFirst()));
        QVERIFY(m_manager->isConnected());
    }

    // Members are destroyed in reverse order of declaration, so m_env outlives all the other
    // members.
    FakeBluezEnvironment m_env;
    sim::SimulatedDevice *m_one = nullptr;
    sim::SimulatedDevice *m_connect = nullptr;
    BluezCentral *m_central = nullptr;
    BluetoothManager *m_manager = nullptr;
    std::unique_ptr<BleVantorRepository> m_repository;
};

VANTOR_TEST_GUILESS_MAIN(BluezTransportTest)
#include "bluez_transport_test.moc"
