// The rules of switch scanning without a window: the scan tree of a screen,
// automatic and step scanning over it with an injected clock, and the
// settings that drive them.
#include <map>
#include <memory>

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "scan_clock.h"
#include "scan_engine.h"
#include "scan_tree.h"
#include "qml_app_state.h"
#include "settings_trial.h"
#include "simulated_central.h"
#include "switch_access_settings.h"
#include "switch_access_trial.h"
#include "test_suite.h"

using namespace vantor::qml;
using Kind = ScanNode::Kind;
using Switch = ScanEngine::Switch;

namespace {

// Named stand-ins for controls and groups.
struct Objects {
    std::map<QString, std::unique_ptr<QObject>> byName;
    QObject *get(const QString &name)
    {
        // operator[] inserts an empty pointer for a new name, and the check below fills it. Later
        // calls find the filled slot, so one name always maps to one object, and two specs naming
        // the same group share it.
        auto &slot = byName[name];
        if (!slot) {
            slot = std::make_unique<QObject>();
            slot->setObjectName(name);
        }
        return slot.get();
    }
};

// "g/h/b" is control b in group h in group g; "~s" a slider; "^b" a control
// pinned to its level (a screen's Back and Save).
QList<ScanLeaf> leavesOf(Objects &objects, const QStringList &specs)
{
    QList<ScanLeaf> leaves;
    for (const QString &spec : specs) {
        // For "g/h/b", takeLast leaves b as the control, and g then h remain as its groups,
        // appended from the outermost in.
        QStringList parts = spec.split(QLatin1Char('/'));
        QString name = parts.takeLast();
        ScanLeaf leaf;
        leaf.adjustable = name.startsWith(QLatin1Char('~'));
        leaf.pinned = name.startsWith(QLatin1Char('^'));
        // Only the first character can be a marker and only it is removed, so "~s" gives target s
        // with adjustable set and pinned clear.
        if (leaf.adjustable || leaf.pinned)
            name.remove(0, 1);
        leaf.target = objects.get(name);
        for (const QString &group : parts)
            leaf.groups.append(objects.get(group));
        leaves.append(leaf);
    }
    return leaves;
}

// numbered(3) gives k0 k1 k2; the tests use it for long lists of plain controls.
QStringList numbered(int count, const QString &prefix = QStringLiteral("k"))
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out.append(prefix + QString::number(i));
    return out;
}

// The tree as text: "a g[b c <]"; a part of a split list is "*[...]".
QString shape(const ScanNode &level)
{
    QStringList out;
    for (const ScanNode &child : level.children) {
        switch (child.kind) {
        case Kind::Item: out.append(child.target->objectName()); break;
        case Kind::Leave: out.append(QStringLiteral("<")); break;
        // Groups recurse. A group made by splitting a long list has no target and prints as *.
        case Kind::Group:
            out.append((child.target ? child.target->objectName() : QStringLiteral("*")) + QLatin1Char('[') + shape(child)
                       + QLatin1Char(']'));
            break;
        // Any other kind prints ?, so an unexpected node makes the shape comparison fail visibly.
        default: out.append(QStringLiteral("?")); break;
        }
    }
    return out.join(QLatin1Char(' '));
}

// Every group ends with exactly one Leave; no group holds more than `limit` others.
bool wellFormed(const ScanNode &group, int limit, bool isRoot = true)
{
    const auto &c = group.children;
    // The root has no Leave entry of its own; every nested group must end with one.
    if (!isRoot && (c.empty() || c.back().kind != Kind::Leave))
        return false;
    // others counts the children other than the closing Leave; for example, a nested group {a, b,
    // Leave} has 2.
    const auto others = isRoot ? c.size() : c.size() - 1;
    // A nested group with fewer than two others would be a group of one, which the treeShape rows
    // expect to be inlined as its item.
    if (others > size_t(limit) || (!isRoot && others < 2))
        return false;
    for (size_t i = 0; i < others; ++i) {
        // A Leave anywhere before the last slot, or a malformed subgroup, fails the whole tree.
        if (c[i].kind == Kind::Leave || (c[i].isGroup() && !wellFormed(c[i], limit, false)))
            return false;
    }
    return true;
}

QString highlightedName(const ScanEngine &engine)
{
    const ScanNode *node = engine.highlighted();
    // - means nothing is highlighted, as before a screen exists; Increase, Decrease and Done are
    // the entries shown while a slider is being adjusted.
    if (!node)
        return QStringLiteral("-");
    switch (node->kind) {
    case Kind::Leave: return QStringLiteral("<");
    case Kind::Increase: return QStringLiteral("Increase");
    case Kind::Decrease: return QStringLiteral("Decrease");
    case Kind::Done: return QStringLiteral("Done");
    // Items and groups report the name of their identity object, or ? if it has none.
    default: return node->identity() ? node->identity()->objectName() : QStringLiteral("?");
    }
}

