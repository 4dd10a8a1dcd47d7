/*
 * Tests how the BLE transport lists, connects and drops devices, using the SimLink fixture around
 * a simulated central and two demo devices. Each slot builds its own SimLink and drives it with
 * refresh() and connectTo(). It toggles listing flags and per-device faults on the simulated
 * devices. It then checks what BluetoothManager and BleTransportManager report. A refresh runs to
 * completion before the checks that follow it, so every assertion sees the finished state.
 */
#include <QSignalSpy>
#include <QtTest>

#include "sim_fixture.h"
#include "test_suite.h"

using namespace vantor;
using namespace vantor::test;

class TestTransportLifecycle : public QObject {
    Q_OBJECT

    static QStringList names(const QList<BleDevice> &devices)
    {
        // Keeps the devices' order, so each QCOMPARE below checks the listing order as well as
        // which devices are listed.
        QStringList result;
        for (const BleDevice &d : devices)
            result << d.name;
        return result;
    }

private Q_SLOTS:
    void refreshListsDevicesExposingTheService()
    {
        SimLink link;
        QSignalSpy notified(&link.manager, &BluetoothManager::changed);
        link.refresh();
        QCOMPARE(names(link.manager.bondedVantorDevices()), (QStringList{"Vantor One", "Vantor Connect"}));
        // The first fill counts as one change. Right after refresh() returns, the transport is no
        // longer refreshing.
        QCOMPARE(notified.count(), 1);
        QVERIFY(!link.transport().isRefreshing());

        // The same list again: nothing to notify.
        link.refresh();
        QCOMPARE(notified.count(), 1);

        // A device gone from the system's list is news.
        link.central->setListed(link.one, false);
        // The device is still bonded and only dropped from the system's list, yet the next refresh
        // removes it and signals a second change.
        link.refresh();
        QCOMPARE(notified.count(), 2);
        QCOMPARE(names(link.manager.bondedVantorDevices()), (QStringList{"Vantor Connect"}));
    }

    void nameFallbackWhenNoDeviceExposesTheService()
    {
        SimLink link;
        // No device exposes the frame service, including the extra "Keyboard" and the nameless
        // "BB". The list then falls back to matching by name, so only the two Vantor-named devices
        // remain, in the same order as with the service.
        link.one->gatt().advertisesFrameService = false;
        link.connect->gatt().advertisesFrameService = false;
        link.central->addDevice(new sim::SimulatedDevice(sim::SimulatedDevice::Kind::One, QStringLiteral("Keyboard"), "AA"));
        link.central->addDevice(new sim::SimulatedDevice(sim::SimulatedDevice::Kind::One, QString(), "BB"));
        link.central->device("AA")->gatt().advertisesFrameService = false;
        link.central->device("BB")->gatt().advertisesFrameService = false;
        link.refresh();
        QCOMPARE(names(link.manager.bondedVantorDevices()), (QStringList{"Vantor One", "Vantor Connect"}));
    }

    void failingPermissionStopsRefreshingForGood()
    {
        SimLink link;
        link.refresh();
        // From here the central fails the permission check, which the next refresh runs into.
        link.central->setFailPermission(true);
        link.refresh();
        QVERIFY(link.transport().refreshStopped());
        QVERIFY(!link.transport().isRefreshTimerActive());
        // The failed refresh leaves the two devices from the earlier successful refresh in place.
        QCOMPARE(link.manager.bondedVantorDevices().size(), 2); // last content kept

        link.central->setFailPermission(false);
        // Lifting the failure does not revive refreshing. The central's call log keeps its size,
        // so refresh() made no call to the central at all.
        const int callsBefore = int(link.central->calls().size());
        link.refresh();
        QCOMPARE(link.central->calls().size(), callsBefore); // never runs again
    }

    void connectFindsCharacteristicsMtuAndKind_data()
    {
        QTest::addColumn<QString>("name");
        // The enum is carried as an int through the data table and compared as an int below.
        QTest::addColumn<int>("kind");
        QTest::newRow("One") << "Vantor One" << int(VantorDeviceType::vantorOne);
        QTest::newRow("Connect") << "Vantor Connect" << int(VantorDeviceType::vantorConnect);
    }

