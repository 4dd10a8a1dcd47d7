#include <QtTest>

#include "ble_vantor_repository.h"
#include "errors.h"
#include "sim_fixture.h"

using namespace vantor;
using namespace vantor::test;

class TestRepository : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void deviceInformationRequestIsOneTwentyFiveBytePacket()
    {
        SimLink link;
        link.connectTo(link.one);
        BleVantorRepository repository(&link.manager);
        runAsync(repository.fetchVantorOneInfo());
        const QList<QByteArray> written = link.one->writtenPackets();
        QCOMPARE(written.size(), 1);
        QCOMPARE(written[0].size(), 25);
        QCOMPARE(written[0].left(16).toHex(' '), QByteArray("11 00 01 00 00 00 00 02 00 00 00 00 00 09 00 00"));
        QCOMPARE(written[0].mid(16), QByteArray("{\"A\":\"?\"}"));
    }

    void designatorFollowsTheDeviceKind_data()
    {
        QTest::addColumn<int>("productId");
        QTest::addColumn<int>("designator");
        QTest::newRow("One") << 0xF121 << 0x11;
        QTest::newRow("Connect") << 0xF122 << 0x01;
        QTest::newRow("unknown kind") << 0x1234 << 0x11;
    }

    void designatorFollowsTheDeviceKind()
    {
        QFETCH(int, productId);
        QFETCH(int, designator);
        SimLink link;
        link.connect->setProductId(productId);
        link.connectTo(link.connect);
        BleVantorRepository repository(&link.manager);
        QCOMPARE(repository.designatorForCurrentDevice(), designator);
        runAsync(repository.sendJsonRequest(Json{{"A", "?"}}));
        runAsync(repository.sendJsonRequest(Json{{"A", "?"}}, 0x42));
        QCOMPARE(quint8(link.connect->writtenPackets()[0][0]), quint8(designator));
        QCOMPARE(quint8(link.connect->writtenPackets()[1][0]), quint8(0x42));
    }

    void requestsKeepMemberOrderAndTravelInParts()
    {
        SimLink link;
        link.connectTo(link.one);
        BleVantorRepository repository(&link.manager);
        Json request = Json::object();
        request["Z"] = std::string(400, 'z');
        request["A"] = 0.2;
        request["M"] = 150.0;
        link.one->faults().resultForNextRequest = 0;
        const auto reply = runAsync(repository.sendJsonRequest(request));
        QCOMPARE(QString::fromStdString(reply->dump()), QStringLiteral("{\"RSLT\":0}"));
        QCOMPARE(link.one->writtenPackets().size(), 2);
        const QByteArray body = link.one->writtenPackets()[0].mid(16) + link.one->writtenPackets()[1].mid(16);
        QVERIFY(body.startsWith("{\"Z\":\"zzz"));
        QVERIFY(body.endsWith("\",\"A\":0.2,\"M\":150.0}"));
    }

    void deviceInformation_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<qint64>("serial");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QList<int>>("bluetooth");
        QTest::addColumn<int>("output");
        QTest::newRow("text serial") << QByteArray(R"({"SN":"123","V":"1.2.3","BT":[3,2,0],"OD":1})") << qint64(123)
                                     << "1.2.3" << QList<int>{3, 2, 0} << 1;
        QTest::newRow("integer serial") << QByteArray(R"({"SN":77,"V":"2.0"})") << qint64(77) << "2.0" << QList<int>{} << -1;
        QTest::newRow("serial not a number") << QByteArray(R"({"SN":"abc"})") << qint64(0) << QString() << QList<int>{} << -1;
        QTest::newRow("serial of another type") << QByteArray(R"({"SN":true})") << qint64(0) << QString() << QList<int>{} << -1;
        QTest::newRow("A is not an object") << QByteArray(R"("busy")") << qint64(0) << QString() << QList<int>{} << -1;
    }

    void deviceInformation()
    {
        QFETCH(QByteArray, a);
        QFETCH(qint64, serial);
        QFETCH(QString, version);
        QFETCH(QList<int>, bluetooth);
        QFETCH(int, output);
        SimLink link;
        link.connectTo(link.one);
        runAsync(link.manager.readBattery());
        link.one->deviceInformation() = Json::parse(a.constData());
        BleVantorRepository repository(&link.manager);
        const DeviceInfo info = runAsync(repository.fetchVantorOneInfo());
        QCOMPARE(info.name, QStringLiteral("Vantor One"));
        QCOMPARE(info.batteryLevel, link.one->batteryLevel());
        QCOMPARE(info.serialNumber, serial);
        QCOMPARE(info.firmwareVersion.value_or(QString()), version);
        QCOMPARE(info.bluetoothStatuses.value_or(QList<int>{}), bluetooth);
        QCOMPARE(info.outputDeviceStatus.value_or(-1), output);
    }

    void deviceInformationOfTheWrongTypeIsATypeError_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::newRow("version as number") << QByteArray(R"({"V":12})");
        QTest::newRow("statuses as object") << QByteArray(R"({"BT":{"0":3}})");
        QTest::newRow("status as text") << QByteArray(R"({"BT":["3"]})");
        QTest::newRow("output as text") << QByteArray(R"({"OD":"1"})");
    }

    void deviceInformationOfTheWrongTypeIsATypeError()
    {
        QFETCH(QByteArray, a);
        SimLink link;
        link.connectTo(link.one);
        link.one->deviceInformation() = Json::parse(a.constData());
        BleVantorRepository repository(&link.manager);
        QVERIFY_THROWS_EXCEPTION(TypeError, runAsync(repository.fetchVantorOneInfo()));
    }

    void replyThatIsNotAJsonObjectGivesNothing()
    {
        SimLink link;
        link.connectTo(link.one);
        runAsync(link.manager.readBattery());
        link.one->faults().nonJsonReply = true;
        BleVantorRepository repository(&link.manager);
        QVERIFY(!runAsync(repository.sendJsonRequest(Json{{"A", "?"}})));

        link.one->faults().nonJsonReply = true;
        const DeviceInfo info = runAsync(repository.fetchVantorOneInfo());
        QCOMPARE(info.serialNumber, 0);
        QCOMPARE(info.batteryLevel, link.one->batteryLevel());
        QVERIFY(!info.firmwareVersion && !info.bluetoothStatuses && !info.outputDeviceStatus);
    }

    void malformedUtf8InAReplyIsReplaced()
    {
        SimLink link;
        link.connectTo(link.one);
        link.one->faults().nonUtf8Reply = true;
        BleVantorRepository repository(&link.manager);
        const auto reply = runAsync(repository.sendJsonRequest(Json{{"A", "?"}}));
        QVERIFY(reply);
        QCOMPARE(QString::fromStdString((*reply)["A"].get<std::string>()), QStringLiteral("\uFFFD\uFFFD"));
    }

    void transportErrorsReachTheCaller()
    {
        SimLink link;
        BleVantorRepository repository(&link.manager);
        QVERIFY_THROWS_EXCEPTION(StateError, runAsync(repository.fetchVantorConnectInfo()));
        link.connectTo(link.connect);
        link.connect->faults().resultForNextRequest = 5;
        QVERIFY_THROWS_EXCEPTION(DeviceError, runAsync(repository.fetchVantorConnectInfo()));
        link.connect->faults().dropReplies = 3;
        QVERIFY_THROWS_EXCEPTION(TimeoutError, runAsync(repository.fetchVantorConnectInfo()));
    }

    void oversizedRequestIsRefusedBeforeAnyWrite()
    {
        SimLink link;
        link.connectTo(link.one);
        BleVantorRepository repository(&link.manager);
        Json fits = Json{{"X", std::string(1368 - 8, 'a')}}; // {"X":"..."} is exactly 1,368 bytes
        QCOMPARE(fits.dump().size(), size_t(1368));
        link.one->faults().resultForNextRequest = 0;
        QVERIFY(runAsync(repository.sendJsonRequest(fits)));
        QCOMPARE(link.one->writtenPackets().size(), 6);

        link.one->clearLog();
        try {
            runAsync(repository.sendJsonRequest(Json{{"X", std::string(1368 - 7, 'a')}}));
            QFAIL("no error");
        } catch (const ArgumentError &e) {
            QCOMPARE(e.message(), QStringLiteral("Request body of 1369 bytes exceeds the maximum of 1368 bytes"));
        }
        QVERIFY(link.one->writtenPackets().isEmpty());
    }

    void placeholderRepository()
    {
        DefaultVantorRepository placeholder;
        const DeviceInfo one = runAsync(placeholder.fetchVantorOneInfo());
        const DeviceInfo connect = runAsync(placeholder.fetchVantorConnectInfo());
        QCOMPARE(one.name, QStringLiteral("Vantor One"));
        QCOMPARE(connect.name, QStringLiteral("Vantor Connect"));
        for (const DeviceInfo &info : {one, connect}) {
            QCOMPARE(info.batteryLevel, 90);
            QCOMPARE(info.serialNumber, 100100000);
            QCOMPARE(info.firmwareVersion, QStringLiteral("v1.0"));
            QVERIFY(!info.outputDeviceStatus && !info.bluetoothStatuses);
        }
    }
};

QTEST_GUILESS_MAIN(TestRepository)
#include "tst_repository.moc"
