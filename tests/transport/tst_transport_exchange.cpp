/*
 * Drives the BLE transport against the simulated One through SimLink. It covers exchanges with
 * their timeouts and retries, device result codes, multi-part replies, stale and unsolicited
 * packets, argument and state errors, and the raw and burst modes fed by firmwarePacket. Faults
 * set on the simulated device make each rule visible as an error message, a count of written
 * packets or an elapsed time. The fixture's clocks (150 ms response timeout, 20 ms between parts,
 * 2 ms between burst writes) set the timings the tests reason with.
 */
#include <QElapsedTimer>
#include <QtTest>

#include "errors.h"
#include "message_protocol.h"
#include "sim_fixture.h"
#include "test_suite.h"

using namespace vantor;
using namespace vantor::test;

namespace {

MessageHeader jsonHeader(qsizetype length)
{
    MessageHeader h;
    h.designator = 0x11;
    h.sourceId = 1;
    h.targetId = 2;
    h.messageLength = length;
    return h;
}

// Dumps the JSON compactly and splits it under jsonHeader, so messageLength is the dumped size.
QList<MessagePart> request(const Json &json)
{
    const QByteArray body = QByteArray::fromStdString(json.dump());
    return splitMessage(jsonHeader(body.size()), body);
}

// Builds a packet as the device would send it. A non-negative messageLength announces a total
// other than this body's size, which lets a test build the first part of a multi-part reply.
QByteArray packet(int type, const QByteArray &body, qint64 messageLength = -1)
{
    MessageHeader h;
    h.messageType = type;
    h.messageLength = messageLength < 0 ? body.size() : messageLength;
    return h.toBytes() + body;
}

QByteArray firmwarePacket(int index)
{
    MessageHeader h;
    h.messageType = 1;
    // The body is the index in decimal, so each packet of a burst differs.
    const QByteArray body = QByteArray::number(index);
    h.messageLength = body.size();
    return h.toBytes() + body;
}

// Runs f and returns the message of an E it throws. Any other std::exception comes back tagged,
// and no throw at all gives a fixed text, so a QCOMPARE shows which case happened.
template <typename E>
QString errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const E &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QStringLiteral("(other error) ") + QString::fromUtf8(e.what());
    }
    return QStringLiteral("(no error)");
}

} // namespace

