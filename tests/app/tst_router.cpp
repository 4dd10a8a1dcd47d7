/*
 * Drives a Router built over appRouteTable() with a locator that maps each screen name to a test:/
 * URL, and checks its stack. go replaces the whole stack, push adds to it, and pop and maybePop
 * take from it. pushAndWait's coroutine resumes with the value handed to pop, or with an invalid
 * QVariant when go clears the screen. Failed navigation must emit navigationFailed and leave the
 * stack alone, a FakeGuard stands in for the pop guard that maybePop consults, and a
 * DeviceWriteQueue turn holds back requests until the write ends.
 */
#include <QSignalSpy>
#include <QTest>

#include "async_test.h"
#include "errors.h"
#include "router.h"
#include "test_suite.h"

using namespace vantor;

namespace {

// Every screen is present except the ones named here.
Router::ScreenLocator locatorWithout(QStringList missing)
{
    // The list is captured by value, so the locator keeps working after the argument is gone; an
    // empty QUrl marks a screen as not built.
    return [missing](const QString &screen) {
        return missing.contains(screen) ? QUrl() : QUrl(QStringLiteral("test:/%1.qml").arg(screen));
    };
}

// Stands in for a screen's unsaved-changes guard.
class FakeGuard : public QObject {
    Q_OBJECT
public:
    // Counts the router's calls to requestBack, which Q_INVOKABLE makes callable by name through
    // the meta-object system.
    int backRequests = 0;
    Q_INVOKABLE void requestBack() { ++backRequests; }
};

} // namespace

class TestRouter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void goReplacesAndPushStacks();
    void pushCompletesWithThePopResult();
    void goCompletesPushedScreensWithoutResult();
    void unknownOrUnavailableChangesNothing_data();
    void unknownOrUnavailableChangesNothing();
    void maybePopAsksTheGuard();
    void backDuringASaveWaitsForIt();
    void modelRolesCarryTheScreenAndItsParameters();
};

void TestRouter::goReplacesAndPushStacks()
{
    Router router(appRouteTable(), locatorWithout({}));
    QVERIFY(router.go("/"));
    router.push("/vone/home");
    router.push("/vone/bt-action/2");
    QCOMPARE(router.locations(), (QStringList{"/", "/vone/home", "/vone/bt-action/2"}));
    QVERIFY(router.canPop());

    QVERIFY(router.go("/vconnect/home"));
    QCOMPARE(router.locations(), QStringList{"/vconnect/home"});
    QVERIFY(!router.canPop());
    // After go only the root entry is left, so pop returns false and depth stays 1.
    QVERIFY(!router.pop());
    QCOMPARE(router.depth(), 1);
}

void TestRouter::pushCompletesWithThePopResult()
{
    Router router(appRouteTable(), locatorWithout({}));
    router.go("/");
    bool done = false;
    QVariant result;
    // pushAndWait suspends until the pushed screen is popped; the 20 ms spin checks that it stays
    // suspended while the screen is on top.
    auto waiter = [&]() -> QCoro::Task<void> {
        result = co_await router.pushAndWait("/vone/home");
        done = true;
    };
    auto task = waiter();
    test::spin(std::chrono::milliseconds(20));
    QVERIFY(!done);
    QCOMPARE(router.currentScreen(), QStringLiteral("VOneDeviceHomeScreen"));

    // The value given to pop becomes the awaited result, and the stack falls back to the root.
    QVERIFY(router.pop(QStringLiteral("picked")));
    QTRY_VERIFY(done);
    QCOMPARE(result.toString(), QStringLiteral("picked"));
    QCOMPARE(router.locations(), QStringList{"/"});
}

void TestRouter::goCompletesPushedScreensWithoutResult()
{
    Router router(appRouteTable(), locatorWithout({}));
    router.go("/");
    QList<QVariant> results;
    auto waiter = [&](QString location) -> QCoro::Task<void> {
        // go("/") removes both pushed entries, and each waiter then resumes with an invalid
        // QVariant instead of a result.
        results.append(co_await router.pushAndWait(location, QStringLiteral("extra")));
    };
    auto first = waiter("/vone/home");
    auto second = waiter("/vone/device-info");
    router.go("/");
    QTRY_COMPARE(results.size(), 2);
    QVERIFY(!results.at(0).isValid());
    QVERIFY(!results.at(1).isValid());
}

void TestRouter::unknownOrUnavailableChangesNothing_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown path") << "/vone/nothing" << "No route for \"/vone/nothing\"";
    QTest::newRow("bad integer") << "/vone/bt-action/x"
                                 << "Cannot open \"/vone/bt-action/x\": Path parameter deviceNumber must be a decimal "
                                    "integer, not \"x\"";
    QTest::newRow("screen not built") << "/vone/gesture" << "No screen VOneGestureScreen for \"/vone/gesture\" in this build";
}

