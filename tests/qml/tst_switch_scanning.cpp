// Switch scanning in the real shell, offscreen, with the scanner's clock in
// the test's hands: what one switch reaches, and in how many steps.
#include <QQuickItem>
#include <QScopeGuard>
#include <QTest>

#include "contrast.h"
#include "demo_screens.h"
#include "display_settings.h"
#include "route_table.h"
#include "router.h"
#include "scan_clock.h"
#include "settings_trial.h"
#include "screens_fixture.h"
#include "simulated_settings.h"
#include "switch_access_settings.h"
#include "switch_access_trial.h"
#include "window_scanner.h"
#include "test_suite.h"

using namespace vantor;
using qml::ScanNode;
using qml::SwitchAccessSettings;
using qml::WindowScanner;

namespace {

constexpr int mostStepsAllowed = 15;

// The scanning set-up of one test; the defaults come back afterwards.
struct Scanning {
    qml::ManualScanClock clock;
    WindowScanner *scanner = nullptr;
    test::ScreensFixture &f;

    Scanning(test::ScreensFixture &fixture, SwitchAccessSettings::Mode mode, int interval) : f(fixture)
    {
        auto values = SwitchAccessSettings::defaults();
        values.mode = mode;
        values.timing.interval = interval;
        SwitchAccessSettings::instance()->setValues(values);
        if (QQuickItem *layer = f.find(QStringLiteral("scanLayer")))
            scanner = layer->property("scanner").value<WindowScanner *>();
        if (scanner)
            scanner->useClock(&clock);
    }
    ~Scanning() { SwitchAccessSettings::instance()->setValues(SwitchAccessSettings::defaults()); }

    const ScanNode *highlighted() const { return scanner->engine()->highlighted(); }
    bool highlights(QObject *target) const
    {
        const ScanNode *node = highlighted();
        return node && (node->target == target || (node->isGroup() && node->items().contains(target)));
    }
    void pressSpace()
    {
        QTest::keyPress(f.window, Qt::Key_Space);
        QTest::keyRelease(f.window, Qt::Key_Space);
    }
    // Waits (in scan intervals) for the highlight to reach the control, or a
    // group holding it, and presses Space; as often as needed to get to the
    // control itself, then once more on it.
    bool reachAndPress(QQuickItem *target, int maxTicks = 60)
    {
        if (!target)
            return false;
        for (int ticks = 0; ticks < maxTicks; ++ticks) {
            if (highlights(target)) {
                const bool onIt = highlighted()->target == target;
                pressSpace();
                if (onIt)
                    return true;
                continue;
            }
            clock.advance(SwitchAccessSettings::instance()->interval());
        }
        return false;
    }
    // Presses right after a dialog or menu opens are not taken.
    void passDialogGuard() { clock.advance(SwitchAccessSettings::instance()->timing().dialogGuard()); }
    bool waitFor(ScanNode::Kind kind, int maxTicks = 10)
    {
        for (int ticks = 0; ticks < maxTicks; ++ticks) {
            if (highlighted() && highlighted()->kind == kind)
                return true;
            clock.advance(SwitchAccessSettings::instance()->interval());
        }
        return false;
    }
};

// Opens every collapsed section, so a screen is measured at its longest.
void expandAll(test::ScreensFixture &f)
{
    for (int round = 0; round < 3; ++round) {
        QList<QQuickItem *> items;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (!item->isVisible())
                return;
            items.append(item);
            for (QQuickItem *child : item->childItems())
                walk(child);
        };
        walk(f.window->contentItem());
        for (QQuickItem *item : items) {
            if (item->property("expanded").isValid() && !item->property("expanded").toBool()
                && item->metaObject()->indexOfSignal("toggled()") >= 0)
                QMetaObject::invokeMethod(item, "toggled");
        }
        QCoreApplication::processEvents();
    }
}

QString describe(const ScanNode &tree)
{
    return QStringLiteral("%1 controls, %2 steps").arg(tree.items().size()).arg(qml::mostSteps(tree));
}

} // namespace

