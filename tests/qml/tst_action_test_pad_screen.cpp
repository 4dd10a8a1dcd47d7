// The action test pad in the real shell, driven with synthetic keys, clicks,
// wheel turns and pointer moves: what it lists (and exposes), that the input
// reaches none of the app's controls, and each way it ends.
#include <QAccessible>
#include <QScopeGuard>
#include <QGuiApplication>
#include <QTest>
#include <QWheelEvent>

#include "action_test_pad.h"
#include "display_settings.h"
#include "scan_clock.h"
#include "screens_fixture.h"
#include "test_suite.h"

using namespace vantor;
using qml::ActionTestPad;

namespace {

const QString padLocation = QStringLiteral("/test-actions");
const QString home = QStringLiteral("/vone/home");

// Opens the pad the way a person does: its card on the One's home screen.
ActionTestPad *openPad(test::ScreensFixture &f)
{
    if (!f.ready() || !f.open(QStringLiteral("Vantor One"), home))
        return nullptr;
    QQuickItem *card = f.find(QStringLiteral("actionCard:") + padLocation);
    if (!card)
        return nullptr;
    f.click(card);
    if (!QTest::qWaitFor([&] { return f.router->currentLocation() == padLocation; }))
        return nullptr;
    QQuickItem *screen = f.find(QStringLiteral("actionTestPadScreen"));
    auto *pad = screen ? screen->property("pad").value<ActionTestPad *>() : nullptr;
    return pad && pad->running() ? pad : nullptr;
}

QStringList shownEvents(const test::ScreensFixture &f)
{
    QStringList texts;
    for (QQuickItem *text : f.findAll(QStringLiteral("eventText")))
        texts << text->property("text").toString();
    return texts;
}

// Whether all of ITEM is inside the window (up to its height).
bool wholeInWindow(const QQuickItem *item, const QQuickWindow *window)
{
    const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return rect.top() >= 0 && rect.bottom() <= window->height();
}

void turnWheel(QQuickWindow *window, QPointF at, QPoint angleDelta)
{
    QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), angleDelta, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QGuiApplication::sendEvent(window, &wheel);
}

} // namespace

class TestActionTestPadScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qml::prepareQuickUi(); }
    void showsWhatTheWindowReceivesAndKeepsItFromTheApp();
    void stopTestingByMouseAndByItsPressAction();
    void escapeHeldClosesOnceLetGo();
    void closesByItselfWithoutInput();
    void largeTextBringsInWhatTheInputShows();
};

void TestActionTestPadScreen::showsWhatTheWindowReceivesAndKeepsItFromTheApp()
{
    test::ScreensFixture f;
    ActionTestPad *pad = openPad(f);
    QVERIFY(pad);
    QCOMPARE(f.findAll(QStringLiteral("eventText")).size(), 0);
    QVERIFY(f.find(QStringLiteral("nothingReceived"))->isVisible());
    QQuickItem *stop = f.find(QStringLiteral("stopTestingButton"));
    QVERIFY(stop);
    QVERIFY(!stop->hasActiveFocus());

    QTest::keyClick(f.window, Qt::Key_C, Qt::ControlModifier);
    // Tab is shown, and brings the keyboard to the way out.
    QTest::keyClick(f.window, Qt::Key_Tab);
    QCOMPARE(f.window->activeFocusItem(), stop);
    // Clicks on the pad (its title bar included) reach no control.
    QQuickItem *list = f.find(QStringLiteral("pointerPad"));
    QVERIFY(list);
    const QPoint inPad = list->mapToScene(QPointF(list->width() / 2, list->height() / 2)).toPoint();
    QTest::mouseClick(f.window, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseDClick(f.window, Qt::RightButton, {}, inPad);
    turnWheel(f.window, inPad, QPoint(0, -120));
    turnWheel(f.window, inPad, QPoint(0, -120));
    for (int i = 0; i < 5; ++i)
        QTest::mouseMove(f.window, inPad + QPoint(10 * i, 0));
    QCOMPARE(f.router->currentLocation(), padLocation);
    QVERIFY(pad->running());

    const QStringList expected{QStringLiteral("Scroll down, 2 steps"),  QStringLiteral("Right button released"),
                               QStringLiteral("Right button double click"), QStringLiteral("Right button pressed"),
                               QStringLiteral("Right button released"), QStringLiteral("Right button pressed"),
                               QStringLiteral("Left button released"),  QStringLiteral("Left button pressed"),
                               QStringLiteral("Tab"),                   QStringLiteral("Ctrl + C")};
    QTRY_COMPARE(shownEvents(f), expected);
    QVERIFY(!pad->trail().isEmpty());
    QVERIFY(!f.find(QStringLiteral("nothingReceived"))); // hidden

    // An accessible list of the events, each item spoken with its time.
    QQuickItem *eventList = f.find(QStringLiteral("eventList"));
    QVERIFY(eventList);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(eventList);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::List);
    QAccessibleInterface *newest = QAccessible::queryAccessibleInterface(f.find(QStringLiteral("event:0")));
    QVERIFY(newest);
    QCOMPARE(newest->role(), QAccessible::ListItem);
    QVERIFY(newest->text(QAccessible::Name).startsWith(QStringLiteral("Scroll down, 2 steps, ")));
    QVERIFY(newest->text(QAccessible::Name).endsWith(QStringLiteral(" s after the start")));
    // The times count from the start, and the list says so.
    QCOMPARE(f.text(QStringLiteral("eventTimeHeading")), QStringLiteral("Time since start"));
    // The newest event was announced.
    QTRY_VERIFY(!f.findAll(QStringLiteral("announcement")).isEmpty());
}

