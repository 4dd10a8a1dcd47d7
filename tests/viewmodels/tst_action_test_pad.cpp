// The action test pad's rules without a window: what each input is called,
// the bounded list with its times, the pointer's trail and speed, the
// announcements, and how testing ends (idle time, Escape held, stop).
#include <QSignalSpy>
#include <QTest>

#include "action_test_pad.h"
#include "scan_clock.h"
#include "test_suite.h"
#include "translations.h"
#include "vocabulary.h"

using namespace vantor::qml;

namespace {

// Wraps an ActionTestPad driven by a manual clock, so time moves only through advance(). The pad
// is started at construction, so event times count from the clock's value at that point.
struct Pad {
    ManualScanClock clock;
    ActionTestPad pad;
    Pad()
    {
        // The clock is set before start(), so the start time and every idle, hold and fade timer
        // use the manual clock.
        pad.useClock(&clock);
        pad.start();
    }
    // Events come newest first, so texts().first() is the latest input.
    QStringList texts() const
    {
        QStringList list;
        for (const QVariant &event : pad.events())
            list << event.toMap().value(QStringLiteral("text")).toString();
        return list;
    }
    QString time(int index) const { return pad.events().at(index).toMap().value(QStringLiteral("time")).toString(); }
    // Presses and releases a key with the same modifiers, with no text and not marked as a repeat.
    void tap(int key, int modifiers = 0)
    {
        pad.keyPressed(key, modifiers);
        pad.keyReleased(key, modifiers);
    }
};

} // namespace

class TestActionTestPad : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keyNames_data();
    void keyNames();
    void keyNamesAndTimesInGerman();
    void eventsOfEachKindNewestFirstWithTimes();
    void listKeepsTheNewestTwenty();
    void trailAndSpeedFollowThePointerAndFade();
    void stopsAfterTheIdleTimeUnlessInputCame();
    void escapeHeldStopsAndClosesOnceLetGo();
    void escapeHeldThroughUnmarkedRepeats();
    void escapePressedAgainAfterTheGapStartsAnew();
    void announcementsArePoliteNotFlooding();
    void stopEndsTestingAndLaterInputIsIgnored();
};

// The rows show that modifiers are always written in the order Ctrl, Alt, Shift regardless of the
// flag order. Super stands for the Meta modifier, and Backtab is named Tab. The keypad modifier
// adds nothing, and a modifier key pressed alone gives only its own name.
void TestActionTestPad::keyNames_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("copy") << int(Qt::Key_C) << int(Qt::ControlModifier) << QString() << QStringLiteral("Ctrl + C");
    QTest::newRow("modifiers in order") << int(Qt::Key_S) << int(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)
                                        << QString() << QStringLiteral("Ctrl + Alt + Shift + S");
    QTest::newRow("super") << int(Qt::Key_L) << int(Qt::MetaModifier) << QString() << QStringLiteral("Super + L");
    QTest::newRow("function key") << int(Qt::Key_F5) << 0 << QString() << QStringLiteral("F5");
    QTest::newRow("space") << int(Qt::Key_Space) << 0 << QStringLiteral(" ") << QStringLiteral("Space");
    QTest::newRow("shift tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << QString() << QStringLiteral("Shift + Tab");
    QTest::newRow("symbol") << int(Qt::Key_Exclam) << int(Qt::ShiftModifier) << QStringLiteral("!") << QStringLiteral("Shift + !");
    QTest::newRow("keypad digit") << int(Qt::Key_7) << int(Qt::KeypadModifier) << QStringLiteral("7") << QStringLiteral("7");
    QTest::newRow("modifier alone") << int(Qt::Key_Control) << int(Qt::ControlModifier) << QString() << QStringLiteral("Ctrl");
    // With no known key code the typed text is used, in upper case.
    QTest::newRow("unknown with text") << 0 << 0 << QStringLiteral("ä") << QStringLiteral("Ä");
    // As the action lists name them.
    QTest::newRow("return") << int(Qt::Key_Return) << 0 << QStringLiteral("\r") << QStringLiteral("Enter");
    QTest::newRow("arrow") << int(Qt::Key_Up) << int(Qt::ShiftModifier) << QString() << QStringLiteral("Shift + Arrow Up");
    QTest::newRow("page down") << int(Qt::Key_PageDown) << 0 << QString() << QStringLiteral("Page Down");
}