class TestSwitchScanning : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qml::prepareQuickUi(); }
    void oneSwitchReachesAndSavesTheGestureDuration();
    void stepScanningWithTabAndSpace();
    void dialogIsScannedAloneAndScanningReturns();
    void testPadListsTheSwitchesAndStopsOnOnePress();
    void settingsChangeIsTriedWithTheNewScanning_data();
    void settingsChangeIsTriedWithTheNewScanning();
    void everyScreenWithinFifteenSteps_data();
    void everyScreenWithinFifteenSteps();
    void ringStandsOutFromWhatItCrosses_data();
    void ringStandsOutFromWhatItCrosses();
};

// Started with --scan auto --scan-interval 800, only Space: the One, its
// gesture screen, the duration between gestures raised in the slider's
// adjust mode, saved.
void TestSwitchScanning::oneSwitchReachesAndSavesTheGestureDuration()
{
    test::ScreensFixture f;
    QVERIFY(f.ready());
    test::runAsync(f.state->refreshDevices());
    QTRY_VERIFY(f.find(QStringLiteral("deviceCard:Vantor One")));
    Scanning s(f, SwitchAccessSettings::Automatic, 800);
    QVERIFY(s.scanner);
    QVERIFY(s.scanner->active());
    const double before = f.state->oneModel()->gestureSpeed();

    QVERIFY(s.reachAndPress(f.find(QStringLiteral("deviceCard:Vantor One"))));
    QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vone/home"));
    QTRY_VERIFY(f.find(QStringLiteral("actionCard:/vone/gesture")));
    QVERIFY(s.reachAndPress(f.find(QStringLiteral("actionCard:/vone/gesture"))));
    QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vone/gesture"));
    QTRY_VERIFY(f.find(QStringLiteral("durationSlider")));

    QQuickItem *slider = f.find(QStringLiteral("durationSlider"));
    QVERIFY(s.reachAndPress(slider));
    QVERIFY(s.scanner->adjusting());
    QTRY_VERIFY(f.find(QStringLiteral("scanAdjustPanel")));
    QVERIFY(slider->hasActiveFocus());
    QCOMPARE(s.highlighted()->kind, ScanNode::Kind::Increase);
    for (int i = 0; i < 4; ++i)
        s.pressSpace();
    QVERIFY(s.waitFor(ScanNode::Kind::Done));
    s.pressSpace();
    QVERIFY(!s.scanner->adjusting());
    const double raised = before + 4 * 25;
    QCOMPARE(slider->property("value").toDouble(), raised);

    QTRY_VERIFY(f.find(QStringLiteral("saveButton")));
    QVERIFY(s.reachAndPress(f.find(QStringLiteral("saveButton"))));
    QTRY_COMPARE(f.state->oneModel()->gestureSpeed(), raised);
    QTRY_VERIFY(!f.find(QStringLiteral("saveButton")));
    auto *settings = sim::simulatedSettings(f.central->device(QStringLiteral("Vantor One")));
    QCOMPARE(settings->state()["DC"]["TM"].get<int>(), int(raised));
}

void TestSwitchScanning::stepScanningWithTabAndSpace()
{
    test::ScreensFixture f;
    QVERIFY(f.ready());
    test::runAsync(f.state->refreshDevices());
    QTRY_VERIFY(f.find(QStringLiteral("deviceCard:Vantor Connect")));
    Scanning s(f, SwitchAccessSettings::Step, 1500);
    s.clock.advance(60000);
    const ScanNode *first = s.highlighted();
    QVERIFY(first);
    // Nothing moves by itself; Tab moves, and the highlighted control holds the focus.
    QQuickItem *connect = f.find(QStringLiteral("deviceCard:Vantor Connect"));
    for (int i = 0; i < 10 && !s.highlights(connect); ++i)
        QTest::keyClick(f.window, Qt::Key_Tab);
    QVERIFY(s.highlights(connect));
    QVERIFY(connect->hasActiveFocus());
    QVERIFY(!s.scanner->highlightRect().isEmpty());
    QVERIFY(f.find(QStringLiteral("scanHighlight")));
    s.pressSpace();
    QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vconnect/home"));
}

