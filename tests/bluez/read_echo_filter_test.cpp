// Telling BlueZ's read echoes apart from notifications.

#include <QTest>

#include "read_echo_filter.h"
#include "test_suite.h"

using vantor::bluez::ReadEchoFilter;
using namespace std::chrono_literals;

class ReadEchoFilterTest : public QObject {
    Q_OBJECT

    const QString path = QStringLiteral("/org/bluez/hci0/dev_F1_21_00_00_00_01/service0012/char0015");

private Q_SLOTS:
    void withoutReadsEverythingIsANotification()
    {
        ReadEchoFilter filter;
        QVERIFY(filter.accept(path, "a"));
        QVERIFY(filter.accept(path, "a"));
    }

    void echoBeforeTheReplyIsDropped()
    {
        ReadEchoFilter filter;
        filter.readStarted(path);
        QVERIFY(!filter.accept(path, "n1")); // a notification during the read: held
        QVERIFY(!filter.accept(path, "r"));  // the echo
        QCOMPARE(filter.readFinished(path, QByteArray("r")), QList<QByteArray>{"n1"});
        QVERIFY(filter.accept(path, "r")); // a later equal value is a notification again
    }

    void echoAfterTheReplyIsDroppedOnce()
    {
        ReadEchoFilter filter;
        filter.readStarted(path);
        QVERIFY(filter.readFinished(path, QByteArray("r")).isEmpty());
        QVERIFY(filter.accept(path, "n1"));
        QVERIFY(!filter.accept(path, "r"));
        QVERIFY(filter.accept(path, "r"));
    }

    void anUnseenEchoExpires()
    {
        ReadEchoFilter filter(20ms);
        filter.readStarted(path);
        filter.readFinished(path, QByteArray("r"));
        QTest::qWait(40);
        QVERIFY(filter.accept(path, "r"));
    }

    void aFailedReadReleasesWhatWasHeld()
    {
        ReadEchoFilter filter;
        filter.readStarted(path);
        filter.readStarted(path);
        QVERIFY(!filter.accept(path, "n1"));
        QVERIFY(filter.readFinished(path, std::nullopt).isEmpty()); // another read still runs
        QVERIFY(!filter.accept(path, "n2"));
        QCOMPARE(filter.readFinished(path, std::nullopt), (QList<QByteArray>{"n1", "n2"}));
    }

    void characteristicsAreIndependent()
    {
        ReadEchoFilter filter;
        filter.readStarted(path);
        QVERIFY(filter.accept(path + QStringLiteral("0"), "n"));
    }
};

VANTOR_TEST_GUILESS_MAIN(ReadEchoFilterTest)
#include "read_echo_filter_test.moc"