// An engine over a tree, with its clock and what it asked for.
struct Scanning {
    Objects objects;
    ManualScanClock clock;
    // The engine runs on the manual clock, so time passes only through clock.advance and every
    // timing check lands on an exact millisecond.
    ScanEngine engine{&clock};
    QStringList done;
    // setTree also takes an owner object. The tests pass scope for the screen and a separate
    // object for a dialog, and the dialog tests show that the engine treats these differently.
    QObject scope;

    Scanning(const QStringList &specs, ScanEngine::Mode mode, ScanTiming timing = {})
    {
        // Activations and adjustments are recorded in order, an adjustment as the name followed by
        // + or -, so a test can compare the whole history at once.
        QObject::connect(&engine, &ScanEngine::activated, [this](QObject *o) { done.append(o->objectName()); });
        QObject::connect(&engine, &ScanEngine::adjusted, [this](QObject *o, int d) {
            done.append(o->objectName() + (d > 0 ? QStringLiteral("+") : QStringLiteral("-")));
        });
        engine.setTiming(timing);
        engine.setTree(buildScanTree(leavesOf(objects, specs)), &scope);
        engine.setMode(mode);
    }
    void tap(Switch which = Switch::Select)
    {
        // Press and release come with no time between them. Such a tap counts only when hold is 0,
        // and it is dropped as a bounce when ignoreRepeat has not passed since the last accepted
        // press.
        engine.press(which);
        engine.release(which);
    }
    QString at() const { return highlightedName(engine); }
};

} // namespace

class TestScanRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void treeShape_data();
    void treeShape();
    void longListsAreSplitIntoFewSteps_data();
    void longListsAreSplitIntoFewSteps();
    void stepsToEachControl();

    void automaticScanningMovesByItself();
    void firstItemGetsExtraTime();
    void pausesAfterLoopsAndAPressRestarts();
    void aScreenCanKeepTheScanGoing();
    void stepScanningMovesOnlyOnTheMoveSwitch();
    void groupsAreEnteredAndLeft();
    void movingOnFromLeaveStaysInTheGroup();
    void activatingAControlKeepsScanningFromIt();
    void holdTime_data();
    void holdTime();
    void ignoresRepeatedPresses();
    void sliderAdjustMode();
    void dialogIsScannedAloneAndScanningReturns();
    void sameScreenKeepsTheHighlight();
    void startsOnceTheScreenIsThere();
    void aPressJustAfterADialogOpensIsIgnored_data();
    void aPressJustAfterADialogOpensIsIgnored();
    void theFirstMoveInANewDialogStaysOnItsFirstItem();
    void thePauseKeepsTheAdjustMode();
    void resumesAtTheControlUsed();

    void settingsClampPersistAndParse();
    void aChangeRevertsUnlessKept_data();
    void aChangeRevertsUnlessKept();
    void aTrialCutShortIsRevertedAtTheNextStart();
    void anUnreadableRecordIsSetAsideAtStart();
};

void TestScanRules::treeShape_data()
{
    QTest::addColumn<QStringList>("leaves");
    QTest::addColumn<QString>("shape");
    QTest::newRow("flat") << QStringList{"a", "b", "c"} << "a b c";
    QTest::newRow("groups") << QStringList{"a", "g/b", "g/c", "d"} << "a g[b c <] d";
    QTest::newRow("a group of one is its item") << QStringList{"t/back", "g/b", "g/c"} << "back g[b c <]";
    QTest::newRow("nested") << QStringList{"g/h/a", "g/h/b", "g/c"} << "g[h[a b <] c <]";
    QTest::newRow("nested group of one") << QStringList{"g/h/a", "g/c"} << "g[a c <]";
    QTest::newRow("same group apart is two groups") << QStringList{"g/a", "g/b", "x", "g/c", "g/d"}
                                                    << "g[a b <] x g[c d <]";
    QTest::newRow("empty") << QStringList{} << "";
    // With a limit of 6, eight top-level controls are split into parts of at most three. Each part
    // ends with its Leave, and the last part holds the two that remain.
    QTest::newRow("long top level") << numbered(8) << "*[k0 k1 k2 <] *[k3 k4 k5 <] *[k6 k7 <]";
    QTest::newRow("pinned ends stay, the first controls too")
            << QStringList{"^back", "a", "b", "c", "d", "e", "f", "^save"} << "back a b *[c d <] *[e f <] save";
    QTest::newRow("pinned in a short level") << QStringList{"^back", "a", "^save"} << "back a save";
    QTest::newRow("pinned title bar of one") << QStringList{"t/^back", "a", "b", "c", "d", "e", "f"}
                                             << "back a b c d *[e f <]";
}

void TestScanRules::treeShape()
{
    QFETCH(QStringList, leaves);
    QFETCH(QString, shape);
    Objects objects;
    // The second argument is the limit of entries per level, the same one wellFormed checks.
    const ScanNode tree = buildScanTree(leavesOf(objects, leaves), 6);
    QCOMPARE(::shape(tree), shape);
    QVERIFY(wellFormed(tree, 6));
}

void TestScanRules::longListsAreSplitIntoFewSteps_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("most");
    // most is a bound on mostSteps, checked below with 2 to spare.
    QTest::newRow("6 stay flat") << 6 << 5;
    QTest::newRow("20") << 20 << 8;
    QTest::newRow("100 keys") << 100 << 12;
    QTest::newRow("300") << 300 << 15;
}

