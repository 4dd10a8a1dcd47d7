/*
 * Exercises BleVantorRepository over a simulated BluetoothManager: how a JSON request is framed
 * into packets and which designator byte leads them, how the A group becomes DeviceInfo, how
 * transport and device failures surface as exceptions, the body size limit checked before any
 * write, and the rules that decide whether an incoming reply answers the pending request. SimLink
 * supplies the manager and two simulated devices, one and connect, whose faults and written-packet
 * logs the tests set and inspect; a device must be connected with connectTo before requests
 * succeed. DefaultVantorRepository is checked for its fixed placeholder data.
 */
#include <QtTest>

#include "ble_vantor_repository.h"
#include "errors.h"
#include "reply_matching.h"
#include "sim_fixture.h"
#include "test_suite.h"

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
        // A 16-byte header followed by the 9-byte body {"A":"?"} gives 25 bytes.
        QCOMPARE(written[0].size(), 25);
        QCOMPARE(written[0].left(16).toHex(' '), QByteArray("11 00 01 00 00 00 00 02 00 00 00 00 00 09 00 00"));
        // The JSON body starts right after the 16-byte header.
        QCOMPARE(written[0].mid(16), QByteArray("{\"A\":\"?\"}"));
    }

    void designatorFollowsTheDeviceKind_data()
    {
        QTest::addColumn<int>("productId");
        QTest::addColumn<int>("designator");
        // One and an unknown product ID both use designator 0x11; Connect uses 0x01.
        QTest::newRow("One") << 0xF121 << 0x11;
        QTest::newRow("Connect") << 0xF122 << 0x01;
        QTest::newRow("unknown kind") << 0x1234 << 0x11;
    }

    void designatorFollowsTheDeviceKind()
    {
        QFETCH(int, productId);
        QFETCH(int, designator);
        SimLink link;
        // The product ID is set before connecting, so the designator follows that ID rather than
        // which simulated device is used.
        link.connect->setProductId(productId);
        link.connectTo(link.connect);
        BleVantorRepository repository(&link.manager);
        QCOMPARE(repository.designatorForCurrentDevice(), designator);
        runAsync(repository.sendJsonRequest(Json{{"A", "?"}}));
        // An explicit designator argument overrides the one chosen for the device.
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
        // A 400-character member makes the body too long for one packet, so it goes out in two.
        request["Z"] = std::string(400, 'z');
        request["A"] = 0.2;
        request["M"] = 150.0;
        // Makes the device answer {"RSLT":0}, so the reply is known.
        link.one->faults().resultForNextRequest = 0;
        const auto reply = runAsync(repository.sendJsonRequest(request));
        QCOMPARE(QString::fromStdString(reply->dump()), QStringLiteral("{\"RSLT\":0}"));
        QCOMPARE(link.one->writtenPackets().size(), 2);
        // Joining the bodies after each 16-byte header rebuilds the JSON: members keep insertion
        // order Z, A, M, and 150.0 keeps its decimal point.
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
        // SN may be digits in a string or an integer; BT and OD are optional and default to empty
        // or -1 here.
        QTest::newRow("text serial") << QByteArray(R"({"SN":"123","V":"1.2.3","BT":[3,2,0],"OD":1})") << qint64(123)
                                     << "1.2.3" << QList<int>{3, 2, 0} << 1;
        QTest::newRow("integer serial") << QByteArray(R"({"SN":77,"V":"2.0"})") << qint64(77) << "2.0" << QList<int>{} << -1;
        // An SN that is not a number, or of another type, gives serial 0 instead of an error.
        QTest::newRow("serial not a number") << QByteArray(R"({"SN":"abc"})") << qint64(0) << QString() << QList<int>{} << -1;
        QTest::newRow("serial of another type") << QByteArray(R"({"SN":true})") << qint64(0) << QString() << QList<int>{} << -1;
        // When A is not an object, every optional field is absent and the serial is 0.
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
        // Reading the battery first lets the info carry the device's level.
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

    // Wrong types in V, BT, a BT entry or OD throw TypeError, unlike SN, which falls back to 0.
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
        // A reply that is not a JSON object makes sendJsonRequest return no value.
        QVERIFY(!runAsync(repository.sendJsonRequest(Json{{"A", "?"}})));

        // The second request also gets a non-JSON reply; fetchVantorOneInfo still returns the name
        // and battery with serial 0.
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
        // Each invalid byte sequence in the reply becomes U+FFFD, here two of them.
        QCOMPARE(QString::fromStdString((*reply)["A"].get<std::string>()), QStringLiteral("\uFFFD\uFFFD"));
    }

    void transportErrorsReachTheCaller()
    {
        SimLink link;
        BleVantorRepository repository(&link.manager);
        // Without a connected device the request fails with StateError before anything is sent.
        QVERIFY_THROWS_EXCEPTION(StateError, runAsync(repository.fetchVantorConnectInfo()));
        link.connectTo(link.connect);
        // A non-zero result in the reply becomes DeviceError.
        link.connect->faults().resultForNextRequest = 5;
        QVERIFY_THROWS_EXCEPTION(DeviceError, runAsync(repository.fetchVantorConnectInfo()));
        // Dropping three replies in a row ends in TimeoutError.
        link.connect->faults().dropReplies = 3;
        QVERIFY_THROWS_EXCEPTION(TimeoutError, runAsync(repository.fetchVantorConnectInfo()));
    }

    void oversizedRequestIsRefusedBeforeAnyWrite()
    {
        SimLink link;
        link.connectTo(link.one);
        BleVantorRepository repository(&link.manager);
        // The 1,360 a's plus 8 bytes of braces, quotes, colon and key make 1,368.
        Json fits = Json{{"X", std::string(1368 - 8, 'a')}}; // {"X":"..."} is exactly 1,368 bytes
        QCOMPARE(fits.dump().size(), size_t(1368));
        link.one->faults().resultForNextRequest = 0;
        QVERIFY(runAsync(repository.sendJsonRequest(fits)));
        // A body exactly at the limit is sent, as six packets.
        QCOMPARE(link.one->writtenPackets().size(), 6);

        link.one->clearLog();
        try {
            // One more character gives 1,369 bytes, refused with ArgumentError before any packet
            // is written.
            runAsync(repository.sendJsonRequest(Json{{"X", std::string(1368 - 7, 'a')}}));
            QFAIL("no error");
        } catch (const ArgumentError &e) {
            QCOMPARE(e.message(), QStringLiteral("Request body of 1369 bytes exceeds the maximum of 1368 bytes"));
        }
        QVERIFY(link.one->writtenPackets().isEmpty());
    }

    // Replies carry no reference to their request: one that cannot answer
    // the request (a late or repeated reply to an earlier one, or a value
    // another client read) is ignored and the request keeps waiting.
    void repliesThatDoNotBelongToTheRequestAreIgnored_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<Json>("first");
        QTest::addColumn<Json>("second");
        QTest::addColumn<Json>("expected");
        const Json bt1Name{{"OD", {{"BT1", {{"DN", "Desk PC"}}}}}};
        const Json readBt0{{"OD", {{"BT0", "?"}}}};
        const Json readBt1{{"OD", {{"BT1", "?"}}}};
        // "late" makes the device repeat each reply later, so the first request's reply also
        // arrives during the second; "foreign" injects a copy of the first reply before the real
        // one.
        QTest::newRow("read after a read, earlier reply late") << "late" << Json{{"H", "?"}} << Json{{"DC", "?"}} << Json{{"DC", {}}};
        QTest::newRow("item read after an item read of the same group, earlier reply late")
                << "late" << readBt0 << readBt1 << Json{{"OD", {{"BT1", {}}}}};
        QTest::newRow("write after a read, earlier reply late") << "late" << readBt0 << bt1Name << Json{{"RSLT", 0}};
        QTest::newRow("read of a group, another client's value first")
                << "foreign" << Json{{"DC", "?"}} << Json{{"H", "?"}} << Json{{"H", {}}};
        QTest::newRow("write, another client's value first") << "foreign" << Json{{"DC", "?"}} << bt1Name << Json{{"RSLT", 0}};
    }

    void repliesThatDoNotBelongToTheRequestAreIgnored()
    {
        QFETCH(QString, fault);
        QFETCH(Json, first);
        QFETCH(Json, second);
        QFETCH(Json, expected);
        SimLink link;
        link.connectTo(link.one);
        BleVantorRepository repository(&link.manager);
        if (fault == QLatin1String("late"))
            link.one->faults().repeatRepliesLate = true;
        const std::optional<Json> firstReply = runAsync(repository.sendJsonRequest(first));
        // The first request must be answered by a reply holding its own group key.
        QVERIFY(firstReply && firstReply->contains(first.begin().key()));
        if (fault == QLatin1String("foreign"))
            link.one->faults().foreignRepliesBeforeReply = {QByteArray::fromStdString(firstReply->dump())};

        const std::optional<Json> reply = runAsync(repository.sendJsonRequest(second));
        QVERIFY(reply);
        // The reply holds exactly the groups (and items) expected, never the earlier one's.
        QCOMPARE(reply->size(), expected.size());
        for (const auto &[key, value] : expected.items()) {
            QVERIFY2(reply->contains(key), reply->dump().c_str());
            if (!value.is_object())
                continue;
            for (const auto &[item, inner] : value.items())
                QVERIFY2((*reply)[key].contains(item), reply->dump().c_str());
        }
        // Answered at the first attempt, within the same time-out.
        QCOMPARE(link.one->receivedRequests().size(), 2);
    }

    // A "?" read is answered by a reply holding its group or by RSLT; an item read needs its item
    // inside the group object; a write is answered only by RSLT; a request mixing both is answered
    // by its read group; an empty object answers nothing.
    void replyMatchingRules_data()
    {
        QTest::addColumn<Json>("request");
        QTest::addColumn<Json>("reply");
        QTest::addColumn<bool>("answers");
        const Json write{{"H", {{"VL", 2}}}};
        QTest::newRow("read: its group") << Json{{"H", "?"}} << Json{{"H", {{"VL", 1}}}} << true;
        QTest::newRow("read: RSLT") << Json{{"H", "?"}} << Json{{"RSLT", 0}} << true;
        QTest::newRow("read: another group") << Json{{"H", "?"}} << Json{{"C", {}}} << false;
        QTest::newRow("read of two groups: one of them") << Json{{"H", "?"}, {"C", "?"}} << Json{{"C", {}}} << true;
        QTest::newRow("item read: its item") << Json{{"OD", {{"BT2", "?"}}}} << Json{{"OD", {{"BT2", {}}}}} << true;
        QTest::newRow("item read: another item") << Json{{"OD", {{"BT2", "?"}}}} << Json{{"OD", {{"BT0", {}}}}} << false;
        QTest::newRow("item read: the group as a value") << Json{{"OD", {{"BT2", "?"}}}} << Json{{"OD", 1}} << false;
        QTest::newRow("write: RSLT") << write << Json{{"RSLT", 0}} << true;
        QTest::newRow("write: a read reply of its group") << write << Json{{"H", {{"VL", 1}}}} << false;
        QTest::newRow("read and write: the read group") << Json{{"H", "?"}, {"C", {{"X", 1}}}} << Json{{"H", {}}} << true;
        QTest::newRow("empty reply") << Json{{"H", "?"}} << Json::object() << false;
    }

    void replyMatchingRules()
    {
        QFETCH(Json, request);
        QFETCH(Json, reply);
        QFETCH(bool, answers);
        QCOMPARE(replyAnswersRequest(request, reply), answers);
        // The body form must give the same answer as the parsed form.
        QCOMPARE(replyBodyAnswersRequest(request, QByteArray::fromStdString(reply.dump())), answers);
        // What is not a JSON object is left to the repository.
        QVERIFY(replyBodyAnswersRequest(request, "INFO: not JSON"));
    }

    void placeholderRepository()
    {
        // The placeholder needs no link and returns fixed data for both kinds.
        DefaultVantorRepository placeholder;
        const DeviceInfo one = runAsync(placeholder.fetchVantorOneInfo());
        const DeviceInfo connect = runAsync(placeholder.fetchVantorConnectInfo());
        QCOMPARE(one.name, QStringLiteral("Vantor One"));
        QCOMPARE(connect.name, QStringLiteral("Vantor Connect"));
        for (const DeviceInfo &info : {one, connect}) {
            // Both kinds share battery 90, serial 100100000 and firmware "v1.0", with no statuses.
            QCOMPARE(info.batteryLevel, 90);
            QCOMPARE(info.serialNumber, 100100000);
            QCOMPARE(info.firmwareVersion, QStringLiteral("v1.0"));
            QVERIFY(!info.outputDeviceStatus && !info.bluetoothStatuses);
        }
    }
};

VANTOR_TEST_GUILESS_MAIN(TestRepository)
#include "tst_repository.moc"