void TestRouter::unknownOrUnavailableChangesNothing()
{
    QFETCH(QString, location);
    QFETCH(QString, message);
    // VOneGestureScreen is left out of the locator, so the screen-not-built row fails at the
    // screen lookup even though routing succeeds.
    Router router(appRouteTable(), locatorWithout({"VOneGestureScreen"}));
    router.go("/");
    QSignalSpy failed(&router, &Router::navigationFailed);
    QSignalSpy changed(&router, &Router::stackChanged);

    // There are three attempts per row: go returns false, push returns nothing, and pushAndWait
    // throws a VantorError. Each emits navigationFailed once and none emits stackChanged.
    QVERIFY(!router.go(location));
    router.push(location);
    try {
        test::runAsync(router.pushAndWait(location));
        QFAIL("pushAndWait succeeded");
    } catch (const VantorError &e) {
        QCOMPARE(e.message(), message);
    }

    QCOMPARE(failed.count(), 3);
    QCOMPARE(failed.first().first().toString(), message);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(router.locations(), QStringList{"/"});
    QVERIFY(!router.canNavigate(location));
    // An unavailable location has an empty source URL, while a routable one maps through the
    // locator.
    QVERIFY(router.sourceOf(location).isEmpty());
    QCOMPARE(router.sourceOf(QStringLiteral("/vone/home")), QUrl(QStringLiteral("test:/VOneDeviceHomeScreen.qml")));
}

void TestRouter::maybePopAsksTheGuard()
{
    Router router(appRouteTable(), locatorWithout({}));
    router.go("/");
    router.push("/vconnect/home");
    router.push("/vconnect/device-info");
    FakeGuard guard;
    router.setPopGuard(&guard);

    // With a guard set, maybePop only asks the guard to go back and leaves the stack as it was, at
    // depth 3.
    router.maybePop();
    QCOMPARE(guard.backRequests, 1);
    QCOMPARE(router.depth(), 3);

    router.pop();
    router.maybePop(); // the home screen has no guard
    QCOMPARE(router.locations(), QStringList{"/"});
    router.maybePop(); // nothing below the root
    QCOMPARE(router.depth(), 1);
}

// A back request while a write runs is made once it ended, on the screen it
// was asked on only.
void TestRouter::backDuringASaveWaitsForIt()
{
    Router router(appRouteTable(), locatorWithout({}));
    DeviceWriteQueue writes;
    // Back requests are held while this queue has a write turn out.
    router.holdBackWhileWriting(&writes);
    router.go("/");
    router.push("/vconnect/home");
    router.push("/vconnect/device-info");
    FakeGuard guard;
    router.setPopGuard(&guard);

    // Holding this turn stands for a save in progress, so the maybePop after it is left waiting
    // until end() is called.
    DeviceWriteQueue::Turn save = test::runAsync(writes.take());
    router.maybePop();
    QVERIFY(router.isBackWaiting());
    QCOMPARE(guard.backRequests, 0);
    QCOMPARE(router.depth(), 3);
    save.end();
    // The guard decides now (a failed save asks about the changes again).
    QCOMPARE(guard.backRequests, 1);
    QVERIFY(!router.isBackWaiting());

    // A screen left otherwise meanwhile: the waiting back request goes.
    save = test::runAsync(writes.take());
    // The device-info pushed next is a new entry, and its back request waits; the pop after it
    // removes that entry, so ending the save must not pop /vconnect/home as well.
    router.pop();
    router.push("/vconnect/device-info");
    router.maybePop();
    router.pop();
    save.end();
    QCOMPARE(router.locations(), (QStringList{"/", "/vconnect/home"}));
}

void TestRouter::modelRolesCarryTheScreenAndItsParameters()
{
    Router router(appRouteTable(), locatorWithout({}));
    router.go("/");
    router.push("/vone/bt-action/3");
    // Row 0 is the root and row 1 the pushed bt-action; its outputIndex 2 comes from device number
    // 3 minus one.
    QCOMPARE(router.rowCount(), 2);
    const QModelIndex top = router.index(1);
    QCOMPARE(router.data(top, Router::SourceRole).toUrl(), QUrl("test:/BluetoothActionScreen.qml"));
    QCOMPARE(router.data(top, Router::PropertiesRole).toMap().value("outputIndex").toInt(), 2);
    QCOMPARE(router.data(top, Router::LocationRole).toString(), QStringLiteral("/vone/bt-action/3"));
    // roleNames must expose the parameter map under the name properties.
    QVERIFY(router.roleNames().values().contains("properties"));
}

VANTOR_TEST_GUILESS_MAIN(TestRouter)
#include "tst_router.moc"