void TestScanRules::longListsAreSplitIntoFewSteps()
{
    QFETCH(int, count);
    QFETCH(int, most);
    Objects objects;
    QStringList specs;
    for (const QString &key : numbered(count))
        specs.append(QStringLiteral("picker/") + key);
    // back sits above the picker group, as on a screen with a title bar.
    specs.prepend(QStringLiteral("back"));
    const ScanNode tree = buildScanTree(leavesOf(objects, specs), 6);
    QVERIFY(wellFormed(tree, 6));
    QVERIFY2(mostSteps(tree) <= most + 2, qPrintable(QString::number(mostSteps(tree))));
    // Every control is there once, in order.
    QList<QObject *> expected;
    // leavesOf runs again over the same Objects, so it returns the same pointers the tree holds.
    for (const ScanLeaf &leaf : leavesOf(objects, specs))
        expected.append(leaf.target);
    QCOMPARE(tree.items(), expected);
}

void TestScanRules::stepsToEachControl()
{
    Objects objects;
    const ScanNode tree = buildScanTree(leavesOf(objects, {"a", "g/b", "g/c", "d"}));
    // stepsTo counts presses from the start. a is highlighted at once (0). b needs a move to g and
    // a select to enter (2), and c one more move (3). d takes two moves, past a and then g. An
    // object not in the tree gives -1.
    QCOMPARE(stepsTo(tree, objects.get("a")), 0);
    QCOMPARE(stepsTo(tree, objects.get("b")), 2); // move, enter
    QCOMPARE(stepsTo(tree, objects.get("c")), 3);
    QCOMPARE(stepsTo(tree, objects.get("d")), 2);
    QCOMPARE(stepsTo(tree, objects.get("x")), -1);
    QCOMPARE(mostSteps(tree), 3);
}

void TestScanRules::automaticScanningMovesByItself()
{
    ScanTiming timing;
    // With an interval of 800 the highlight moves exactly every 800 ms and wraps from c back to a;
    // a select activates whatever is highlighted.
    timing.interval = 800;
    Scanning s({"a", "b", "c"}, ScanEngine::Mode::Automatic, timing);
    QCOMPARE(s.at(), "a");
    s.clock.advance(799);
    QCOMPARE(s.at(), "a");
    s.clock.advance(1);
    QCOMPARE(s.at(), "b");
    s.clock.advance(800);
    QCOMPARE(s.at(), "c");
    s.clock.advance(800);
    QCOMPARE(s.at(), "a");
    s.tap();
    QCOMPARE(s.done, QStringList{"a"});
}

void TestScanRules::firstItemGetsExtraTime()
{
    ScanTiming timing;
    timing.interval = 1000;
    // The first item stays for the interval plus firstItemExtra, 1500 ms in all, and later items
    // for the plain 1000. After the wrap at 2500, a again needs 1500 ms, so at 3500 it is still on
    // a.
    timing.firstItemExtra = 500;
    Scanning s({"a", "b"}, ScanEngine::Mode::Automatic, timing);
    s.clock.advance(1000);
    QCOMPARE(s.at(), "a");
    s.clock.advance(500);
    QCOMPARE(s.at(), "b");
    s.clock.advance(1000);
    QCOMPARE(s.at(), "a");
    s.clock.advance(1000);
    QCOMPARE(s.at(), "a");
}

void TestScanRules::pausesAfterLoopsAndAPressRestarts()
{
    ScanTiming timing; // 1.5 s, 3 loops by default
    QCOMPARE(timing.interval, 1500);
    QCOMPARE(timing.loops, 3);
    Scanning s({"a", "b"}, ScanEngine::Mode::Automatic, timing);
    // Three loops over two items at 1500 ms each pause the scan at 9000 ms, and not a tick
    // earlier.
    s.clock.advance(3 * 2 * 1500 - 1);
    QVERIFY(!s.engine.paused());
    s.clock.advance(1);
    QVERIFY(s.engine.paused());
    // A paused scan leaves nothing scheduled on the clock.
    QVERIFY(!s.clock.pending());
    QCOMPARE(s.at(), "a");
    // The press only restarts the scan.
    s.tap();
    QVERIFY(!s.engine.paused());
    QVERIFY(s.done.isEmpty());
    s.clock.advance(1500);
    QCOMPARE(s.at(), "b");
}

void TestScanRules::aScreenCanKeepTheScanGoing()
{
    Scanning s({"a", "b"}, ScanEngine::Mode::Automatic);
    s.clock.advance(3 * 2 * 1500);
    QVERIFY(s.engine.paused());
    // Asked to keep going while paused: it goes on at once.
    s.engine.setPausing(false);
    QVERIFY(!s.engine.paused());
    QVERIFY(s.clock.pending());
    // Ten full loops with pausing off: the scan is still running, and an even number of loops ends
    // back on a.
    s.clock.advance(10 * 2 * 1500);
    QVERIFY(!s.engine.paused());
    QCOMPARE(s.at(), "a");
    s.tap();
    QCOMPARE(s.done, QStringList{"a"});
    // Pausing again counts its loops afresh.
    s.engine.setPausing(true);
    s.clock.advance(3 * 2 * 1500 - 1);
    QVERIFY(!s.engine.paused());
}