    void connectFindsCharacteristicsMtuAndKind()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        SimLink link;
        sim::SimulatedDevice *device = link.central->device(name);
        link.connectTo(device);
        BleTransportManager &t = link.transport();
        QVERIFY(t.isConnected());
        QCOMPARE(t.connectedDeviceId(), device->deviceId());
        QCOMPARE(t.writeCharacteristicUuid(), device->gatt().writeCharacteristicUuid);
        QCOMPARE(t.readCharacteristicUuid(), device->gatt().notifyCharacteristicUuid);
        // The default write characteristic takes writes with response. A fault-free connection is
        // expected to end with an MTU of 247.
        QVERIFY(!t.writeWithoutResponse());
        QCOMPARE(t.mtu(), 247);
        QCOMPARE(int(link.manager.deviceType()), kind);
        QCOMPARE(link.central->subscription(device->deviceId()), BleSubscription::Notifications);
        // The battery level stays -1 until it is read explicitly; after readBattery() completes,
        // the manager reports the device's own level.
        QCOMPARE(t.batteryLevel(), -1);
        runAsync(link.manager.readBattery());
        QCOMPARE(link.manager.batteryLevel(), device->batteryLevel());
    }

    void laterWritableCharacteristicWins()
    {
        SimLink link;
        const QString extra = QStringLiteral("97EFBCDD-0AB2-4869-86BD-7B142AC63D99");
        // An extra frame characteristic found after the default one, and writable without
        // response, replaces it as the write characteristic. The write mode follows that
        // characteristic's property.
        link.one->gatt().extraFrameCharacteristics = {{extra, BleCharacteristicProperty::WriteWithoutResponse}};
        link.connectTo(link.one);
        QCOMPARE(link.transport().writeCharacteristicUuid(), extra);
        QVERIFY(link.transport().writeWithoutResponse());
    }

    void degradedDiscoveryKeepsTheLink_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("MTU request fails") << "mtu";
        QTest::newRow("PnP read fails") << "pnp";
        QTest::newRow("notify fails, indicate works") << "notify";
        QTest::newRow("both subscriptions fail") << "both";
        QTest::newRow("battery read fails") << "battery";
    }

    void degradedDiscoveryKeepsTheLink()
    {
        QFETCH(QString, fault);
        SimLink link;
        sim::SimFaults &faults = link.one->faults();
        // Indicate is added so a failed notify subscription has a fallback. In the "both" row the
        // link stays up with no subscription at all.
        link.one->gatt().notifyProperties |= BleCharacteristicProperty::Indicate;
        faults.failMtu = fault == "mtu";
        faults.failPnpRead = fault == "pnp";
        faults.failNotifySubscribe = fault == "notify" || fault == "both";
        faults.failIndicateSubscribe = fault == "both";
        faults.failBatteryRead = fault == "battery";
        link.connectTo(link.one);
        runAsync(link.manager.readBattery());

        QVERIFY(link.manager.isConnected());
        // A failed MTU request leaves 244 instead of the negotiated 247. A failed PnP read leaves
        // the device type unknown; every other row must still identify a Vantor One.
        QCOMPARE(link.manager.mtu(), fault == "mtu" ? 244 : 247);
        QCOMPARE(link.manager.deviceType(), fault == "pnp" ? VantorDeviceType::unknown : VantorDeviceType::vantorOne);
        const auto subscription = link.central->subscription(link.one->deviceId());
        // Only the two subscription rows check the subscription; the other rows leave it
        // unchecked.
        if (fault == "notify")
            QCOMPARE(subscription, BleSubscription::Indications);
        else if (fault == "both")
            QVERIFY(!subscription);
        QCOMPARE(link.manager.batteryLevel(), fault == "battery" ? -1 : link.one->batteryLevel());
    }

    void refusedConnectRunsTheDisconnectHandling()
    {
        SimLink link;
        link.refresh();
        link.one->faults().refuseConnect = true;
        link.connectTo(link.one);
        QVERIFY(!link.manager.isConnected());
        QVERIFY(!link.manager.connectedDevice());
        QVERIFY(!link.manager.disconnectedDeviceName()); // no alert for a failed attempt
        // The refusal's text is kept as the connect error, while disconnectedDeviceName stays
        // empty.
        QCOMPARE(link.manager.connectError(), std::optional<QString>(QStringLiteral("Connection refused")));
        // A failed attempt is no lost link: the device stays listed for another try.
        QCOMPARE(names(link.manager.bondedVantorDevices()), (QStringList{"Vantor One", "Vantor Connect"}));
        link.refresh();
        QCOMPARE(names(link.manager.bondedVantorDevices()), (QStringList{"Vantor One", "Vantor Connect"}));
        link.one->faults().refuseConnect = false;
        // With the fault lifted the same device connects, and the success clears the earlier
        // connect error.
        link.connectTo(link.one);
        QVERIFY(link.manager.isConnected());
        QVERIFY(!link.manager.connectError());
    }

    void lostLinkHidesTheDeviceUntilItVanishesOrReconnects()
    {
        SimLink link;
        link.refresh();
        link.connectTo(link.one);
        // Losing the link records the name for the alert, resets the battery level to -1 and
        // clears the write characteristic.
        link.one->loseLink();
        QVERIFY(!link.manager.isConnected());
        QCOMPARE(link.manager.disconnectedDeviceName(), QStringLiteral("Vantor One"));
        QCOMPARE(link.manager.batteryLevel(), -1);
        QVERIFY(!link.transport().writeCharacteristicUuid());

        link.refresh(); // still listed by the system, still hidden
        QCOMPARE(names(link.manager.bondedVantorDevices()), QStringList{"Vantor Connect"});
        // The hide ends only when a refresh no longer finds the device in the system's list.
        // Listed again afterwards, it is shown like any other device.
        link.central->setListed(link.one, false);
        link.refresh();
        link.central->setListed(link.one, true);
        link.refresh();
        QCOMPARE(names(link.manager.bondedVantorDevices()), (QStringList{"Vantor One", "Vantor Connect"}));

        link.one->loseLink(); // not connected: nothing happens
        link.connectTo(link.one);
        // Hidden once more, it is un-hidden by connecting, without waiting for a refresh.
        link.one->loseLink();
        link.connectTo(link.one); // connecting again un-hides at once
        QVERIFY(!link.transport().hiddenDeviceIds().contains(link.one->deviceId()));
        QVERIFY(!link.manager.disconnectedDeviceName());
    }

    void refreshThatNoLongerListsTheDeviceDisconnects()
    {
        SimLink link;
        link.connectTo(link.connect);
        link.central->setListed(link.connect, false);
        // While connected, a refresh that misses the device ends the link as a lost one, naming
        // the device for the alert.
        link.refresh();
        QVERIFY(!link.manager.isConnected());
        QCOMPARE(link.manager.disconnectedDeviceName(), QStringLiteral("Vantor Connect"));
    }

    void failedLivenessProbeDisconnects()
    {
        SimLink link;
        link.connectTo(link.one);
        // A refresh while connected also probes the link; this first probe succeeds.
        link.refresh();
        QVERIFY(link.manager.isConnected());
        link.one->faults().failLivenessRead = true;
        link.refresh();
        QVERIFY(!link.manager.isConnected());
        QCOMPARE(link.manager.disconnectedDeviceName(), QStringLiteral("Vantor One"));
    }

    void livenessProbeNeedsAReadableNotifyCharacteristic()
    {
        SimLink link;
        // Notify without a read property leaves nothing to probe, so the failing read never runs
        // and the link survives the refresh.
        link.one->gatt().notifyProperties = BleCharacteristicProperty::Notify;
        link.one->faults().failLivenessRead = true;
        link.connectTo(link.one);
        link.refresh();
        QVERIFY(link.manager.isConnected());
    }

    void connectionCallbackForAnotherDeviceChangesNothing()
    {
        SimLink link;
        link.connectTo(link.one);
        // A disconnect reported for a device other than the connected one is ignored; only the
        // connected id ends the link.
        Q_EMIT link.central->connectionChanged(link.connect->deviceId(), false, QStringLiteral("gone"));
        QVERIFY(link.manager.isConnected());
        Q_EMIT link.central->connectionChanged(link.one->deviceId(), false, QStringLiteral("gone"));
        QVERIFY(!link.manager.isConnected());
    }

    void refreshTicksEverySecondByDefault()
    {
        QCOMPARE(vantorTransportConfig().refreshInterval, std::chrono::milliseconds(1000));
        BleTransportConfig config = fastTransportConfig();
        // Nothing calls refresh() here. The list can only fill through the refresh timer, which is
        // given up to 2000 ms at a 10 ms interval.
        config.refreshInterval = 10ms;
        SimLink link(config);
        QTRY_COMPARE_WITH_TIMEOUT(link.manager.bondedVantorDevices().size(), 2, 2000);
    }
};

VANTOR_TEST_GUILESS_MAIN(TestTransportLifecycle)
#include "tst_transport_lifecycle.moc"