void TestSwitchScanning::dialogIsScannedAloneAndScanningReturns()
{
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.open(QStringLiteral("Vantor One"), QStringLiteral("/vone/gesture")));
    QTRY_VERIFY(f.find(QStringLiteral("advancedSettingsRow")));
    Scanning s(f, SwitchAccessSettings::Step, 1500);
    f.find(QStringLiteral("durationSlider"))->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(f.window, Qt::Key_PageUp); // an unsaved change
    s.scanner->refresh();
    QQuickItem *advanced = f.find(QStringLiteral("advancedSettingsRow"));
    for (int i = 0; i < 10 && !s.highlights(advanced); ++i)
        QTest::keyClick(f.window, Qt::Key_Tab);
    QVERIFY(s.highlights(advanced));
    s.pressSpace();
    QTRY_COMPARE(f.dialogTitles(), QStringList{"Unsaved Changes"});
    s.scanner->refresh();
    s.passDialogGuard();
    // Only the dialog's actions are scanned.
    const QList<QObject *> items = s.scanner->engine()->tree().items();
    QVERIFY(!items.isEmpty());
    for (QObject *item : items)
        QCOMPARE(item->objectName(), QStringLiteral("dialogAction"));
    QQuickItem *keepEditing = f.dialogAction(QStringLiteral("Keep Editing"));
    for (int i = 0; i < 5 && !s.highlights(keepEditing); ++i)
        QTest::keyClick(f.window, Qt::Key_Tab);
    s.pressSpace();
    QTRY_VERIFY(f.dialogTitles().isEmpty());
    s.scanner->refresh();
    QCOMPARE(f.router->currentLocation(), QStringLiteral("/vone/gesture"));
    QVERIFY(!s.scanner->engine()->tree().items().contains(keepEditing));
    // Back where it was before the dialog.
    QVERIFY(s.highlights(advanced));
    QVERIFY(advanced->hasActiveFocus());
}

// On the test pad the scan does not pause (the pad ends by itself), so one
// press on "Stop Testing" always stops it; between its visits there the
// highlight rests where a press is only listed, and the switches' presses
// are listed as such.
void TestSwitchScanning::testPadListsTheSwitchesAndStopsOnOnePress()
{
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.open(QStringLiteral("Vantor One"), QStringLiteral("/vone/home")));
    Scanning s(f, SwitchAccessSettings::Automatic, 800);
    QVERIFY(s.reachAndPress(f.find(QStringLiteral("actionCard:/test-actions"))));
    QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/test-actions"));
    QTRY_VERIFY(f.find(QStringLiteral("tryYourSwitch")));
    QQuickItem *stop = f.find(QStringLiteral("stopTestingButton"));
    QQuickItem *tryArea = f.find(QStringLiteral("tryYourSwitch"));
    s.scanner->refresh();
    QCOMPARE(s.scanner->engine()->tree().items(), (QList<QObject *>{stop, tryArea}));
    const auto events = [&f] {
        QStringList texts;
        for (QQuickItem *text : f.findAll(QStringLiteral("eventText")))
            texts << text->property("text").toString();
        return texts;
    };

    QVERIFY(s.reachAndPress(tryArea));
    QTRY_COMPARE(events(), QStringList{"Space (select switch)"});
    QTest::keyClick(f.window, Qt::Key_Tab);
    QTRY_COMPARE(events(), (QStringList{"Tab (move switch)", "Space (select switch)"}));
    QVERIFY(s.highlights(stop));
    // Long past the loops that pause the scan elsewhere.
    for (int i = 0; i < 4 * SwitchAccessSettings::instance()->timing().loops; ++i)
        s.clock.advance(800);
    QVERIFY(!s.scanner->paused());
    for (int i = 0; i < 2 && !s.highlights(stop); ++i)
        s.clock.advance(800);
    QVERIFY(s.highlights(stop));
    s.pressSpace();
    QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vone/home"));
}

// A switch access change goes through the app's trial dialog, which opens
// with the focus and the highlight on "Revert Now": the first press, made
// perhaps with a switch that no longer works as meant, never keeps it. Kept
// only by moving to "Keep Settings" with the new settings in force and
// pressing it there; scanning turned off can be kept only by keyboard (Tab).
// Without an answer the change goes back by itself.
enum class Answer { FirstPress, Reach, None };
Q_DECLARE_METATYPE(Answer)