void TestScanRules::stepScanningMovesOnlyOnTheMoveSwitch()
{
    Scanning s({"a", "b", "c"}, ScanEngine::Mode::Step);
    // In step mode time never moves the highlight; sixty seconds later it is still on a.
    s.clock.advance(60000);
    QCOMPARE(s.at(), "a");
    s.tap(Switch::Move);
    s.tap(Switch::Move);
    QCOMPARE(s.at(), "c");
    s.tap(Switch::Move);
    QCOMPARE(s.at(), "a");
    s.tap(Switch::Move);
    s.tap(Switch::Select);
    QCOMPARE(s.done, QStringList{"b"});
    // Loops do not pause step scanning.
    for (int i = 0; i < 20; ++i)
        s.tap(Switch::Move);
    QVERIFY(!s.engine.paused());
}

void TestScanRules::groupsAreEnteredAndLeft()
{
    Scanning s({"a", "g/b", "g/c", "d"}, ScanEngine::Mode::Step);
    s.tap(Switch::Move);
    QCOMPARE(s.at(), "g");
    // A group is highlighted as a whole (g); select enters it at its first item, and its Leave
    // comes after its last item.
    s.tap();
    QCOMPARE(s.at(), "b");
    s.tap(Switch::Move);
    s.tap(Switch::Move);
    QCOMPARE(s.at(), "<");
    // Leaving goes on to the group's next neighbour.
    s.tap();
    QCOMPARE(s.at(), "d");
    QVERIFY(s.done.isEmpty());
    // A group left at the end of its level: on to the first of that level.
    Scanning last({"a", "g/b", "g/c"}, ScanEngine::Mode::Step);
    last.tap(Switch::Move);
    last.tap();
    last.tap(Switch::Move);
    last.tap(Switch::Move);
    QCOMPARE(last.at(), "<");
    last.tap();
    QCOMPARE(last.at(), "a");
}

// The tree is read again before every move (the screen may have changed):
// on "Leave group" that must not lose the place.
void TestScanRules::movingOnFromLeaveStaysInTheGroup()
{
    const QStringList specs{"a", "g/b", "g/c", "d"};
    Scanning s(specs, ScanEngine::Mode::Step);
    s.tap(Switch::Move);
    QCOMPARE(s.at(), "g");
    s.tap();
    s.tap(Switch::Move);
    s.tap(Switch::Move);
    QCOMPARE(s.at(), "<");
    // Rebuilding the same tree while on the group's Leave must keep the highlight there. The next
    // move then wraps inside the group, to b.
    s.engine.setTree(buildScanTree(leavesOf(s.objects, specs)), &s.scope);
    QCOMPARE(s.at(), "<");
    s.tap(Switch::Move);
    QCOMPARE(s.at(), "b");
}

void TestScanRules::activatingAControlKeepsScanningFromIt()
{
    Scanning s({"a", "g/b", "g/c"}, ScanEngine::Mode::Step);
    s.tap(Switch::Move);
    s.tap();
    s.tap(Switch::Move);
    // Select on g enters it, a move goes to c, and select activates c. The highlight stays on c
    // and does not return to the top.
    s.tap();
    QCOMPARE(s.done, QStringList{"c"});
    QCOMPARE(s.at(), "c");
    // The screen changed under it: the top of the new one.
    s.engine.setTree(buildScanTree(leavesOf(s.objects, {"x", "y"})), &s.scope);
    QCOMPARE(s.at(), "x");
}

void TestScanRules::holdTime_data()
{
    QTest::addColumn<int>("hold");
    QTest::addColumn<int>("heldFor");
    QTest::addColumn<bool>("counts");
    // hold is how long select must be held before its release counts. 0 means any tap counts, and
    // exactly hold ms is enough.
    QTest::newRow("off: at once") << 0 << 0 << true;
    QTest::newRow("too short") << 300 << 299 << false;
    QTest::newRow("long enough") << 300 << 300 << true;
}

void TestScanRules::holdTime()
{
    QFETCH(int, hold);
    QFETCH(int, heldFor);
    QFETCH(bool, counts);
    ScanTiming timing;
    timing.hold = hold;
    Scanning s({"a", "b"}, ScanEngine::Mode::Step, timing);
    s.engine.press(Switch::Select);
    s.clock.advance(heldFor);
    s.engine.release(Switch::Select);
    QCOMPARE(s.done.size(), counts ? 1 : 0);
}

void TestScanRules::ignoresRepeatedPresses()
{
    ScanTiming timing;
    timing.ignoreRepeat = 400;
    Scanning s({"a", "b", "c", "d"}, ScanEngine::Mode::Step, timing);
    s.tap(Switch::Move);
    s.clock.advance(399);
    s.tap(Switch::Move); // a bounce: ignored
    QCOMPARE(s.at(), "b");
    // This tap comes 400 ms after the first accepted move and counts, even though the bounce came
    // only 1 ms ago. So the gap is measured from the last accepted press, not from the ignored
    // one.
    s.clock.advance(1);
    s.tap(Switch::Move);
    QCOMPARE(s.at(), "c");
    // Off by default.
    Scanning plain({"a", "b", "c"}, ScanEngine::Mode::Step);
    plain.tap(Switch::Move);
    plain.tap(Switch::Move);
    QCOMPARE(plain.at(), "c");
}

