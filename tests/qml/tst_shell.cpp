/*
 * Checks the app shell's home screen and navigation against a simulated Bluetooth central: the
 * device list and its empty states, connecting by tapping a card, the router's stack, how often
 * the list refreshes, and the alerts for a refused or lost link. Each test builds a ShellFixture
 * over a central, either the demo central or one built by centralWith. It drives the UI with
 * clicks, keys and direct AppState calls. It then checks QML items found by object name, the
 * router's locations and the central's log of calls. countCalls reads that log to count how often
 * the app called the platform, and cardTitles reads the visible device cards in the list's child
 * order.
 */
#include <QAccessible>
#include <QGuiApplication>
#include <QQmlProperty>
#include <QTest>

#include "shell_fixture.h"
#include "test_suite.h"

using namespace vantor;
using namespace std::chrono_literals;

namespace {

// Returns a new central that the tests pass straight to ShellFixture, with one simulated device
// per entry in the given order.
sim::SimulatedCentral *centralWith(const QList<std::pair<sim::SimulatedDevice::Kind, QString>> &devices)
{
    auto *central = new sim::SimulatedCentral;
    int n = 0;
    for (const auto &[kind, name] : devices)
        central->addDevice(new sim::SimulatedDevice(kind, name, QStringLiteral("F1:00:00:00:00:%1").arg(++n, 2, 10, QLatin1Char('0'))));
    return central;
}

// Empty when there is no list, as in the empty state; otherwise the names of visible children
// whose object names start with deviceCard:, so hidden delegates are not counted.
QStringList cardTitles(test::ShellFixture &f)
{
    QStringList titles;
    QQuickItem *list = f.find(QStringLiteral("deviceList"));
    if (!list)
        return titles;
    for (QQuickItem *child : list->childItems()) {
        if (child->objectName().startsWith(QLatin1String("deviceCard:")) && child->isVisible())
            titles.append(child->property("name").toString());
    }
    return titles;
}

// Platform calls whose name starts with the given one ("systemDevices(filtered)" counts as "systemDevices").
int countCalls(const sim::SimulatedCentral &central, const QString &name)
{
    // Matching is by prefix, so "connect" also counts any logged call whose name begins with those
    // letters.
    return int(std::count_if(central.calls().cbegin(), central.calls().cend(),
                             [&](const QString &call) { return call.startsWith(name); }));
}

} // namespace

// QtTest runs the slots in the order they are declared, and each test builds its own fixture, so
// no devices or dialogs carry over between tests.
class TestShell : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qml::prepareQuickUi(); }
    void emptyStateWithoutDevices();
    void refusedBluetoothAdvisesAndRefreshRetries();
    void onesBeforeConnectsAndUnknownNames();
    void unknownDeviceTapLeavesHome();
    void tapConnectsAndOpensTheDeviceHome();
    void secondTapWhileConnectingDoesNothing();
    void returningHomeRefreshesOnce();
    // One row per way of closing the disconnect alert.
    void lostLinkShowsOneAlertAndGoesHome_data();
    void lostLinkShowsOneAlertAndGoesHome();
    void refusedLinkStaysHomeAndSaysWhy();
    void lostLinkOnHomeShowsNothing();
    void unknownRouteKeepsTheScreen();
};

void TestShell::emptyStateWithoutDevices()
{
    // No devices and no refresh requested, so the home screen must start in the empty state.
    test::ShellFixture f(centralWith({}));
    QVERIFY(f.ready());
    QCOMPARE(f.window->title(), QStringLiteral("Vantor"));
    QQuickItem *title = f.find(QStringLiteral("emptyTitle"));
    QVERIFY(title);
    QCOMPARE(title->property("text").toString(), QStringLiteral("No Devices Connected"));
    QCOMPARE(f.find(QStringLiteral("emptyHint"))->property("text").toString(),
             QStringLiteral("Make sure your Vantor controller is turned on and paired with this device"));
    QVERIFY(f.find(QStringLiteral("refreshButton")));
    // The list is absent, not merely empty.
    QVERIFY(!f.find(QStringLiteral("deviceList")));
    // The app's name is the page's heading and takes the focus, so the start is spoken.
    QQuickItem *logo = f.find(QStringLiteral("logo"));
    QCOMPARE(QAccessible::queryAccessibleInterface(logo)->role(), QAccessible::Heading);
    QCOMPARE(QAccessible::queryAccessibleInterface(logo)->text(QAccessible::Name), QStringLiteral("Vantor"));
    // Polled, because the heading takes the focus only after the page has loaded.
    QTRY_VERIFY(logo->hasActiveFocus());
    QTRY_VERIFY(f.find(QStringLiteral("appVersionText"))->property("text").toString().startsWith("App Version "));
}