void TestSwitchScanning::settingsChangeIsTriedWithTheNewScanning_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("kept");
    for (const char *change : {"on", "off", "select switch", "interval", "hold"}) {
        QTest::addRow("%s: the first press reverts", change) << QString::fromLatin1(change) << Answer::FirstPress << false;
        QTest::addRow("%s: kept at Keep Settings", change) << QString::fromLatin1(change) << Answer::Reach << true;
    }
    QTest::newRow("interval: no answer, back by itself") << QStringLiteral("interval") << Answer::None << false;
}

void TestSwitchScanning::settingsChangeIsTriedWithTheNewScanning()
{
    QFETCH(QString, change);
    QFETCH(Answer, answer);
    QFETCH(bool, kept);
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    SettingsTrial *trial = f.state->settingsTrial();
    trial->setClock([&now] { return now; }, false);
    trial->setTrialSeconds(SettingsTrial::defaultSeconds);
    f.router->push(QStringLiteral("/display-settings"));
    QTRY_VERIFY(f.find(QStringLiteral("scanModeRow")));
    const auto fromMode = change == QLatin1String("on") ? SwitchAccessSettings::Off : SwitchAccessSettings::Automatic;
    Scanning s(f, fromMode, 2000);
    SwitchAccessSettings *settings = SwitchAccessSettings::instance();
    const SwitchAccessSettings::Values before = settings->values();
    qml::SwitchAccessTrial *tried = qml::SwitchAccessTrial::instance();
    int select = Qt::Key_Space;
    int hold = 0;
    if (change == QLatin1String("on")) {
        tried->tryMode(SwitchAccessSettings::Automatic);
    } else if (change == QLatin1String("off")) {
        tried->tryMode(SwitchAccessSettings::Off);
    } else if (change == QLatin1String("select switch")) {
        tried->captureSwitch(0);
        QTest::keyClick(f.window, Qt::Key_Return);
        select = Qt::Key_Return;
    } else if (change == QLatin1String("interval")) {
        tried->tryInterval(800);
    } else {
        hold = 300;
        tried->tryHold(hold);
    }
    const SwitchAccessSettings::Values changed = settings->values();
    QVERIFY(!(changed == before));
    QCOMPARE(trial->state(), SettingsTrial::Trying);
    QTRY_COMPARE(f.dialogTitles(), QStringList{"Keep These Settings?"});
    QQuickItem *keepButton = f.dialogAction(QStringLiteral("Keep Settings"));
    QQuickItem *revertButton = f.dialogAction(QStringLiteral("Revert Now"));
    QVERIFY(keepButton && revertButton);
    QTRY_VERIFY(revertButton->hasActiveFocus());
    if (settings->mode() != SwitchAccessSettings::Off) {
        // The dialog alone is scanned, from "Revert Now".
        QTRY_VERIFY(s.highlights(revertButton));
        for (QObject *item : s.scanner->engine()->tree().items())
            QCOMPARE(item->objectName(), QStringLiteral("dialogAction"));
    }
    s.passDialogGuard();
    const auto pressSelect = [&] {
        QTest::keyPress(f.window, Qt::Key(select));
        s.clock.advance(hold);
        QTest::keyRelease(f.window, Qt::Key(select));
    };
    switch (answer) {
    case Answer::FirstPress:
        pressSelect();
        break;
    case Answer::Reach:
        if (settings->mode() == SwitchAccessSettings::Off) {
            QTest::keyClick(f.window, Qt::Key_Tab, Qt::ShiftModifier);
            QCOMPARE(f.window->activeFocusItem()->property("text").toString(), QStringLiteral("Keep Settings"));
        } else {
            for (int i = 0; i < 5 && !s.highlights(keepButton); ++i)
                s.clock.advance(settings->interval());
            QVERIFY(s.highlights(keepButton));
        }
        pressSelect();
        break;
    case Answer::None:
        for (int i = 0; i < 10; ++i)
            s.clock.advance(settings->interval());
        now = now.addSecs(SettingsTrial::defaultSeconds);
        trial->tick();
        break;
    }
    QTRY_COMPARE(trial->state(), SettingsTrial::Idle);
    QVERIFY(settings->values() == (kept ? changed : before));
    if (kept) {
        QTRY_VERIFY(f.dialogTitles().isEmpty());
        return;
    }
    QTRY_COMPARE(f.dialogTitles(), QStringList{"Previous settings restored."});
    if (settings->mode() == SwitchAccessSettings::Off)
        return;
    // The notice is answered with the scanning as it was.
    s.scanner->refresh();
    s.passDialogGuard();
    if (s.scanner->engine()->paused()) {
        s.pressSpace();
        QVERIFY(!s.scanner->engine()->paused());
    }
    QVERIFY(s.reachAndPress(f.dialogAction(QStringLiteral("OK"))));
    QTRY_VERIFY2(f.dialogTitles().isEmpty(), qPrintable(f.dialogTitles().join(QLatin1Char('|'))));
}