void TestScanRules::sliderAdjustMode()
{
    ScanTiming timing;
    timing.interval = 800;
    // Selecting the slider enters adjust mode. The highlight then cycles through Increase,
    // Decrease and Done instead of controls. Each select on Increase or Decrease adjusts by one
    // step, and Done leaves adjust mode.
    Scanning s({"a", "~s", "save"}, ScanEngine::Mode::Automatic, timing);
    QSignalSpy adjusting(&s.engine, &ScanEngine::adjustingChanged);
    s.clock.advance(800);
    QCOMPARE(s.at(), "s");
    s.tap();
    QVERIFY(s.engine.adjusting());
    QCOMPARE(s.engine.adjustTarget(), s.objects.get("s"));
    QCOMPARE(s.at(), "Increase");
    // Two more selects on Increase adjust twice without moving the highlight.
    s.tap();
    s.tap();
    s.clock.advance(800);
    QCOMPARE(s.at(), "Decrease");
    s.tap();
    s.clock.advance(800);
    QCOMPARE(s.at(), "Done");
    s.tap();
    QVERIFY(!s.engine.adjusting());
    QCOMPARE(s.done, (QStringList{"s+", "s+", "s-"}));
    // Back on the slider, scanning on from there.
    QCOMPARE(s.at(), "s");
    s.clock.advance(800);
    QCOMPARE(s.at(), "save");
    // adjustingChanged fired at least twice, on entering and on leaving adjust mode.
    QVERIFY(adjusting.size() >= 2);
}

void TestScanRules::dialogIsScannedAloneAndScanningReturns()
{
    Scanning s({"a", "g/b", "g/c", "d"}, ScanEngine::Mode::Step);
    s.tap(Switch::Move);
    s.tap();
    s.tap(Switch::Move);
    QCOMPARE(s.at(), "c");
    QObject dialog;
    // A tree with a different owner object is a dialog. It is scanned on its own, starting at its
    // first item.
    s.engine.setTree(buildScanTree(leavesOf(s.objects, {"ok", "cancel"})), &dialog);
    QCOMPARE(s.at(), "ok");
    // Presses right after a dialog opens are ignored, so the clock is first run to the end of the
    // default guard.
    s.clock.advance(ScanTiming::defaultDialogGuard);
    s.tap(Switch::Move);
    QCOMPARE(s.at(), "cancel");
    // Back on the screen, the highlight returns to c, where it was when the dialog opened.
    s.engine.setTree(buildScanTree(leavesOf(s.objects, {"a", "g/b", "g/c", "d"})), &s.scope);
    QCOMPARE(s.at(), "c");
}

void TestScanRules::sameScreenKeepsTheHighlight()
{
    Scanning s({"a", "b", "c"}, ScanEngine::Mode::Step);
    s.tap(Switch::Move);
    QCOMPARE(s.at(), "b");
    // A row appeared above: the highlight stays on b.
    s.engine.setTree(buildScanTree(leavesOf(s.objects, {"new", "a", "b", "c"})), &s.scope);
    QCOMPARE(s.at(), "b");
    // b is gone: the top.
    s.engine.setTree(buildScanTree(leavesOf(s.objects, {"a", "c"})), &s.scope);
    QCOMPARE(s.at(), "a");
}

// The window is read before the first screen exists: nothing to highlight.
// The scan looks again by itself, and a press of either switch starts it on
// the first item (without acting on it).
void TestScanRules::startsOnceTheScreenIsThere()
{
    for (const Switch which : {Switch::Select, Switch::Move}) {
        ScanTiming timing;
        timing.interval = 800;
        Scanning s({}, ScanEngine::Mode::Automatic, timing);
        // An empty tree highlights nothing but keeps a check scheduled.
        QCOMPARE(s.at(), "-");
        QVERIFY(s.clock.pending());
        const QStringList screen{"a", "b", "c"};
        // The screen is supplied when the engine emits aboutToMove, which stands for a screen that
        // appears just as the engine looks again.
        QObject::connect(&s.engine, &ScanEngine::aboutToMove, &s.engine,
                         [&] { s.engine.setTree(buildScanTree(leavesOf(s.objects, screen)), &s.scope); });
        s.tap(which);
        QCOMPARE(s.at(), "a");
        QVERIFY(s.done.isEmpty());
    }
    ScanTiming timing;
    timing.interval = 800;
    Scanning s({}, ScanEngine::Mode::Automatic, timing);
    QObject::connect(&s.engine, &ScanEngine::aboutToMove, &s.engine,
                     [&] { s.engine.setTree(buildScanTree(leavesOf(s.objects, {"a", "b"})), &s.scope); });
    // Without any press, the scheduled check finds the screen after one interval and starts on a.
    s.clock.advance(800);
    QCOMPARE(s.at(), "a");
    s.clock.advance(800);
    QCOMPARE(s.at(), "b");
}