void TestActionTestPad::keyNames()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(ActionTestPad::keyName(key, modifiers, text), expected);
}

// The same words as the German action lists, and German numbers.
void TestActionTestPad::keyNamesAndTimesInGerman()
{
    // The German translation installs with the code "de". The scope guard restores English at the
    // end of this test, so the English strings in later tests still hold.
    QCOMPARE(vantor::qml::installTranslations(*qApp, QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("de"));
    const auto english = qScopeGuard([] { vantor::qml::installTranslations(*qApp, QLocale(QLocale::English, QLocale::UnitedStates)); });
    QCOMPARE(ActionTestPad::keyName(Qt::Key_Space, 0, QStringLiteral(" ")), vantor::vocabularyText(QStringLiteral("Space")));
    QCOMPARE(ActionTestPad::keyName(Qt::Key_Space, 0, QStringLiteral(" ")), QStringLiteral("Leertaste"));
    // Modifier names are translated too: Ctrl becomes "Strg".
    QCOMPARE(ActionTestPad::keyName(Qt::Key_Left, Qt::ControlModifier), QStringLiteral("Strg + ") + vantor::vocabularyText(QStringLiteral("Arrow Left")));
    QCOMPARE(ActionTestPad::keyName(Qt::Key_PageDown, 0), QStringLiteral("Bild ab"));
    // 1100 ms is written with a decimal comma in German.
    QCOMPARE(ActionTestPad::timeText(1100), QStringLiteral("1,1 s"));
}

void TestActionTestPad::eventsOfEachKindNewestFirstWithTimes()
{
    Pad p;
    QVERIFY(p.pad.running());
    QCOMPARE(p.pad.eventCount(), 0);

    // A modifier alone counts when let go; with a key, only the combination.
    p.tap(Qt::Key_Control, Qt::ControlModifier);
    p.clock.advance(1500);
    // Ctrl held while C is pressed gives the single entry "Ctrl + C" at 1.5 s. The later Ctrl
    // release with no modifiers adds no separate "Ctrl".
    p.pad.keyPressed(Qt::Key_Control, Qt::ControlModifier);
    p.pad.keyPressed(Qt::Key_C, Qt::ControlModifier, false, QStringLiteral("\x03"));
    p.pad.keyPressed(Qt::Key_C, Qt::ControlModifier, true); // repeats add nothing
    p.pad.keyReleased(Qt::Key_C, Qt::ControlModifier);
    p.pad.keyReleased(Qt::Key_Control, 0);
    p.clock.advance(300);
    // Press, release and double click are each their own entry, all at 1.8 s after the 300 ms
    // advance.
    p.pad.buttonPressed(Qt::LeftButton, 0);
    p.pad.buttonReleased(Qt::LeftButton, 0);
    p.pad.doubleClicked(Qt::LeftButton, 0);
    p.pad.buttonPressed(Qt::RightButton, Qt::ShiftModifier);
    // Notches in one direction within a second join into one entry.
    p.pad.scrolled(QPoint(0, -120), 0);
    p.clock.advance(300);
    p.tap(Qt::Key_X); // anything between starts a new entry
    // Going by the expected texts, a negative y delta scrolls down and a positive one up. A
    // positive x delta scrolls left and a negative one right. The three downward notches at 2.1 s
    // merge and keep the time of the first notch.
    p.pad.scrolled(QPoint(0, -120), 0);
    p.pad.scrolled(QPoint(0, -120), 0);
    p.pad.scrolled(QPoint(0, -120), 0);
    p.pad.scrolled(QPoint(0, 120), 0);
    p.pad.scrolled(QPoint(120, 0), 0);
    p.clock.advance(2000);
    p.pad.scrolled(QPoint(-120, 0), 0);
    // The two rightward notches at 4.1 s merge even though only the second carries Ctrl, and the
    // merged entry is labelled with Ctrl.
    p.pad.scrolled(QPoint(-120, 0), Qt::ControlModifier);

    QCOMPARE(p.texts(), (QStringList{QStringLiteral("Ctrl + Scroll right, 2 steps"), QStringLiteral("Scroll left"),
                                     QStringLiteral("Scroll up"), QStringLiteral("Scroll down, 3 steps"), QStringLiteral("X"),
                                     QStringLiteral("Scroll down"), QStringLiteral("Shift + Right button pressed"),
                                     QStringLiteral("Left button double click"), QStringLiteral("Left button released"),
                                     QStringLiteral("Left button pressed"), QStringLiteral("Ctrl + C"), QStringLiteral("Ctrl")}));
    QCOMPARE(p.time(11), QStringLiteral("0.0 s"));
    QCOMPARE(p.time(10), QStringLiteral("1.5 s"));
    QCOMPARE(p.time(9), QStringLiteral("1.8 s"));
    QCOMPARE(p.time(3), QStringLiteral("2.1 s"));
    QCOMPARE(p.time(0), QStringLiteral("4.1 s"));
    QCOMPARE(p.pad.lastEvent(), QStringLiteral("Ctrl + Scroll right, 2 steps"));
    // The spoken form joins the text to its time after the start.
    QCOMPARE(p.pad.events().at(10).toMap().value(QStringLiteral("spoken")).toString(), QStringLiteral("Ctrl + C, 1.5 s after the start"));
}

void TestActionTestPad::listKeepsTheNewestTwenty()
{
    Pad p;
    // F1 through F25 arrive 100 ms apart, so F25 comes at 2400 ms. Once the list is full, the
    // oldest entry drops out, so F1 to F5 are gone and F6 is the oldest left.
    for (int i = 0; i < 25; ++i) {
        p.tap(Qt::Key_F1 + i);
        p.clock.advance(100);
    }
    QCOMPARE(p.pad.eventCount(), ActionTestPad::maxEvents);
    QCOMPARE(p.texts().first(), QStringLiteral("F25"));
    QCOMPARE(p.texts().last(), QStringLiteral("F6"));
    QCOMPARE(p.time(0), QStringLiteral("2.4 s"));
}

void TestActionTestPad::trailAndSpeedFollowThePointerAndFade()
{
    Pad p;
    QSignalSpy changed(&p.pad, &ActionTestPad::pointerChanged);
    // Ten points 10 px apart over 225 ms: 90 px within the 250 ms measured.
    for (int i = 0; i < 10; ++i) {
        if (i > 0)
            p.clock.advance(25);
        p.pad.pointerMoved(QPointF(10.0 * i, 50));
    }
    QCOMPARE(p.pad.trail().size(), 10);
    QCOMPARE(p.pad.trail().first().toPointF(), QPointF(0, 50));
    // The 90 px are divided by the full 250 ms window rather than the 225 ms actually elapsed: 90
    // / 0.25 = 360 px/s.
    QCOMPARE(p.pad.speed(), 360);
    QCOMPARE(p.pad.speedText(), QStringLiteral("360 pixels per second"));
    // Moves never fill the list.
    QCOMPARE(p.pad.eventCount(), 0);

    // Standing still: the speed drops to nothing, then the trail fades.
    changed.clear();
    // No moves fall within the last 250 ms, so the speed reads 0 and a pointerChanged is emitted
    // by time passing alone. The trail lasts until trailTime more has passed.
    p.clock.advance(300);
    QCOMPARE(p.pad.speed(), 0);
    QVERIFY(!changed.isEmpty());
    QVERIFY(!p.pad.trail().isEmpty());
    p.clock.advance(ActionTestPad::trailTime);
    QVERIFY(p.pad.trail().isEmpty());

    // A fast sweep reads in thousands, in the English number format.
    for (int i = 0; i < 6; ++i) {
        p.clock.advance(50);
        p.pad.pointerMoved(QPointF(100.0 * i, 0));
    }
    QCOMPARE(p.pad.speedText(), QStringLiteral("2,000 pixels per second"));
}

void TestActionTestPad::stopsAfterTheIdleTimeUnlessInputCame()
{
    Pad p;
    QSignalSpy finished(&p.pad, &ActionTestPad::finished);
    QCOMPARE(p.pad.idleTimeout(), 60000);
    // Input at 4000 and 8000 ms restarts the 5000 ms idle time each time, so the pad stops exactly
    // at 13000 ms.
    p.pad.setIdleTimeout(5000);
    p.clock.advance(4000);
    p.pad.pointerMoved(QPointF(1, 1)); // any input counts
    p.clock.advance(4000);
    p.tap(Qt::Key_A);
    p.clock.advance(4999);
    QVERIFY(p.pad.running());
    QCOMPARE(finished.size(), 0);
    p.clock.advance(1);
    QVERIFY(!p.pad.running());
    QCOMPARE(p.pad.stopReason(), ActionTestPad::NoInput);
    QCOMPARE(finished.size(), 1);
    // Stopping leaves no timer pending on the clock.
    QVERIFY(!p.clock.pending());

    // Started again, it is a fresh pad.
    p.pad.start();
    QVERIFY(p.pad.running());
    QCOMPARE(p.pad.stopReason(), ActionTestPad::NotStopped);
    QCOMPARE(p.pad.eventCount(), 0);
}

void TestActionTestPad::escapeHeldStopsAndClosesOnceLetGo()
{
    Pad p;
    QSignalSpy finished(&p.pad, &ActionTestPad::finished);
    // A short press is an event like any other.
    p.pad.keyPressed(Qt::Key_Escape, 0);
    QVERIFY(p.pad.escapeDown());
    p.clock.advance(500);
    p.pad.keyReleased(Qt::Key_Escape, 0);
    // Escape counts as down until escapeRepeatGap has passed since its release.
    p.clock.advance(ActionTestPad::escapeRepeatGap);
    QVERIFY(!p.pad.escapeDown());
    p.clock.advance(3000);
    QVERIFY(p.pad.running());
    QCOMPARE(p.texts(), QStringList{QStringLiteral("Escape")});

    // Held: repeats neither add entries nor restart the hold.
    p.pad.keyPressed(Qt::Key_Escape, 0);
    for (int i = 0; i < 19; ++i) {
        p.clock.advance(100);
        p.pad.keyPressed(Qt::Key_Escape, 0, true);
    }
    p.clock.advance(99);
    QVERIFY(p.pad.running());
    p.clock.advance(1);
    QVERIFY(!p.pad.running());
    QCOMPARE(p.pad.stopReason(), ActionTestPad::EscapeHeld);
    // The earlier short Escape plus the held one's first press make two entries.
    QCOMPARE(p.pad.eventCount(), 2);
    // The pad closes only once Escape is let go, so the key does not reach the screen below.
    QCOMPARE(finished.size(), 0);
    QVERIFY(p.pad.escapeDown());
    p.pad.keyReleased(Qt::Key_Escape, 0);
    p.clock.advance(ActionTestPad::escapeRepeatGap);
    QCOMPARE(finished.size(), 1);
}

// X key auto-repeat (660 ms, then every 40 ms) can arrive as release/press
// pairs not marked as repeats: the hold goes on through them.
void TestActionTestPad::escapeHeldThroughUnmarkedRepeats()
{
    Pad p;
    QSignalSpy finished(&p.pad, &ActionTestPad::finished);
    p.pad.keyPressed(Qt::Key_Escape, 0);
    p.clock.advance(660);
    // The loop fails if the pad is still running past 2040 ms. Release/press pairs inside the gap
    // continue one hold, which stays a single "Escape" entry.
    while (p.pad.running()) {
        p.pad.keyReleased(Qt::Key_Escape, 0);
        p.pad.keyPressed(Qt::Key_Escape, 0);
        QVERIFY(p.clock.now() < 2000 + 40);
        p.clock.advance(40);
    }
    QCOMPARE(p.pad.stopReason(), ActionTestPad::EscapeHeld);
    QCOMPARE(p.texts(), QStringList{QStringLiteral("Escape")});
    QVERIFY(p.pad.escapeDown());
    // Still held: repeats after the end reach nothing below.
    for (int i = 0; i < 10; ++i) {
        p.pad.keyReleased(Qt::Key_Escape, 0);
        p.pad.keyPressed(Qt::Key_Escape, 0);
        p.clock.advance(40);
    }
    QCOMPARE(finished.size(), 0);
    p.pad.keyReleased(Qt::Key_Escape, 0);
    // finished is emitted only when a full escapeRepeatGap has passed after the last release.
    p.clock.advance(ActionTestPad::escapeRepeatGap - 1);
    QCOMPARE(finished.size(), 0);
    p.clock.advance(1);
    QCOMPARE(finished.size(), 1);
    QVERIFY(!p.pad.escapeDown());
}

// Separate presses do not add up to a hold, however many.
void TestActionTestPad::escapePressedAgainAfterTheGapStartsAnew()
{
    Pad p;
    // Each press lasts 400 ms, and the next comes 50 ms after the gap. None reaches the hold time,
    // so all six are separate entries.
    for (int i = 0; i < 6; ++i) {
        p.pad.keyPressed(Qt::Key_Escape, 0);
        p.clock.advance(400);
        p.pad.keyReleased(Qt::Key_Escape, 0);
        p.clock.advance(ActionTestPad::escapeRepeatGap + 50);
    }
    QVERIFY(p.pad.running());
    QCOMPARE(p.pad.eventCount(), 6);
    QVERIFY(!p.pad.escapeDown());
}

void TestActionTestPad::announcementsArePoliteNotFlooding()
{
    Pad p;
    QSignalSpy said(&p.pad, &ActionTestPad::announce);
    // "A" is said at once. B to K follow within 500 ms at 50 ms spacing, and none of them is said
    // on arrival.
    p.tap(Qt::Key_A);
    for (int i = 0; i < 10; ++i) {
        p.clock.advance(50);
        p.tap(Qt::Key_B + i);
    }
    QCOMPARE(said.size(), 1);
    QCOMPARE(said.at(0).at(0).toString(), QStringLiteral("A"));
    // The newest, once the interval is over; then silence while nothing new comes.
    p.clock.advance(ActionTestPad::announceInterval);
    QCOMPARE(said.size(), 2);
    QCOMPARE(said.at(1).at(0).toString(), QStringLiteral("K"));
    p.clock.advance(10 * ActionTestPad::announceInterval);
    QCOMPARE(said.size(), 2);
    // After a quiet spell a new event is said at once.
    p.tap(Qt::Key_Z);
    QCOMPARE(said.size(), 3);
}

void TestActionTestPad::stopEndsTestingAndLaterInputIsIgnored()
{
    Pad p;
    QSignalSpy finished(&p.pad, &ActionTestPad::finished);
    p.tap(Qt::Key_A);
    p.pad.stop();
    QVERIFY(!p.pad.running());
    QCOMPARE(p.pad.stopReason(), ActionTestPad::StopPressed);
    QCOMPARE(finished.size(), 1);
    // After stop(), keys, buttons, scrolling and moves change neither the list nor the trail.
    p.tap(Qt::Key_B);
    p.pad.buttonPressed(Qt::LeftButton, 0);
    p.pad.scrolled(QPoint(0, 120), 0);
    p.pad.pointerMoved(QPointF(5, 5));
    QCOMPARE(p.texts(), QStringList{QStringLiteral("A")});
    QVERIFY(p.pad.trail().isEmpty());
    // A second stop() emits no second finished.
    p.pad.stop();
    QCOMPARE(finished.size(), 1);
}

VANTOR_TEST_GUILESS_MAIN(TestActionTestPad)
#include "tst_action_test_pad.moc"