void TestSwitchScanning::everyScreenWithinFifteenSteps_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("location");
    QTest::newRow("home") << QString() << QStringLiteral("/");
    const Router router(appRouteTable(), &Router::qrcScreenLocator);
    for (const DemoScreen &screen : demoScreens()) {
        if (router.canNavigate(screen.location))
            QTest::newRow(qPrintable(screen.name)) << screen.deviceName << screen.location;
    }
}

// The screen with every section open, then each of its menus and a dialog over it.
void TestSwitchScanning::everyScreenWithinFifteenSteps()
{
    QFETCH(QString, device);
    QFETCH(QString, location);
    test::ScreensFixture f;
    QVERIFY(f.ready());
    if (device.isEmpty()) {
        test::runAsync(f.state->refreshDevices());
        if (location != QLatin1String("/"))
            f.router->push(location);
    } else {
        QVERIFY(f.open(device, location));
    }
    QTRY_COMPARE(f.router->currentLocation(), location);
    QVERIFY(QQuickTest::qWaitForPolish(f.window));
    expandAll(f);

    const ScanNode tree = WindowScanner::treeOf(f.window);
    QVERIFY2(!tree.items().isEmpty(), "nothing to scan");
    QVERIFY2(qml::mostSteps(tree) <= mostStepsAllowed, qPrintable(describe(tree)));
    qInfo("%s: %s", qPrintable(location), qPrintable(describe(tree)));

    // Each menu of the screen, scanned alone while open.
    QList<QQuickItem *> menus;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (!item->isVisible())
            return;
        if (item->metaObject()->indexOfMethod("_showMenu()") >= 0)
            menus.append(item);
        for (QQuickItem *child : item->childItems())
            walk(child);
    };
    walk(f.window->contentItem());
    for (QQuickItem *row : menus) {
        QMetaObject::invokeMethod(row, "_showMenu");
        QQuickItem *scope = nullptr;
        QTRY_VERIFY(WindowScanner::treeOf(f.window, &scope).items().size() > 0 && scope != f.window->contentItem());
        const ScanNode menuTree = WindowScanner::treeOf(f.window);
        QVERIFY2(qml::mostSteps(menuTree) <= mostStepsAllowed, qPrintable(describe(menuTree)));
        QTest::keyClick(f.window, Qt::Key_Escape);
        QTRY_COMPARE((WindowScanner::treeOf(f.window, &scope), scope), f.window->contentItem());
    }
}

void TestSwitchScanning::ringStandsOutFromWhatItCrosses_data()
{
    QTest::addColumn<bool>("highContrast");
    QTest::newRow("standard colours") << false;
    QTest::newRow("high contrast") << true;
}