// The highlight was on the screen when the dialog came: a press meant for
// the screen must not act in the dialog (nor behind it).
void TestScanRules::aPressJustAfterADialogOpensIsIgnored_data()
{
    QTest::addColumn<int>("ignoreRepeat");
    QTest::addColumn<int>("guard");
    QTest::newRow("default") << 0 << ScanTiming::defaultDialogGuard;
    // When ignoreRepeat is 1200, the dialog guard lasts 1200 ms instead of the default.
    QTest::newRow("a longer repeat guard") << 1200 << 1200;
}

void TestScanRules::aPressJustAfterADialogOpensIsIgnored()
{
    QFETCH(int, ignoreRepeat);
    QFETCH(int, guard);
    ScanTiming timing;
    timing.ignoreRepeat = ignoreRepeat;
    Scanning s({"back", "save"}, ScanEngine::Mode::Step, timing);
    s.clock.advance(5000);
    QObject dialog;
    s.engine.setTree(buildScanTree(leavesOf(s.objects, {"keep", "revert"})), &dialog);
    QCOMPARE(s.at(), "keep");
    s.tap();
    s.tap(Switch::Move);
    s.clock.advance(guard - 1);
    // The select, the move and this last select one tick before the guard ends all do nothing.
    // Ignored presses do not restart the guard, which runs from the moment the dialog opened.
    s.tap();
    QVERIFY(s.done.isEmpty());
    QCOMPARE(s.at(), "keep");
    // At exactly guard ms after the dialog opened, the select counts.
    s.clock.advance(1);
    s.tap();
    QCOMPARE(s.done, QStringList{"keep"});
}

void TestScanRules::theFirstMoveInANewDialogStaysOnItsFirstItem()
{
    ScanTiming timing;
    timing.interval = 1000;
    Scanning s({"back", "save"}, ScanEngine::Mode::Automatic, timing);
    QObject dialog;
    bool opened = false;
    // The dialog opens on the first scheduled move. That move must land on keep instead of
    // skipping to revert, and the next interval then moves on.
    QObject::connect(&s.engine, &ScanEngine::aboutToMove, &s.engine, [&] {
        if (!opened)
            s.engine.setTree(buildScanTree(leavesOf(s.objects, {"keep", "revert"})), &dialog);
        opened = true;
    });
    s.clock.advance(1000);
    QCOMPARE(s.at(), "keep");
    s.clock.advance(1000);
    QCOMPARE(s.at(), "revert");
}

void TestScanRules::thePauseKeepsTheAdjustMode()
{
    ScanTiming timing;
    timing.interval = 800;
    timing.loops = 1;
    Scanning s({"~s", "save"}, ScanEngine::Mode::Automatic, timing);
    s.tap();
    QVERIFY(s.engine.adjusting());
    // Adjust mode has three entries, so 800 × 3 runs one loop of them, which with loops at 1
    // pauses the scan.
    s.clock.advance(800 * 3);
    QVERIFY(s.engine.paused());
    QVERIFY(s.engine.adjusting());
    QCOMPARE(s.at(), "Increase");
    // The press after the pause only restarts the scan: still adjusting, still on Increase, with
    // no adjustment made.
    s.tap();
    QVERIFY(!s.engine.paused());
    QVERIFY(s.engine.adjusting());
    QCOMPARE(s.at(), "Increase");
    QVERIFY(s.done.isEmpty());
}

// A section opened by the control (the tree laid out anew), or a return from
// the screen it opened: the scan goes on at that control.
void TestScanRules::resumesAtTheControlUsed()
{
    QStringList shortList{"back", "function"};
    Scanning s(shortList, ScanEngine::Mode::Step);
    s.tap(Switch::Move);
    s.tap();
    QCOMPARE(s.done, QStringList{"function"});
    QStringList expanded = shortList + numbered(30);
    // Thirty more controls force a split, and the highlight still finds function in the new
    // layout.
    s.engine.setTree(buildScanTree(leavesOf(s.objects, expanded)), &s.scope);
    QCOMPARE(s.at(), "function");
    // Another screen, then back.
    s.engine.setTree(buildScanTree(leavesOf(s.objects, {"x", "y"})), &s.scope);
    QCOMPARE(s.at(), "x");
    // Returning to the expanded tree puts the highlight back on function, even though x was shown
    // in between.
    s.engine.setTree(buildScanTree(leavesOf(s.objects, expanded)), &s.scope);
    QCOMPARE(s.at(), "function");
}