void TestActionTestPadScreen::stopTestingByMouseAndByItsPressAction()
{
    {
        test::ScreensFixture f;
        ActionTestPad *pad = openPad(f);
        QVERIFY(pad);
        QTest::keyClick(f.window, Qt::Key_A);
        f.click(f.find(QStringLiteral("stopTestingButton")));
        QTRY_COMPARE(f.router->currentLocation(), home);
    }
    {
        // By keyboard: Tab reaches it, Space presses it.
        test::ScreensFixture f;
        QVERIFY(openPad(f));
        QTest::keyClick(f.window, Qt::Key_Tab);
        QTest::keyClick(f.window, Qt::Key_Space);
        QTRY_COMPARE(f.router->currentLocation(), home);
    }
    {
        // Scanning gives the button the focus and presses Space.
        test::ScreensFixture f;
        QVERIFY(openPad(f));
        QQuickItem *stop = f.find(QStringLiteral("stopTestingButton"));
        QVERIFY(stop);
        stop->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window, Qt::Key_Space);
        QTRY_COMPARE(f.router->currentLocation(), home);
    }
    {
        // Assistive technology's press action.
        test::ScreensFixture f;
        QVERIFY(openPad(f));
        QAccessibleInterface *stop = QAccessible::queryAccessibleInterface(f.find(QStringLiteral("stopTestingButton")));
        QVERIFY(stop && stop->actionInterface());
        QCOMPARE(stop->text(QAccessible::Name), QStringLiteral("Stop Testing"));
        stop->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(f.router->currentLocation(), home);
    }
}

void TestActionTestPadScreen::escapeHeldClosesOnceLetGo()
{
    test::ScreensFixture f;
    ActionTestPad *pad = openPad(f);
    QVERIFY(pad);
    qml::ManualScanClock clock;
    pad->useClock(&clock);
    QTest::keyPress(f.window, Qt::Key_Escape);
    clock.advance(ActionTestPad::escapeHoldTime);
    QVERIFY(!pad->running());
    QCOMPARE(pad->stopReason(), ActionTestPad::EscapeHeld);
    // Still held: the pad stays, so Escape does not go on to the screen below.
    QTest::qWait(50);
    QCOMPARE(f.router->currentLocation(), padLocation);
    QTest::keyRelease(f.window, Qt::Key_Escape);
    // Let go once no press follows (a key repeat's release is followed by one).
    QCOMPARE(f.router->currentLocation(), padLocation);
    clock.advance(ActionTestPad::escapeRepeatGap);
    QTRY_COMPARE(f.router->currentLocation(), home);
    QTest::qWait(50);
    QCOMPARE(f.router->currentLocation(), home);
}

void TestActionTestPadScreen::closesByItselfWithoutInput()
{
    test::ScreensFixture f;
    ActionTestPad *pad = openPad(f);
    QVERIFY(pad);
    qml::ManualScanClock clock;
    pad->useClock(&clock);
    pad->setIdleTimeout(1000);
    QTest::mouseMove(f.window, QPoint(100, 300)); // input: the time counts from here
    clock.advance(999);
    QVERIFY(pad->running());
    clock.advance(1);
    QVERIFY(!pad->running());
    QCOMPARE(pad->stopReason(), ActionTestPad::NoInput);
    QTRY_COMPARE(f.router->currentLocation(), home);
}

// At 200 % text the pointer area and the list are below the window, and the
// pad takes the wheel, Page Down and drags: the input itself brings them in.
void TestActionTestPadScreen::largeTextBringsInWhatTheInputShows()
{
    auto *display = qml::DisplaySettings::instance();
    const int scale = display->textScale();
    display->setTextScale(200);
    const auto restore = qScopeGuard([&] { display->setTextScale(scale); });
    test::ScreensFixture f;
    ActionTestPad *pad = openPad(f);
    QVERIFY(pad);
    QQuickItem *pointerPad = f.find(QStringLiteral("pointerPad"));
    QVERIFY(pointerPad);
    QVERIFY(!wholeInWindow(pointerPad, f.window));

    QTest::keyClick(f.window, Qt::Key_PageDown);
    QQuickItem *newest = f.find(QStringLiteral("event:0"));
    QVERIFY(newest);
    QTRY_VERIFY(wholeInWindow(newest, f.window));

    QTest::mouseMove(f.window, QPoint(100, 300));
    QTest::mouseMove(f.window, QPoint(140, 320));
    QTRY_VERIFY(wholeInWindow(pointerPad, f.window));
}

VANTOR_TEST_MAIN(TestActionTestPadScreen)
#include "tst_action_test_pad_screen.moc"
