/*
 * Checks the 16-byte message header and the cutting and joining of message bodies. It covers the
 * header's byte layout and round trip, the truncation of wide values, the refusal of short input,
 * the part sizes and header fields of splitMessage, and when MessageJoiner reports a message
 * complete.
 */
#include <QtTest>

#include "errors.h"
#include "message_protocol.h"
#include "test_suite.h"

using namespace vantor;

class TestMessageFrame : public QObject {
    Q_OBJECT

    static MessageHeader requestTemplate()
    {
        MessageHeader h;
        h.designator = 0x11;
        h.sourceId = 1;
        h.targetId = 2;
        return h;
    }

private Q_SLOTS:
    void headerRoundTripsEveryFieldLittleEndian()
    {
        MessageHeader h;
        h.designator = 0x11;
        h.sequenceNumber = 3;
        h.sourceId = 1;
        h.sourceAddress = 1;
        h.targetId = 2;
        h.targetAddress = 0x04030201;
        h.messageType = 1;
        h.messageLength = 300;
        h.messagePart = 3;
        const QByteArray bytes = h.toBytes();
        // The expected hex traces the layout: designator at byte 0, sequence at 1, source id at 2,
        // source address at 3–6 (01 00 00 00), target id at 7, target address at 8–11 (0x04030201
        // as 01 02 03 04), type at 12, length at 13–14 (300 = 0x012C as 2c 01) and part at 15.
        QCOMPARE(bytes.toHex(' '), QByteArray("11 03 01 01 00 00 00 02 01 02 03 04 01 2c 01 03"));
        QCOMPARE(MessageHeader::fromBytes(bytes), h);
    }

    void valuesWiderThanTheirFieldKeepLowBytes()
    {
        MessageHeader h;
        h.designator = 0x1FF;
        h.messageLength = 0x12345;
        const QByteArray bytes = h.toBytes();
        // 0x1FF keeps only 0xFF, and 0x12345 keeps 0x2345 stored low byte first, so its 0x01 is
        // dropped.
        QCOMPARE(quint8(bytes[0]), quint8(0xFF));
        QCOMPARE(quint8(bytes[13]), quint8(0x45));
        QCOMPARE(quint8(bytes[14]), quint8(0x23));
    }

    void fromBytesReadsOnlyTheFirstSixteenBytes()
    {
        QByteArray bytes = requestTemplate().toBytes() + QByteArray("tail");
        QCOMPARE(bytes.size(), 20);
        QCOMPARE(MessageHeader::fromBytes(bytes), requestTemplate());
    }

    void fromBytesRefusesShortInput()
    {
        try {
            MessageHeader::fromBytes(QByteArray(10, '\0'));
            QFAIL("no error");
        } catch (const ArgumentError &e) {
            QCOMPARE(e.message(), QStringLiteral("Invalid header length: 10, expected 16"));
        }
    }

    void copyWithReplacesOnlyThePartFields()
    {
        const MessageHeader h = requestTemplate().copyWith(4, 99, 5);
        MessageHeader expected = requestTemplate();
        expected.sequenceNumber = 4;
        expected.messageLength = 99;
        expected.messagePart = 5;
        QCOMPARE(h, expected);
    }

    void split_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QList<int>>("sliceSizes");
        // A part carries at most 228 body bytes, and there are at most six parts, so a body past
        // 1368 bytes is cut. An empty body still gives one empty part.
        QTest::newRow("empty") << 0 << QList<int>{0};
        QTest::newRow("one byte") << 1 << QList<int>{1};
        QTest::newRow("one full part") << 228 << QList<int>{228};
        QTest::newRow("one byte over") << 229 << QList<int>{228, 1};
        QTest::newRow("six full parts") << 1368 << QList<int>{228, 228, 228, 228, 228, 228};
        QTest::newRow("never a seventh part") << 1400 << QList<int>{228, 228, 228, 228, 228, 228};
    }

    void split()
    {
        QFETCH(int, length);
        QFETCH(QList<int>, sliceSizes);
        QByteArray body(length, '\0');
        // The bytes cycle through 0..250, so a slice that is out of place or repeated shows up
        // when the slices are joined.
        for (int i = 0; i < length; ++i)
            body[i] = char(i % 251);
        const QList<MessagePart> parts = splitMessage(requestTemplate(), body);
        QCOMPARE(parts.size(), sliceSizes.size());
        QByteArray joined;
        for (int i = 0; i < parts.size(); ++i) {
            const MessageHeader &h = parts[i].header();
            QCOMPARE(parts[i].body().size(), sliceSizes[i]);
            QCOMPARE(h.messagePart, i);
            QCOMPARE(h.sequenceNumber, i);
            // Each part carries the whole body's length rather than its slice's length.
            QCOMPARE(h.messageLength, length);
            QCOMPARE(h.designator, 0x11);
            QCOMPARE(h.sourceId, 1);
            QCOMPARE(h.targetId, 2);
            QCOMPARE(parts[i].toBytes(), h.toBytes() + parts[i].body());
            joined += parts[i].body();
        }
        QCOMPARE(joined, body.left(maxMessageBodySize));
    }

    void joinerCompletesOnTheExpectedTotalInArrivalOrder()
    {
        MessageHeader first;
        first.messageLength = 300;
        first.messagePart = 1; // part numbers are not used for ordering
        MessageHeader second;
        second.messageLength = 50; // later parts do not change the total
        second.messagePart = 0;

        MessageJoiner joiner;
        // The first part's length of 300 sets the total: 228 bytes falls short, and 228 + 72
        // completes the message.
        QVERIFY(!joiner.append(first, QByteArray(228, 'a')));
        QVERIFY(joiner.append(second, QByteArray(72, 'b')));
        QCOMPARE(joiner.buffer(), QByteArray(228, 'a') + QByteArray(72, 'b'));
    }

    void joinerNeverCompletesOnAnEmptyMessage()
    {
        MessageJoiner joiner;
        // A default header announces a length of 0, and the test expects that to never count as
        // complete.
        QVERIFY(!joiner.append(MessageHeader{}, QByteArray()));
        QVERIFY(!joiner.isComplete());
    }
};

VANTOR_TEST_GUILESS_MAIN(TestMessageFrame)
#include "tst_message_frame.moc"