void TestScanRules::settingsClampPersistAndParse()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("s.ini"));
    SwitchAccessSettings *settings = SwitchAccessSettings::instance();
    // The settings are one shared instance, so this test resets them to defaults at the start,
    // between steps and at the end.
    settings->setValues(SwitchAccessSettings::defaults());
    QCOMPARE(settings->mode(), SwitchAccessSettings::Off);
    QCOMPARE(settings->interval(), 1500);
    QCOMPARE(settings->hold(), 0);
    QCOMPARE(settings->ignoreRepeat(), 0);
    QCOMPARE(settings->selectSwitch(), int(Qt::Key_Space));
    QCOMPARE(settings->moveSwitch(), int(Qt::Key_Tab));

    // From here each change is also written to the file, until storeChangesIn(nullptr) below stops
    // it.
    settings->storeChangesIn(new QSettings(file, QSettings::IniFormat));
    // Intervals are clamped into 500 to 5000 ms: 100 becomes 500 and 9000 becomes 5000.
    settings->setInterval(100);
    QCOMPARE(settings->interval(), 500);
    settings->setInterval(9000);
    QCOMPARE(settings->interval(), 5000);
    settings->setMode(SwitchAccessSettings::Step);
    // One switch cannot be both: choosing Tab to select swaps them.
    settings->setSelectSwitch(Qt::Key_Tab);
    QCOMPARE(settings->moveSwitch(), int(Qt::Key_Space));
    settings->setSelectSwitch(SwitchAccessSettings::mouseClick);
    QCOMPARE(settings->selectSwitchName(), QStringLiteral("Mouse click"));
    settings->storeChangesIn(nullptr);
    // The values in memory are reset, so what restore returns can only come from the file.
    settings->setValues(SwitchAccessSettings::defaults());

    // restore reads back what was written: Step, the clamped 5000 and the mouse click.
    settings->restore(QSettings(file, QSettings::IniFormat));
    QCOMPARE(settings->mode(), SwitchAccessSettings::Step);
    QCOMPARE(settings->interval(), 5000);
    QCOMPARE(settings->selectSwitch(), SwitchAccessSettings::mouseClick);
    settings->setValues(SwitchAccessSettings::defaults());

    QCOMPARE(SwitchAccessSettings::parseMode(QStringLiteral("auto")), SwitchAccessSettings::Automatic);
    QCOMPARE(SwitchAccessSettings::parseMode(QStringLiteral("step")), SwitchAccessSettings::Step);
    QCOMPARE(SwitchAccessSettings::parseMode(QStringLiteral("off")), SwitchAccessSettings::Off);
    QVERIFY(!SwitchAccessSettings::parseMode(QStringLiteral("fast")));
    QCOMPARE(SwitchAccessSettings::parseInterval(QStringLiteral("800")), 800);
    // parseInterval refuses 100 as out of range where setInterval would clamp it, and refuses text
    // that is not a number.
    QVERIFY(!SwitchAccessSettings::parseInterval(QStringLiteral("100")));
    QVERIFY(!SwitchAccessSettings::parseInterval(QStringLiteral("x")));
}

namespace {

// The app's trial (20 s) on a clock of the test's own, with the switch
// access settings at their defaults before and after.
struct SwitchTrial {
    // Members are built in declaration order: the central first, then the app state over it, whose
    // settingsTrial is what trial() returns.
    std::unique_ptr<vantor::sim::SimulatedCentral> central{vantor::sim::createDemoCentral()};
    QmlAppState state{central.get()};
    // This is a fixed start time. The trial reads now through the clock set in the constructor, so
    // only advance moves it.
    QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    SwitchAccessSettings *settings = SwitchAccessSettings::instance();
    SwitchAccessTrial *changes = SwitchAccessTrial::instance();

    explicit SwitchTrial(int seconds = vantor::SettingsTrial::defaultSeconds)
    {
        settings->setValues(SwitchAccessSettings::defaults());
        trial()->setClock([this] { return now; }, false);
        trial()->setTrialSeconds(seconds);
    }
    // Stops file writes and clears any pending record before restoring defaults, so the next test
    // starts clean.
    ~SwitchTrial()
    {
        settings->storeChangesIn(nullptr);
        settings->setPendingTrial({});
        settings->setValues(SwitchAccessSettings::defaults());
    }
    vantor::SettingsTrial *trial() const { return state.settingsTrial(); }
    // Moves the test's time forward, then lets the trial check its countdown once.
    void advance(int seconds)
    {
        now = now.addSecs(seconds);
        trial()->tick();
    }
};

} // namespace

void TestScanRules::aChangeRevertsUnlessKept_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("no answer: goes back by itself") << 0;
    QTest::newRow("kept") << 1;
    QTest::newRow("reverted now") << 2;
}