void TestShell::refusedBluetoothAdvisesAndRefreshRetries()
{
    using K = sim::SimulatedDevice::Kind;
    auto *central = centralWith({{K::One, "Vantor One"}});
    // The permission step fails, so a refresh reports access denied instead of an empty list.
    central->setFailPermission(true);
    test::ShellFixture f(central);
    QVERIFY(f.ready());
    test::runAsync(f.state->refreshDevices());
    QTRY_COMPARE(f.find(QStringLiteral("emptyTitle"))->property("text").toString(), QStringLiteral("Bluetooth Access Denied"));
    QVERIFY(f.find(QStringLiteral("emptyHint"))->property("text").toString().contains(QStringLiteral("allow your account to use Bluetooth")));
    QCOMPARE(f.state->bluetoothIssue(), AppState::AccessDenied);

    // With the failure cleared, the Refresh button must run a new refresh that clears the issue
    // and shows the card.
    central->setFailPermission(false);
    f.click(f.find(QStringLiteral("refreshButton")));
    QTRY_VERIFY(f.find(QStringLiteral("deviceCard:Vantor One")));
    QCOMPARE(f.state->bluetoothIssue(), AppState::NoIssue);
    QVERIFY(!f.find(QStringLiteral("emptyTitle")));
}

void TestShell::onesBeforeConnectsAndUnknownNames()
{
    using K = sim::SimulatedDevice::Kind;
    // The Connect device comes first and the second One has an empty name, to test both ordering
    // and naming.
    test::ShellFixture f(centralWith({{K::Connect, "Vantor Connect"}, {K::One, "Vantor One"}, {K::One, ""}}));
    QVERIFY(f.ready());
    test::runAsync(f.state->refreshDevices());
    // Ones are listed before Connects whatever the central's order, and the empty name is shown as
    // Unknown Device after the named One.
    QTRY_COMPARE(cardTitles(f), (QStringList{"Vantor One", "Unknown Device", "Vantor Connect"}));
    QVERIFY(!f.find(QStringLiteral("emptyTitle")));
    // Listed after the start: the first device takes the focus from the heading.
    QTRY_COMPARE(f.window->activeFocusItem(), f.find(QStringLiteral("deviceCard:Vantor One")));
    auto *unknown = f.find(QStringLiteral("deviceCard:Unknown Device"));
    // The unnamed device still gets its kind's icon.
    QVERIFY(unknown->property("imageSource").toUrl().toString().endsWith("vantor_one_icon.svg"));
    QVERIFY(f.find(QStringLiteral("deviceCard:Vantor Connect"))
                ->property("imageSource").toUrl().toString().endsWith("vantor_connect_icon.svg"));
}

void TestShell::unknownDeviceTapLeavesHome()
{
    using K = sim::SimulatedDevice::Kind;
    test::ShellFixture f(centralWith({{K::One, ""}}));
    QVERIFY(f.ready());
    test::runAsync(f.state->refreshDevices());
    QTRY_VERIFY(f.find(QStringLiteral("deviceCard:Unknown Device")));
    // Tapping a card with no name must not start a connection.
    f.click(f.find(QStringLiteral("deviceCard:Unknown Device")));
    // Polled after the click, so a navigation away would have had time to happen.
    QTRY_VERIFY(f.find(QStringLiteral("deviceCard:Unknown Device")));
    QVERIFY(!f.find(QStringLiteral("loadingView")));
    // The stack holds only home, and no connect call reached the central.
    QCOMPARE(f.router->locations(), QStringList{"/"});
    QCOMPARE(countCalls(*f.central, "connect"), 0);
}

void TestShell::tapConnectsAndOpensTheDeviceHome()
{
    test::ShellFixture f(sim::createDemoCentral());
    QVERIFY(f.ready());
    // 30 ms of latency keeps the connection running long enough for the loading view to be seen.
    f.central->setOperationLatency(30ms);
    test::runAsync(f.state->refreshDevices());
    QTRY_VERIFY(f.find(QStringLiteral("deviceCard:Vantor Connect")));
    f.click(f.find(QStringLiteral("deviceCard:Vantor Connect")));
    QTRY_VERIFY(f.find(QStringLiteral("loadingView")));
    QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vconnect/home"));
    QVERIFY(f.state->isConnected());
    QTRY_VERIFY(f.find(QStringLiteral("vConnectDeviceHomeScreen")));
    QCOMPARE(f.find(QStringLiteral("screenTitle"))->property("text").toString(), QStringLiteral("Vantor Connect"));
    // The three cards come out the same size.
    const auto cards = {f.find("actionCard:/vconnect/tracer-summary"), f.find("actionCard:/vconnect/action-summary"),
                        f.find("actionCard:/vconnect/device-info")};
    for (QQuickItem *card : cards) {
        QVERIFY(card);
        // Each card is compared with the first card in the list.
        QCOMPARE(card->height(), (*cards.begin())->height());
    }
    // The home screen under it is no longer loading.
    f.router->pop();
    QTRY_VERIFY(f.find(QStringLiteral("deviceList")));
    QVERIFY(!f.find(QStringLiteral("loadingView")));
}