namespace {

// The points of the ring's two bands across its four sides, each against the
// colour just outside and just inside it: where neither band stands out from
// it by at least 3:1, a line saying so.
QStringList ringProblems(const test::ScreensFixture &f, const QQuickItem *ring, const QString &where)
{
    QStringList problems;
    const QImage shot = f.window->grabWindow();
    const qreal dpr = shot.devicePixelRatio();
    const QRectF outer = ring->mapRectToScene(QRectF(0, 0, ring->width(), ring->height()));
    const int outerBand = ring->property("outerBand").toInt();
    const int innerBand = ring->property("innerBand").toInt();
    // Down the middle of the left and right sides, and along the top and bottom.
    const QList<std::pair<QPointF, QPointF>> cuts = {
            {QPointF(outer.left(), outer.center().y()), QPointF(1, 0)},
            {QPointF(outer.right() - 1, outer.center().y()), QPointF(-1, 0)},
            {QPointF(outer.center().x(), outer.top()), QPointF(0, 1)},
            {QPointF(outer.center().x(), outer.bottom() - 1), QPointF(0, -1)}};
    const auto at = [&](QPointF p) {
        const QPoint px((p * dpr).toPoint());
        return shot.rect().contains(px) ? QColor(shot.pixel(px)) : QColor();
    };
    for (const auto &[start, inward] : cuts) {
        const QColor white = at(start + inward * 1);
        const QColor black = at(start + inward * (outerBand + innerBand / 2));
        for (const QColor &beside : {at(start - inward * 2), at(start + inward * (outerBand + innerBand + 2))}) {
            if (!beside.isValid() || !white.isValid() || !black.isValid())
                continue;
            const double best = std::max(test::contrastRatio(white, beside), test::contrastRatio(black, beside));
            if (best < 3.0)
                problems.append(QStringLiteral("%1: ring %2/%3 against %4: %5:1")
                                        .arg(where, white.name(), black.name(), beside.name())
                                        .arg(best, 0, 'f', 2));
        }
    }
    return problems;
}

// The ring on the first few places of the scan (step scanning, Tab moves).
QStringList ringProblemsOnScreen(test::ScreensFixture &f, const QString &where, int places)
{
    QStringList problems;
    QQuickItem *ring = f.find(QStringLiteral("scanHighlight"));
    if (!ring)
        return {where + QStringLiteral(": no ring")};
    for (int place = 0; place < places; ++place) {
        if (!QTest::qWaitFor([&] { return ring->isVisible() && ring->width() > 0; })
            || !QQuickTest::qWaitForPolish(f.window))
            return problems << where + QStringLiteral(": no ring shown");
        problems << ringProblems(f, ring, where);
        QTest::keyClick(f.window, Qt::Key_Tab);
    }
    return problems;
}

} // namespace

// On every rendered screen of the demo list, in both colour sets, every point
// of the ring's two bands is checked against the colour just outside it and
// just inside it: one of the bands stands out from it by at least 3:1 (the
// dark-blue device cards too).
void TestSwitchScanning::ringStandsOutFromWhatItCrosses()
{
    QFETCH(bool, highContrast);
    test::ScreensFixture f;
    QVERIFY(f.ready());
    qml::DisplaySettings::instance()->setHighContrast(highContrast);
    const auto plain = qScopeGuard([] { qml::DisplaySettings::instance()->setHighContrast(false); });
    test::runAsync(f.state->refreshDevices());
    QTRY_VERIFY(f.find(QStringLiteral("deviceCard:Vantor One")));
    Scanning s(f, SwitchAccessSettings::Step, 1500);
    QStringList problems = ringProblemsOnScreen(f, QStringLiteral("home"), 4);
    const Router router(appRouteTable(), &Router::qrcScreenLocator);
    QString connected;
    for (const DemoScreen &screen : demoScreens()) {
        if (!router.canNavigate(screen.location))
            continue;
        if (!screen.deviceName.isEmpty() && screen.deviceName != connected) {
            test::connectToDemoDevice(*f.state, screen.deviceName);
            connected = screen.deviceName;
        }
        f.router->go(QStringLiteral("/"));
        if (!screen.deviceName.isEmpty())
            f.router->push(screen.deviceName.contains(QLatin1String("Connect")) ? QStringLiteral("/vconnect/home")
                                                                                : QStringLiteral("/vone/home"));
        f.router->push(screen.location);
        if (f.router->currentLocation() != screen.location) {
            problems << screen.name + QStringLiteral(": not opened");
            continue;
        }
        problems << ringProblemsOnScreen(f, screen.name, 2);
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

VANTOR_TEST_MAIN(TestSwitchScanning)
#include "tst_switch_scanning.moc"