// A switch access change goes through the app's shared trial: in force at
// once, counted down, put back unless kept; a second change within the trial
// keeps the first before-values and starts the time again; only the changed
// settings go back.
void TestScanRules::aChangeRevertsUnlessKept()
{
    QFETCH(int, answer);
    SwitchTrial t;
    using vantor::SettingsTrial;
    t.changes->tryMode(SwitchAccessSettings::Automatic);
    QCOMPARE(t.trial()->state(), SettingsTrial::Trying);
    QVERIFY(t.trial()->isAppSettings());
    QVERIFY(!t.settings->pendingTrial().isEmpty());
    t.advance(5);
    t.changes->tryInterval(500);
    QCOMPARE(t.settings->mode(), SwitchAccessSettings::Automatic);
    QCOMPARE(t.settings->interval(), 500);
    // The second try, 5 s in, restarted the countdown at the full default.
    QCOMPARE(t.trial()->secondsLeft(), SettingsTrial::defaultSeconds);
    // Not tried, not put back on a revert.
    t.settings->setLoops(5);
    if (answer == 1)
        t.trial()->keep();
    if (answer == 2) {
        auto reverting = t.trial()->revert();
        Q_UNUSED(reverting);
    }
    // One second before the end, the values are reverted only if revert was chosen; otherwise the
    // tried 500 still holds.
    t.advance(SettingsTrial::defaultSeconds - 1);
    QCOMPARE(t.settings->interval(), answer == 2 ? 1500 : 500);
    t.advance(1);
    QCOMPARE(t.trial()->state(), SettingsTrial::Idle);
    // At the end the trial is idle. Kept values stay. Otherwise mode and interval go back to Off
    // and 1500 with a Restored notice. loops stays 5 in every case.
    QCOMPARE(t.settings->mode(), answer == 1 ? SwitchAccessSettings::Automatic : SwitchAccessSettings::Off);
    QCOMPARE(t.settings->interval(), answer == 1 ? 500 : 1500);
    QCOMPARE(t.settings->loops(), 5);
    QCOMPARE(t.trial()->notice(), answer == 1 ? SettingsTrial::NoNotice : SettingsTrial::Restored);
    QVERIFY(t.settings->pendingTrial().isEmpty());

    // With trials off a change simply stays.
    SwitchTrial off(0);
    // With zero seconds a try takes effect directly and no trial starts.
    off.changes->tryInterval(750);
    QCOMPARE(off.trial()->state(), SettingsTrial::Idle);
    QCOMPARE(off.settings->interval(), 750);
}

// The app closed during a trial: the remembered settings hold the tried
// values and the record; the next start puts the tried ones back and says so.
void TestScanRules::aTrialCutShortIsRevertedAtTheNextStart()
{
    using vantor::SettingsTrial;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("s.ini"));
    {
        // This block ends the trial early, as if the app had closed. The file still holds the
        // tried interval and the pending record.
        SwitchTrial t;
        t.settings->storeChangesIn(new QSettings(file, QSettings::IniFormat));
        t.changes->tryInterval(500);
        t.changes->tryHold(250);
    }
    QCOMPARE(QSettings(file, QSettings::IniFormat).value(QStringLiteral("switchAccess/interval")).toInt(), 500);

    SwitchTrial next;
    next.settings->restore(QSettings(file, QSettings::IniFormat));
    next.settings->storeChangesIn(new QSettings(file, QSettings::IniFormat));
    // The restored values include the tried 500 until the pending record is reverted.
    QCOMPARE(next.settings->interval(), 500);
    // This puts back interval and hold from the record, writes them to the file and removes the
    // record there.
    next.trial()->revertPendingAppSettings();
    QCOMPARE(next.settings->interval(), 1500);
    QCOMPARE(next.settings->hold(), 0);
    QCOMPARE(next.trial()->notice(), SettingsTrial::RestoredAtStart);
    QCOMPARE(next.trial()->state(), SettingsTrial::Idle);
    const QSettings stored(file, QSettings::IniFormat);
    QCOMPARE(stored.value(QStringLiteral("switchAccess/interval")).toInt(), 1500);
    QVERIFY(!stored.contains(QStringLiteral("switchAccess/pendingTrial")));
    // Once only.
    next.trial()->clearNotice();
    // After clearing the notice, a second call finds no record and sets no notice.
    next.trial()->revertPendingAppSettings();
    QCOMPARE(next.trial()->notice(), SettingsTrial::NoNotice);
}

// A remembered record nested far deeper than any record: moved out of the
// way with a message, the settings left as they are, never a crash.
void TestScanRules::anUnreadableRecordIsSetAsideAtStart()
{
    using vantor::SettingsTrial;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("s.ini"));
    // The brackets are nested far deeper than any real record, so reading this one must be refused
    // while the interval stays as set.
    const int depth = 200000;
    const QByteArray nested = QByteArray(R"({"format":"vantor-trial","device":{"kind":"SwitchAccess","serialNumber":0},"before":)")
                              + QByteArray(depth, '[') + QByteArray(depth, ']') + '}';
    SwitchTrial t;
    t.settings->storeChangesIn(new QSettings(file, QSettings::IniFormat));
    t.settings->setInterval(500);
    t.settings->setPendingTrial(nested);
    t.trial()->revertPendingAppSettings();
    QCOMPARE(t.trial()->notice(), SettingsTrial::RecordSetAside);
    QCOMPARE(t.settings->interval(), 500);
    QVERIFY(t.settings->pendingTrial().isEmpty());
    const QSettings stored(file, QSettings::IniFormat);
    QVERIFY(!stored.contains(QStringLiteral("switchAccess/pendingTrial")));
    // The record is kept byte for byte under setAsidePath, not lost.
    QCOMPARE(stored.value(t.trial()->setAsidePath()).toByteArray(), nested);
}

VANTOR_TEST_GUILESS_MAIN(TestScanRules)
#include "tst_scan_rules.moc"