void TestShell::secondTapWhileConnectingDoesNothing()
{
    test::ShellFixture f(sim::createDemoCentral());
    QVERIFY(f.ready());
    // 40 ms of latency keeps the first connection running while the later taps arrive.
    f.central->setOperationLatency(40ms);
    test::runAsync(f.state->refreshDevices());
    QTRY_VERIFY(f.find(QStringLiteral("deviceCard:Vantor Connect")));
    QQuickItem *one = f.find(QStringLiteral("deviceCard:Vantor One"));
    QQuickItem *connect = f.find(QStringLiteral("deviceCard:Vantor Connect"));
    f.click(one);
    QTRY_VERIFY(f.find(QStringLiteral("loadingView")));
    // The card is covered by the loading view; a tap there and a direct
    // activation both leave the running connection alone.
    f.click(connect);
    QMetaObject::invokeMethod(connect, "clicked");
    QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vone/home"));
    // Exactly one connect call; a depth of 2 means home plus the One's screen, with nothing pushed
    // for the Connect device.
    QCOMPARE(countCalls(*f.central, "connect"), 1);
    QCOMPARE(f.router->depth(), 2);
    QCOMPARE(f.state->connectedDeviceName(), QStringLiteral("Vantor One"));
}

void TestShell::returningHomeRefreshesOnce()
{
    test::ShellFixture f(sim::createDemoCentral());
    QVERIFY(f.ready());
    test::runAsync(f.state->refreshDevices());
    QTRY_VERIFY(f.find(QStringLiteral("deviceCard:Vantor One")));
    f.click(f.find(QStringLiteral("deviceCard:Vantor One")));
    QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vone/home"));
    // Only the pop may refresh now: the home screen's own timer is stopped.
    const QList<QQuickItem *> homes = f.findAll(QStringLiteral("homeScreen"), false);
    QCOMPARE(homes.size(), 1);
    QObject *timer = homes.first()->findChild<QObject *>(QStringLiteral("homeRefreshTimer"));
    QVERIFY(timer);
    // With the periodic refresh stopped, any further systemDevices call can only come from the
    // pop.
    timer->setProperty("running", false);
    // The short wait lets work already under way finish before the baseline count is taken.
    test::spin(50ms);
    const int before = countCalls(*f.central, "systemDevices");
    f.router->pop();
    // The pop back to home causes exactly one refresh.
    QTRY_COMPARE(countCalls(*f.central, "systemDevices"), before + 1);
    // After 100 ms more, the count is still one above the baseline, so there was no second
    // refresh.
    test::spin(100ms);
    QCOMPARE(countCalls(*f.central, "systemDevices"), before + 1);
}

void TestShell::lostLinkShowsOneAlertAndGoesHome_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("OK") << false;
    QTest::newRow("Escape") << true;
}

void TestShell::lostLinkShowsOneAlertAndGoesHome()
{
    test::ShellFixture f(sim::createDemoCentral());
    QVERIFY(f.ready());
    test::runAsync(f.state->refreshDevices());
    QTRY_VERIFY(f.find(QStringLiteral("deviceCard:Vantor Connect")));
    f.click(f.find(QStringLiteral("deviceCard:Vantor Connect")));
    QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vconnect/home"));
    // The connection settles on the device screen before the link is cut.
    test::spin(50ms);

    // Losing the link on a device screen shows one alert and pops the router back to home alone.
    f.central->device(QStringLiteral("Vantor Connect"))->loseLink();
    QTRY_COMPARE(f.findAll(QStringLiteral("dialogTitle")).size(), 1);
    QCOMPARE(f.router->locations(), QStringList{"/"});
    QCOMPARE(f.find(QStringLiteral("dialogTitle"))->property("text").toString(), QStringLiteral("Device Disconnected"));
    QCOMPARE(f.find(QStringLiteral("dialogMessage"))->property("text").toString(),
             QStringLiteral("Vantor Connect has been disconnected."));

    // More notifications do not stack a second dialog.
    Q_EMIT f.state->linkChanged();
    test::runAsync(f.state->refreshDevices());
    test::spin(50ms);
    QCOMPARE(f.findAll(QStringLiteral("dialogTitle")).size(), 1);

    // Not dismissed by a tap outside.
    QTest::mouseClick(f.window, Qt::LeftButton, {}, QPoint(5, 5));
    test::spin(50ms);
    QCOMPARE(f.findAll(QStringLiteral("dialogTitle")).size(), 1);

    // Its only action, "OK", shows the focus ring; it closes the alert and clears the flag.
    const QList<QQuickItem *> actions = f.findAll(QStringLiteral("dialogAction"));
    QCOMPARE(actions.size(), 1);
    QCOMPARE(actions.first()->property("text").toString(), QStringLiteral("OK"));
    QTRY_VERIFY(actions.first()->property("visualFocus").toBool());
    QFETCH(bool, byEscape);
    if (byEscape)
        QTest::keyClick(f.window, Qt::Key_Escape); // as "OK" would
    else
        f.click(actions.first());
    QTRY_COMPARE(f.findAll(QStringLiteral("dialogTitle")).size(), 0);
    // Closing the alert clears the state's flag as well as the dialog.
    QVERIFY(!f.state->showDisconnectAlert());
}