class TestTransportExchange : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void singlePartRequestGetsItsReply()
    {
        SimLink link;
        link.connectTo(link.one);
        const QByteArray reply = runAsync(link.transport().sendMessage(request(Json{{"A", "?"}})));
        // The reply must carry the simulated One's SN field.
        QVERIFY(reply.contains("\"SN\":100200345"));
    }

    void multiPartRequestRetriesOnlyTheLastPart()
    {
        SimLink link;
        link.connectTo(link.one);
        link.one->faults().dropReplies = 3;
        // {"X":"a…a"} dumps to 500 + 8 = 508 bytes, which splits into 228, 228 and 52.
        const auto parts = request(Json{{"X", std::string(500, 'a')}});
        QCOMPARE(parts.size(), 3);

        QElapsedTimer clock;
        clock.start();
        const QString error = errorOf<TimeoutError>([&] { runAsync(link.transport().sendMessage(parts)); });
        QCOMPARE(error, QStringLiteral("BLE response timeout"));
        // Two pauses after the non-final parts plus three full attempts, at the least.
        QVERIFY(clock.elapsed() >= 2 * 20 + 3 * 150);

        const QList<QByteArray> written = link.one->writtenPackets();
        // Only the last part is sent again, so the three attempts give 2 + 3 = 5 writes.
        QCOMPARE(written.size(), 5);
        QCOMPARE(written[0], parts[0].toBytes());
        QCOMPARE(written[1], parts[1].toBytes());
        for (int i = 2; i < 5; ++i)
            QCOMPARE(written[i], parts[2].toBytes());
    }

    void retryAfterATimeoutCanSucceed()
    {
        SimLink link;
        link.connectTo(link.one);
        link.one->faults().dropReplies = 1;
        const QByteArray reply = runAsync(link.transport().sendMessage(request(Json{{"A", "?"}})));
        QVERIFY(reply.startsWith("{\"A\""));
        // One dropped reply costs one extra attempt of the single part.
        QCOMPARE(link.one->writtenPackets().size(), 2);
    }

    void deviceResultCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("error");
        // An RSLT of 0 comes back as an ordinary reply body. A non-zero one raises DeviceError
        // carrying that code, and an unlisted code is described as invalid data.
        QTest::newRow("success is a normal reply") << 0 << QString();
        QTest::newRow("invalid parameter") << 8 << "Device error: Invalid parameter (RSLT=8)";
        QTest::newRow("unknown code") << 99 << "Device error: Invalid data (RSLT=99)";
    }

    void deviceResultCodes()
    {
        QFETCH(int, code);
        QFETCH(QString, error);
        SimLink link;
        link.connectTo(link.one);
        link.one->faults().resultForNextRequest = code;
        QString got;
        try {
            const QByteArray reply = runAsync(link.transport().sendMessage(request(Json{{"A", "?"}})));
            QCOMPARE(reply, QByteArray("{\"RSLT\":0}"));
        } catch (const DeviceError &e) {
            got = e.message();
            QCOMPARE(e.code(), code);
        }
        QCOMPARE(got, error);
        QCOMPARE(link.one->writtenPackets().size(), 1); // device errors are not retried
    }

    void multiPartReplyJoinsAndSkipsDeviceMessages()
    {
        SimLink link;
        link.connectTo(link.one);
        // Dropping the device's own reply leaves only the injected packets, which arrive within
        // the first 150 ms attempt, to answer.
        link.one->faults().dropReplies = 1;
        const QByteArray first(228, 'x');
        const QByteArray second(72, 'y');
        link.one->sendPacket(packet(0, first, 300), 5ms);
        // Type 2 is a device message and must not join the reply.
        link.one->sendPacket(packet(2, "{\"EVT\":1}"), 6ms);
        link.one->sendPacket(packet(0, QByteArray(16, '\0')).left(16), 7ms); // header only: ignored
        // This part announces 50, yet the total stays 300 from the first part, so the reply ends
        // here at 228 + 72 bytes.
        link.one->sendPacket(packet(0, second, 50), 8ms);
        const QByteArray reply = runAsync(link.transport().sendMessage(request(Json{{"A", "?"}})));
        QCOMPARE(reply, first + second);
    }

    void replyWithAnEmptyBodyNeverCompletes()
    {
        SimLink link;
        link.connectTo(link.one);
        BleTransportConfig config = fastTransportConfig();
        // The real replies are dropped, and one empty-bodied reply lands in each 150 ms attempt
        // window. None may complete an attempt, so all three time out.
        link.one->faults().dropReplies = 3;
        for (auto delay : {5ms, 160ms, 320ms})
            link.one->sendPacket(packet(0, QByteArray()), delay);
        QCOMPARE(errorOf<TimeoutError>([&] { runAsync(link.transport().sendMessage(request(Json{{"A", "?"}}))); }),
                 QStringLiteral("BLE response timeout"));
    }

    void lateReplyIsDroppedAndDoesNotLeakIntoTheNextExchange()
    {
        BleTransportConfig config = fastTransportConfig();
        config.maxRetries = 1;
        SimLink link(config);
        link.connectTo(link.one);
        // The 250 ms latency overshoots the 150 ms timeout of the single attempt allowed by
        // maxRetries = 1.
        link.one->faults().replyLatency = 250ms;
        QCOMPARE(errorOf<TimeoutError>([&] { runAsync(link.transport().sendMessage(request(Json{{"A", "?"}}))); }),
                 QStringLiteral("BLE response timeout"));
        spin(200ms); // the late reply arrives with nothing waiting
        link.one->faults().replyLatency = 0ms;
        link.one->faults().resultForNextRequest = 0;
        // The answer must be this request's {"RSLT":0} and not the earlier late reply.
        QCOMPARE(runAsync(link.transport().sendMessage(request(Json{{"B", "?"}}))), QByteArray("{\"RSLT\":0}"));
    }

    void argumentAndStateErrors()
    {
        SimLink link;
        // The empty list is refused as an argument error even though the link was never connected.
        QCOMPARE(errorOf<ArgumentError>([&] { runAsync(link.transport().sendMessage({})); }),
                 QStringLiteral("No message parts to send"));
        const QString noLink = QStringLiteral("No connected device or writable characteristic");
        QCOMPARE(errorOf<StateError>([&] { runAsync(link.transport().sendMessage(request(Json{{"A", "?"}}))); }), noLink);
        QCOMPARE(errorOf<StateError>([&] { runAsync(link.transport().sendRawAndWaitForResponse(firmwarePacket(0))); }), noLink);
        QCOMPARE(errorOf<StateError>([&] { runAsync(link.transport().sendBurstRawAndWaitForAllResponses({firmwarePacket(0)})); }),
                 noLink);

        BleTransportConfig noRetries = fastTransportConfig();
        noRetries.maxRetries = 0;
        SimLink noAttempts(noRetries);
        noAttempts.connectTo(noAttempts.one);
        // Zero retries means no attempt at all: nothing is written and the timeout names the
        // count.
        QCOMPARE(errorOf<TimeoutError>([&] { runAsync(noAttempts.transport().sendMessage(request(Json{{"A", "?"}}))); }),
                 QStringLiteral("BLE response timeout after 0 retries"));
        QVERIFY(noAttempts.one->writtenPackets().isEmpty());
    }

    void linkLossDuringAnExchangeEndsItByTimeoutThenStateError()
    {
        SimLink link;
        link.connectTo(link.one);
        // The link drops after the first write, so the exchange must end in a StateError, with one
        // write made and the manager disconnected.
        link.one->faults().linkLossAfterWrites = 0;
        QCOMPARE(errorOf<StateError>([&] { runAsync(link.transport().sendMessage(request(Json{{"A", "?"}}))); }),
                 QStringLiteral("No connected device or writable characteristic"));
        QCOMPARE(link.one->writtenPackets().size(), 1);
        QVERIFY(!link.manager.isConnected());
    }

    void rawModeSkipsLogLinesAndDeviceMessages()
    {
        SimLink link;
        link.connectTo(link.one);
        // The reply comes after a log line whose level is not at its start and after two device
        // messages, all of which raw mode must skip.
        link.one->faults().logLinesBeforeReply = {"INFO: flash erased", "xx WARN: low battery"};
        link.one->faults().deviceMessagesBeforeReply = {2, 3};
        link.one->setFirmwareHandler([](const MessageHeader &, const QByteArray &) {
            return QList<QByteArray>{"{\"RSLT\":0,\"N\":\"abc\"}"};
        });
        const QByteArray body = runAsync(link.transport().sendRawAndWaitForResponse(firmwarePacket(0)));
        QCOMPARE(body, QByteArray("{\"RSLT\":0,\"N\":\"abc\"}"));
        QVERIFY(!link.transport().hasPendingRawResponse());
    }

    void rawModeWaitsUntilTheCallerGivesUp()
    {
        SimLink link;
        link.connectTo(link.one);
        // No answer is set up, so the wait ends only through the error handed to
        // failPendingRawResponse after 50 ms.
        QTimer::singleShot(50ms, &link.transport(), [&] {
            QVERIFY(link.transport().hasPendingRawResponse());
            link.transport().failPendingRawResponse(std::make_exception_ptr(TimeoutError("gave up")));
        });
        QCOMPARE(errorOf<TimeoutError>([&] { runAsync(link.transport().sendRawAndWaitForResponse(firmwarePacket(0))); }),
                 QStringLiteral("gave up"));
    }

    void burst_data()
    {
        QTest::addColumn<QList<QByteArray>>("replies");
        QTest::addColumn<QByteArray>("result");
        QTest::addColumn<int>("writes");
        const QByteArray ok = "{\"RSLT\":0}";
        // Each row gives one reply per packet. The burst returns the last counted reply, and a
        // reply with a non-zero numeric RSLT ends it early, after two writes in the second row.
        QTest::newRow("all acknowledged") << QList<QByteArray>{ok, ok, ok, ok, "{\"RSLT\":0,\"W\":5}"} << QByteArray("{\"RSLT\":0,\"W\":5}") << 5;
        QTest::newRow("error on the second") << QList<QByteArray>{ok, "{\"RSLT\":3}", ok, ok, ok} << QByteArray("{\"RSLT\":3}") << 2;
        // A quoted RSLT and bodies that are not JSON still count as acknowledgements.
        QTest::newRow("non-JSON and RSLT text count as replies")
                << QList<QByteArray>{"RSLT?", "{\"RSLT\":\"3\"}", "plain", ok, "last"} << QByteArray("last") << 5;
        QTest::newRow("log lines do not count")
                << QList<QByteArray>{"DEBUG: x", ok, ok, ok, ok, "done"} << QByteArray("done") << 5;
    }

    void burst()
    {
        QFETCH(QList<QByteArray>, replies);
        QFETCH(QByteArray, result);
        QFETCH(int, writes);
        SimLink link;
        link.connectTo(link.one);
        int index = 0;
        // One reply per packet; a log line is followed by the packet's real reply.
        link.one->setFirmwareHandler([&](const MessageHeader &, const QByteArray &) {
            QList<QByteArray> out;
            while (index < replies.size()) {
                out << replies[index++];
                if (!out.last().startsWith("DEBUG:"))
                    break;
            }
            return out;
        });
        QList<QByteArray> packets;
        for (int i = 0; i < 5; ++i)
            packets << firmwarePacket(i);
        QCOMPARE(runAsync(link.transport().sendBurstRawAndWaitForAllResponses(packets)), result);
        QCOMPARE(link.one->writtenPackets().size(), writes);
        // The extra wait gives any further write time to show up.
        spin(20ms);
        QCOMPARE(link.one->writtenPackets().size(), writes); // nothing written after completion
    }

    // A reply can only answer a packet already sent: replies beyond the packets
    // sent so far are stale (an earlier window acknowledged twice, a late
    // acknowledgement) and never complete a burst early.
    void burstCountsOnlyRepliesToPacketsSent_data()
    {
        // Each inner list is what the device answers to one write, taken in write order.
        QTest::addColumn<QList<QList<QByteArray>>>("answers");
        const QByteArray stale = "{\"RSLT\":0,\"P\":\"old\"}";
        auto ack = [](int i) { return QByteArray("{\"RSLT\":0,\"P\":") + QByteArray::number(i) + "}"; };
        // Six replies to the first packet still count as one, so the burst must not complete
        // before ack(4).
        QTest::newRow("earlier window acknowledged again")
                << QList<QList<QByteArray>>{{stale, stale, stale, stale, stale, ack(0)}, {ack(1)}, {ack(2)}, {ack(3)}, {ack(4)}};
        QTest::newRow("every packet acknowledged twice")
                << QList<QList<QByteArray>>{{ack(0), ack(0)}, {ack(1), ack(1)}, {ack(2), ack(2)}, {ack(3), ack(3)}, {ack(4), ack(4)}};
        // The first write gets no answer; three replies injected before the burst opens must not
        // count toward it.
        QTest::newRow("stale replies before the first packet was sent")
                << QList<QList<QByteArray>>{{}, {ack(0), ack(1)}, {ack(2)}, {ack(3)}, {ack(4)}};
    }

    void burstCountsOnlyRepliesToPacketsSent()
    {
        QFETCH(QList<QList<QByteArray>>, answers);
        SimLink link;
        link.connectTo(link.one);
        int index = 0;
        link.one->setFirmwareHandler([&](const MessageHeader &, const QByteArray &) { return answers.value(index++); });
        if (answers.first().isEmpty()) {
            // Replies already on their way when the burst opens.
            for (int i = 0; i < 3; ++i)
                link.one->sendPacket(packet(1, "{\"RSLT\":0}"));
        }
        QList<QByteArray> packets;
        for (int i = 0; i < 5; ++i)
            packets << firmwarePacket(i);
        const QByteArray body = runAsync(link.transport().sendBurstRawAndWaitForAllResponses(packets));
        QCOMPARE(link.one->writtenPackets().size(), 5);
        QCOMPARE(body, QByteArray("{\"RSLT\":0,\"P\":4}"));
        QVERIFY(!link.transport().hasPendingRawResponse());
    }

    // The writes of a burst keep their schedule from the first one: write k
    // never sooner than k delays after it (the fixture's delay is 2 ms).
    void burstWritesAreNeverEarlierThanTheirSchedule()
    {
        SimLink link;
        link.connectTo(link.one);
        QElapsedTimer clock;
        QList<qint64> writtenAt;
        link.one->setFirmwareHandler([&](const MessageHeader &, const QByteArray &) {
            if (writtenAt.isEmpty())
                clock.start();
            writtenAt << clock.nsecsElapsed();
            return QList<QByteArray>{"{\"RSLT\":0}"};
        });
        QList<QByteArray> packets;
        for (int i = 0; i < 8; ++i)
            packets << firmwarePacket(i);
        runAsync(link.transport().sendBurstRawAndWaitForAllResponses(packets));
        QCOMPARE(writtenAt.size(), 8);
        for (int k = 1; k < writtenAt.size(); ++k)
            QVERIFY2(writtenAt[k] >= k * 2'000'000LL, qPrintable(QStringLiteral("write %1 at %2 ns").arg(k).arg(writtenAt[k])));
    }

    void unsolicitedNotificationNeverReachesALaterExchange()
    {
        SimLink link;
        link.connectTo(link.one);
        // An RSLT of 5 arriving before any request would surface as a device error if it leaked
        // into the exchange.
        link.one->sendPacket(packet(0, "{\"RSLT\":5}"));
        link.one->sendPacket(packet(2, "{\"EVT\":1}"));
        // The pause delivers both packets before the request is sent.
        spin(10ms);
        const QByteArray reply = runAsync(link.transport().sendMessage(request(Json{{"A", "?"}})));
        QVERIFY(reply.startsWith("{\"A\""));
    }
};

VANTOR_TEST_GUILESS_MAIN(TestTransportExchange)
#include "tst_transport_exchange.moc"
