// BluezCentral against the fake BlueZ on a private system bus.

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include "async_test.h"
#include "bluetooth_constants.h"
#include "bluez_central.h"
#include "diagnostic_record.h"
#include "errors.h"
#include "fake_bluez_environment.h"
#include "test_suite.h"

using namespace vantor;
using namespace vantor::test;
using namespace std::chrono_literals;

namespace {

using Kind = sim::SimulatedDevice::Kind;

// The message of the PlatformError the task throws; empty when it succeeds.
template <typename T>
QString failureOf(QCoro::Task<T> task)
{
    // runAsync drives the task to completion here; only PlatformError is caught, so any other
    // exception leaves failureOf and fails the test instead of becoming a message.
    try {
        runAsync(std::move(task));
    } catch (const PlatformError &e) {
        return e.message();
    }
    // The empty string stands for success, which is why data rows that expect no failure put
    // QString() in their error column.
    return QString();
}

} // namespace

// QtTest runs initTestCase once and calls init before and cleanup after every test function and
// every data row, so each row gets a fresh device and central on one shared fake bus.
class BluezCentralTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // If the fake environment cannot start, initTestCase fails and QtTest runs no test
        // function; errorString gives the reason in the failure message.
        QVERIFY2(m_env.start(), qPrintable(m_env.errorString()));
    }

    void init()
    {
        // Adapter presence, power and the call log are reset because permissions and other tests
        // change them, and the later Connect and Disconnect counts must only see calls made during
        // this test.
        FakeBluez *bluez = m_env.bluez();
        bluez->removeAllDevices();
        bluez->setAdapterPresent(true);
        bluez->setAdapterPowered(true);
        bluez->clearCalls();
        // m_one is deleted explicitly in cleanup; devices that
        // listsConnectedDevicesFilteredByService parents to it are deleted along with it.
        m_one = new sim::SimulatedDevice(Kind::One, QStringLiteral("Vantor One"), QStringLiteral("F1:21:00:00:00:01"), this);
        BluezCentral::Options options;
        // 500 ms sets the connect limit the data rows of connect are built around: a 200 ms
        // service delay stays under it, a 2000 ms delay exceeds it and yields "timed out after 500
        // ms".
        options.connectTimeLimit = 500ms;
        m_central = std::make_unique<BluezCentral>(options);
    }

    void cleanup()
    {
        // The central is destroyed before the Disconnect count is checked, so anything it does
        // while being torn down is counted too.
        m_central.reset();
        // The device is the user's keyboard and mouse: nothing may ever drop its link.
        QCOMPARE(m_env.bluez()->callCount(QStringLiteral("Disconnect")), 0);
        // Devices are taken off the fake before m_one, and with it every device parented to it, is
        // deleted.
        m_env.bluez()->removeAllDevices();
        delete m_one;
    }

    void permissions_data()
    {
        QTest::addColumn<bool>("adapter");
        QTest::addColumn<bool>("powered");
        QTest::addColumn<QString>("error");
        QTest::newRow("powered adapter") << true << true << QString();
        QTest::newRow("adapter off") << true << false << QStringLiteral("Bluetooth is turned off");
        // With no adapter, powered is also false, yet the expected message is the missing adapter
        // one, so absence is reported before power.
        QTest::newRow("no adapter") << false << false << QStringLiteral("No Bluetooth adapter found");
    }

    void permissions()
    {
        QFETCH(bool, adapter);
        QFETCH(bool, powered);
        QFETCH(QString, error);
        m_env.bluez()->setAdapterPresent(adapter);
        m_env.bluez()->setAdapterPowered(powered);
        // For the powered row failureOf returns an empty string, so one comparison checks both
        // success and the exact wording of each failure.
        QCOMPARE(failureOf(m_central->requestPermissions()), error);
    }

    // A support report tells the Bluetooth stack's version, read from the adapter's modalias.
    void adapterVersionsForTheReport()
    {
        // Clearing the record first keeps facts stored by earlier test functions from satisfying
        // the checks below.
        DiagnosticRecord::clear();
        QCOMPARE(failureOf(m_central->requestPermissions()), QString());
        const auto facts = DiagnosticRecord::facts();
        QVERIFY(facts.contains(qMakePair(QStringLiteral("Bluetooth stack"), QStringLiteral("BlueZ 5.66"))));
        QVERIFY(facts.contains(qMakePair(QStringLiteral("Bluetooth adapter version"),
                                         QStringLiteral("modalias usb:v1D6Bp0246d0542"))));
    }

    void withoutBluezThereIsNoBluetooth()
    {
        // The service is restarted before any assertion, because a failing QVERIFY returns at once
        // and would leave BlueZ stopped for every later test.
        QVERIFY(m_env.bluez()->setRunning(false));
        const QString error = failureOf(m_central->requestPermissions());
        QVERIFY(m_env.bluez()->setRunning(true));
        // Only the prefix and the D-Bus error name are checked; the text between them is whatever
        // message the bus returns.
        QVERIFY2(error.startsWith(QStringLiteral("Asking BlueZ for the Bluetooth adapters failed: ")), qPrintable(error));
        QVERIFY2(error.endsWith(QStringLiteral("(org.freedesktop.DBus.Error.ServiceUnknown)")), qPrintable(error));
    }

    void theFixtureRefusesAnotherSystemBus()
    {
        // The variable is saved and restored before asserting, for the same reason as the BlueZ
        // restart above; why receives the reason for refusing.
        const QByteArray ours = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/run/dbus/system_bus_socket");
        QString why;
        const bool accepted = m_env.bus().isSystemBus(&why);
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", ours);
        QVERIFY(!accepted);
        QVERIFY2(why.startsWith(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS is")), qPrintable(why));
        // After the restore the fixture's own private bus must be accepted again.
        QVERIFY(m_env.bus().isSystemBus());
    }

    void listsConnectedDevicesFilteredByService()
    {
        FakeBluez *bluez = m_env.bluez();
        // These extra devices are parented to m_one, so deleting m_one in cleanup frees them.
        auto *connect = new sim::SimulatedDevice(Kind::Connect, QStringLiteral("Vantor Connect"),
                                                 QStringLiteral("F1:22:00:00:00:02"), m_one);
        auto *away = new sim::SimulatedDevice(Kind::One, QStringLiteral("Vantor Away"), QStringLiteral("F1:21:00:00:00:03"), m_one);
        auto *keyboard = new sim::SimulatedDevice(Kind::One, QStringLiteral("Keyboard"), QStringLiteral("AA:00:00:00:00:04"), m_one);
        auto *nameless = new sim::SimulatedDevice(Kind::One, QString(), QStringLiteral("AA:00:00:00:00:05"), m_one);
        // Keyboard and nameless do not advertise the frame service, so the service filter must
        // exclude them while the unfiltered listing keeps them.
        keyboard->gatt().advertisesFrameService = false;
        nameless->gatt().advertisesFrameService = false;
        // Connect's UUIDs are reported in upper case, yet it still appears in framed, so matching
        // ignores case; the second query checks the same for the filter argument.
        FakeBluezFaults upper;
        upper.upperCaseUuids = true;
        bluez->addDevice(m_one);
        bluez->addDevice(connect, true, upper);
        // Away is added without a connection, so it is missing from both lists: the four
        // unfiltered entries are One, Connect, Keyboard and the nameless device.
        bluez->addDevice(away, false);
        bluez->addDevice(keyboard);
        bluez->addDevice(nameless);

        const QList<BleDevice> framed{{QStringLiteral("F1:21:00:00:00:01"), QStringLiteral("Vantor One")},
                                      {QStringLiteral("F1:22:00:00:00:02"), QStringLiteral("Vantor Connect")}};
        QCOMPARE(runAsync(m_central->systemDevices({vantorServiceUuid})), framed);
        QCOMPARE(runAsync(m_central->systemDevices({vantorServiceUuid.toUpper()})), framed);

        // Unfiltered: every connected device; a nameless one goes by its alias.
        const QList<BleDevice> all = runAsync(m_central->systemDevices({}));
        QCOMPARE(all.size(), 4);
        QVERIFY(all.contains(BleDevice{QStringLiteral("AA:00:00:00:00:04"), QStringLiteral("Keyboard")}));
        // The expected alias is the address with its colons turned into dashes.
        QVERIFY(all.contains(BleDevice{QStringLiteral("AA:00:00:00:00:05"), QStringLiteral("AA-00-00-00-00-05")}));
    }

    void connect_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<int>("resolvedDelayMs");
        QTest::addColumn<int>("connectCalls");
        QTest::addColumn<QString>("error");
        // Already connected expects zero Connect calls, so the central must skip Connect for a
        // linked device; every other row expects exactly one, with no retry after a refusal or a
        // timeout.
        QTest::newRow("already connected") << true << false << 0 << 0 << QString();
        QTest::newRow("not connected") << false << false << 0 << 1 << QString();
        QTest::newRow("services resolve late") << false << false << 200 << 1 << QString();
        QTest::newRow("services never resolve in time")
                << false << false << 2000 << 1 << QStringLiteral("Connecting to F1:21:00:00:00:01 timed out after 500 ms");
        QTest::newRow("refused") << false << true << 0 << 1
                                 << QStringLiteral("Connecting to F1:21:00:00:00:01 failed: le-connection-abort-by-local "
                                                   "(org.bluez.Error.Failed)");
    }

    void connect()
    {
        QFETCH(bool, connected);
        QFETCH(bool, refuse);
        QFETCH(int, resolvedDelayMs);
        QFETCH(int, connectCalls);
        QFETCH(QString, error);
        FakeBluezFaults faults;
        // The delay and the refusal apply only to this device, and connected decides whether it
        // starts out linked.
        faults.servicesResolvedDelay = std::chrono::milliseconds(resolvedDelayMs);
        m_one->faults().refuseConnect = refuse;
        m_env.bluez()->addDevice(m_one, connected, faults);

        QCOMPARE(failureOf(m_central->connectDevice(m_one->deviceId())), error);
        // The Connect count is checked even when connecting fails, so a retry would show up as a
        // second call.
        QCOMPARE(m_env.bluez()->callCount(QStringLiteral("Connect")), connectCalls);
    }

    void connectToUnknownDevice()
    {
        // An address the fake never added fails with its own message rather than a timeout.
        QCOMPARE(failureOf(m_central->connectDevice(QStringLiteral("AA:BB:CC:DD:EE:FF"))),
                 QStringLiteral("Bluetooth device AA:BB:CC:DD:EE:FF is not known to the system"));
    }

    void connectFailsWhenTheDeviceGoesAway()
    {
        FakeBluezFaults faults;
        // The 2000 ms delay keeps the connect waiting; removal at 100 ms comes before both that
        // delay and the 500 ms limit, so the error must name the removal, not a timeout.
        faults.servicesResolvedDelay = 2000ms;
        m_env.bluez()->addDevice(m_one, false, faults);
        QTimer::singleShot(100ms, this, [this] { m_env.bluez()->removeDevice(m_one); });
        QCOMPARE(failureOf(m_central->connectDevice(m_one->deviceId())),
                 QStringLiteral("Bluetooth device F1:21:00:00:00:01 was removed while connecting"));
    }

    void discoversServicesWithTheirProperties()
    {
        using P = BleCharacteristicProperty;
        const QString extra = QStringLiteral("97efbcdd-0ab2-4869-86bd-7b142ac63d76");
        // The extra characteristic must appear after the two standard frame characteristics, and
        // the notify characteristic is given Indicate and Read instead of its usual properties.
        m_one->gatt().extraFrameCharacteristics = {BleCharacteristic{extra, P::WriteWithoutResponse}};
        m_one->gatt().notifyProperties = P::Indicate | P::Read;
        m_env.bluez()->addDevice(m_one);

        const QList<BleService> services = runAsync(m_central->discoverServices(m_one->deviceId()));
        // Services arrive in a fixed order, device info, battery, then frame, and the index checks
        // below rely on it.
        QCOMPARE(services.size(), 3);
        QCOMPARE(services[0].uuid, deviceInfoServiceUuid);
        QCOMPARE(services[0].characteristics.size(), 1);
        QCOMPARE(services[0].characteristics[0].uuid, pnpIdCharacteristicUuid);
        QCOMPARE(services[0].characteristics[0].properties, BleCharacteristicProperties(P::Read));
        QCOMPARE(services[1].uuid, batteryServiceUuid);
        QCOMPARE(services[1].characteristics[0].properties, P::Read | P::Notify);

        const BleService &frame = services[2];
        QCOMPARE(frame.uuid, vantorServiceUuid);
        // Frame characteristics keep the order write, notify, extra, each with exactly the
        // properties set above.
        QCOMPARE(frame.characteristics.size(), 3);
        QCOMPARE(frame.characteristics[0].uuid, m_one->gatt().writeCharacteristicUuid);
        QCOMPARE(frame.characteristics[0].properties, BleCharacteristicProperties(P::Write));
        QCOMPARE(frame.characteristics[1].uuid, m_one->gatt().notifyCharacteristicUuid);
        QCOMPARE(frame.characteristics[1].properties, P::Indicate | P::Read);
        QCOMPARE(frame.characteristics[2].uuid, extra);
        QCOMPARE(frame.characteristics[2].properties, BleCharacteristicProperties(P::WriteWithoutResponse));
    }

    void mtuComesFromTheCharacteristics()
    {
        FakeBluezFaults faults;
        // 512 is asked for but 185 is expected: the result is the MTU BlueZ reports, not the
        // requested size.
        faults.mtu = 185;
        m_env.bluez()->addDevice(m_one, true, faults);
        QCOMPARE(runAsync(m_central->requestMtu(m_one->deviceId(), 512)), 185);
    }

    void missingMtuIsAnError()
    {
        FakeBluezFaults faults;
        // With the MTU left out the central reports an error instead of falling back to a default.
        faults.omitMtu = true;
        m_env.bluez()->addDevice(m_one, true, faults);
        QCOMPARE(failureOf(m_central->requestMtu(m_one->deviceId(), 512)),
                 QStringLiteral("BlueZ reports no MTU for F1:21:00:00:00:01"));
    }

    void subscribe_data()
    {
        using P = BleCharacteristicProperty;
        QTest::addColumn<BleCharacteristicProperties>("properties");
        QTest::addColumn<int>("startNotifyFailures");
        QTest::addColumn<QString>("notifyError");
        QTest::addColumn<QString>("indicateError");
        const QString uuid = QStringLiteral("97efbcdd-0ab2-4869-86bd-7b142ac63d75");
        const QString failed = QStringLiteral("Subscribing to %1 failed: Operation failed with ATT error: 0x0e "
                                              "(org.bluez.Error.Failed)").arg(uuid);
        // A characteristic offering only one of the two modes makes the other request fail with a
        // "does not support" message.
        QTest::newRow("notify") << BleCharacteristicProperties(P::Notify) << 0 << QString()
                                << QStringLiteral("Characteristic %1 does not support indications").arg(uuid);
        QTest::newRow("indicate only") << BleCharacteristicProperties(P::Indicate) << 0
                                       << QStringLiteral("Characteristic %1 does not support notifications").arg(uuid)
                                       << QString();
        // With both modes offered, the first StartNotify fails once with the ATT error and the
        // indication request then succeeds, so a failed subscription is reported, not retried.
        QTest::newRow("both, StartNotify fails once") << (P::Notify | P::Indicate) << 1 << failed << QString();
    }

    // The transport asks for notifications, then for indications.
    void subscribe()
    {
        QFETCH(BleCharacteristicProperties, properties);
        QFETCH(int, startNotifyFailures);
        QFETCH(QString, notifyError);
        QFETCH(QString, indicateError);
        m_one->gatt().notifyProperties = properties;
        FakeBluezFaults faults;
        faults.startNotifyFailures = startNotifyFailures;
        m_env.bluez()->addDevice(m_one, true, faults);
        const QString id = m_one->deviceId();
        const QString uuid = m_one->gatt().notifyCharacteristicUuid;

        QCOMPARE(failureOf(m_central->subscribe(id, vantorServiceUuid, uuid, BleSubscription::Notifications)), notifyError);
        QCOMPARE(failureOf(m_central->subscribe(id, vantorServiceUuid, uuid, BleSubscription::Indications)), indicateError);
        // Every row has at least one successful subscription, so the characteristic must end up
        // notifying.
        QVERIFY(m_env.bluez()->isNotifying(m_one));
    }

    void notificationsReachTheCallback()
    {
        m_env.bluez()->addDevice(m_one);
        // The spy is set up before subscribing so no early value is missed; each emission carries
        // device id, characteristic UUID and value.
        QSignalSpy values(m_central.get(), &BleCentral::valueChanged);
        const QString uuid = m_one->gatt().notifyCharacteristicUuid;
        runAsync(m_central->subscribe(m_one->deviceId(), vantorServiceUuid, uuid, BleSubscription::Notifications));
        m_env.bluez()->notify(m_one, "frame-1");
        // QTRY_COMPARE spins the event loop until the change arrives over D-Bus or its default
        // timeout of five seconds passes.
        QTRY_COMPARE(values.size(), 1);
        QCOMPARE(values[0][0].toString(), m_one->deviceId());
        QCOMPARE(values[0][1].toString(), uuid);
        QCOMPARE(values[0][2].toByteArray(), QByteArray("frame-1"));
    }

    void readResultsAreNotNotifications_data()
    {
        // The flag decides whether the fake announces the read value as a property change before
        // or after it answers ReadValue; both orders must be told apart from notifications.
        QTest::addColumn<bool>("echoAfterReply");
        QTest::newRow("echo before the reply") << false;
        QTest::newRow("echo after the reply") << true;
    }

    void readResultsAreNotNotifications()
    {
        QFETCH(bool, echoAfterReply);
        FakeBluezFaults faults;
        faults.readEchoAfterReply = echoAfterReply;
        m_env.bluez()->addDevice(m_one, true, faults);
        const QString id = m_one->deviceId();
        const QString uuid = m_one->gatt().notifyCharacteristicUuid;
        QSignalSpy values(m_central.get(), &BleCentral::valueChanged);
        runAsync(m_central->subscribe(id, vantorServiceUuid, uuid, BleSubscription::Notifications));
        m_env.bluez()->notify(m_one, "frame-1");
        QTRY_COMPARE(values.size(), 1);

        // The read returns the current value and BlueZ announces it as a change.
        QCOMPARE(runAsync(m_central->read(id, vantorServiceUuid, uuid, 1000ms)), QByteArray("frame-1"));
        // The battery read passes no time limit and must return the one byte the fake battery
        // holds, 87.
        QCOMPARE(runAsync(m_central->read(id, batteryServiceUuid, batteryLevelCharacteristicUuid, std::nullopt)),
                 QByteArray(1, char(87)));
        // Spinning 100 ms gives any echoed change time to arrive; a count still at 1 shows neither
        // read was emitted as valueChanged.
        spin(100ms);
        QCOMPARE(values.size(), 1);

        // A genuine notification after the reads must still come through, so the echo handling
        // cannot swallow the next real change.
        m_env.bluez()->notify(m_one, "frame-2");
        QTRY_COMPARE(values.size(), 2);
        QCOMPARE(values[1][2].toByteArray(), QByteArray("frame-2"));
    }

    void readHonoursItsTimeLimit()
    {
        // The liveness read never succeeds here, so only the 150 ms limit can end the wait.
        m_one->faults().failLivenessRead = true;
        m_env.bluez()->addDevice(m_one);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(failureOf(m_central->read(m_one->deviceId(), vantorServiceUuid, m_one->gatt().notifyCharacteristicUuid, 150ms)),
                 QStringLiteral("Reading %1 timed out after 150 ms").arg(m_one->gatt().notifyCharacteristicUuid));
        // The generous 2000 ms bound confirms the limit cut the wait short without making the test
        // timing-sensitive.
        QVERIFY(clock.elapsed() < 2000);
    }

    void readOfAnUnknownCharacteristicFails()
    {
        m_env.bluez()->addDevice(m_one);
        // The PnP ID characteristic belongs to device info, not battery, so looking it up under
        // battery fails, and the message names both UUIDs.
        QCOMPARE(failureOf(m_central->read(m_one->deviceId(), batteryServiceUuid, pnpIdCharacteristicUuid, std::nullopt)),
                 QStringLiteral("Characteristic %1 of service %2 not found on F1:21:00:00:00:01")
                         .arg(pnpIdCharacteristicUuid, batteryServiceUuid));
    }

    void write_data()
    {
        using P = BleCharacteristicProperty;
        QTest::addColumn<BleCharacteristicProperties>("properties");
        QTest::addColumn<bool>("withoutResponse");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("delivered");
        // The type column is the detail the fake records for WriteValue: "request" for writes with
        // response, "command" for writes without.
        QTest::newRow("with response") << BleCharacteristicProperties(P::Write) << false << "request" << true;
        QTest::newRow("without response") << BleCharacteristicProperties(P::WriteWithoutResponse) << true << "command" << true;
        // Asking for a write without response on a characteristic that offers only Write is still
        // sent as a command, but the packet is not delivered and an error is reported.
        QTest::newRow("without response, not offered") << BleCharacteristicProperties(P::Write) << true << "command" << false;
    }

    void write()
    {
        QFETCH(BleCharacteristicProperties, properties);
        QFETCH(bool, withoutResponse);
        QFETCH(QString, type);
        QFETCH(bool, delivered);
        m_one->gatt().writeProperties = properties;
        m_env.bluez()->addDevice(m_one);
        const QByteArray packet(20, 'x');
        const QString error = failureOf(m_central->write(m_one->deviceId(), vantorServiceUuid,
                                                         m_one->gatt().writeCharacteristicUuid, packet, withoutResponse));
        // WriteValue must appear in the call log even when delivery fails, and its detail shows
        // which write type was requested.
        QCOMPARE(error.isEmpty(), delivered);
        QCOMPARE(m_one->writtenPackets().size(), delivered ? 1 : 0);
        const auto calls = m_env.bluez()->calls();
        const auto write = std::find_if(calls.cbegin(), calls.cend(), [](const FakeBluezCall &c) { return c.member == "WriteValue"; });
        QVERIFY(write != calls.cend());
        QCOMPARE(write->detail, type);
    }

    void connectionChanges()
    {
        m_env.bluez()->addDevice(m_one);
        QSignalSpy changes(m_central.get(), &BleCentral::connectionChanged);
        // A size of 1 confirms m_one is listed as connected before its link is toggled.
        QCOMPARE(runAsync(m_central->systemDevices({})).size(), 1);

        m_env.bluez()->setConnected(m_one, false);
        QTRY_COMPARE(changes.size(), 1);
        QCOMPARE(changes[0][0].toString(), m_one->deviceId());
        QCOMPARE(changes[0][1].toBool(), false);

        m_env.bluez()->setConnected(m_one, true);
        QTRY_COMPARE(changes.size(), 2);
        QCOMPARE(changes[1][1].toBool(), true);

        // Removing the device is reported as a disconnect, with "Device removed" as the reason in
        // the third argument.
        m_env.bluez()->removeDevice(m_one);
        QTRY_COMPARE(changes.size(), 3);
        QCOMPARE(changes[2][0].toString(), m_one->deviceId());
        QCOMPARE(changes[2][1].toBool(), false);
        QCOMPARE(changes[2][2].toString(), QStringLiteral("Device removed"));
    }

private:
    // The environment lives for the whole run, while m_one and m_central are rebuilt by init for
    // every test function and data row.
    FakeBluezEnvironment m_env;
    sim::SimulatedDevice *m_one = nullptr;
    std::unique_ptr<BluezCentral> m_central;
};

VANTOR_TEST_GUILESS_MAIN(BluezCentralTest)
#include "bluez_central_test.moc"