void TestShell::refusedLinkStaysHomeAndSaysWhy()
{
    test::ShellFixture f(sim::createDemoCentral());
    QVERIFY(f.ready());
    test::runAsync(f.state->refreshDevices());
    QTRY_VERIFY(f.find(QStringLiteral("deviceCard:Vantor One")));
    // The One refuses the next connection attempt.
    f.central->device(QStringLiteral("Vantor One"))->faults().refuseConnect = true;
    f.click(f.find(QStringLiteral("deviceCard:Vantor One")));

    QTRY_COMPARE(f.findAll(QStringLiteral("dialogTitle")).size(), 1);
    QCOMPARE(f.find(QStringLiteral("dialogTitle"))->property("text").toString(), QStringLiteral("Could Not Connect"));
    const QString message = f.find(QStringLiteral("dialogMessage"))->property("text").toString();
    // Only the start of the message is fixed; the full text is printed if the check fails.
    QVERIFY2(message.startsWith(QLatin1String("Vantor One could not be connected (Connection refused).")), qPrintable(message));
    QCOMPARE(f.router->locations(), QStringList{"/"});
    QVERIFY(!f.find(QStringLiteral("loadingView")));
    // A serial number of 0 shows the One's model was not filled from the refused device.
    QCOMPARE(f.state->oneModel()->serialNumber(), 0);
    f.click(f.findAll(QStringLiteral("dialogAction")).first());
    QTRY_COMPARE(f.findAll(QStringLiteral("dialogTitle")).size(), 0);

    // The card is still there and the next tap tries again.
    f.central->device(QStringLiteral("Vantor One"))->faults().refuseConnect = false;
    QTRY_VERIFY(f.find(QStringLiteral("deviceCard:Vantor One")));
    f.click(f.find(QStringLiteral("deviceCard:Vantor One")));
    QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vone/home"));
    QVERIFY(f.state->isConnected());
    QCOMPARE(f.findAll(QStringLiteral("dialogTitle")).size(), 0);
}

void TestShell::lostLinkOnHomeShowsNothing()
{
    test::ShellFixture f(sim::createDemoCentral());
    QVERIFY(f.ready());
    test::runAsync(f.state->refreshDevices());
    // The connection is made directly, not through a card, so the router stays on home.
    test::runAsync(f.state->connectToDevice(QStringLiteral("Vantor One")));
    QVERIFY(f.state->isConnected());
    f.central->device(QStringLiteral("Vantor One"))->loseLink();
    // Losing the link while on home clears the connection but raises no alert.
    QTRY_VERIFY(!f.state->isConnected());
    QTRY_VERIFY(!f.state->showDisconnectAlert());
    test::spin(50ms);
    QCOMPARE(f.findAll(QStringLiteral("dialogTitle")).size(), 0);
}

void TestShell::unknownRouteKeepsTheScreen()
{
    test::ShellFixture f(sim::createDemoCentral());
    QVERIFY(f.ready());
    f.router->push(QStringLiteral("/vone/home"));
    QTRY_VERIFY(f.find(QStringLiteral("vOneDeviceHomeScreen")));
    // No such route: nothing happens.
    f.router->push(QStringLiteral("/vone/nowhere"));
    test::spin(30ms);
    QCOMPARE(f.router->currentLocation(), QStringLiteral("/vone/home"));
    QVERIFY(f.find(QStringLiteral("vOneDeviceHomeScreen")));
}

VANTOR_TEST_MAIN(TestShell)
#include "tst_shell.moc"
