/*
 * Qt Test cases for the tables of switch inputs, Bluetooth output actions and keyboard keys, and
 * for the rules that decide which inputs an action may use under each tracer mode and gesture
 * processing. Each *_data slot fills rows with enum values cast to int. Its paired slot fetches
 * the row, casts the ints back to the Value types and compares the library's answer. Expected
 * input sets are id lists built by ids and range, so QCOMPARE checks their order as well as their
 * members.
 */
#include <QtTest>

#include "action_category.h"
#include "action_config.h"
#include "vconnect_action_switch_input.h"
#include "vconnect_bluetooth_action_options.h"
#include "vconnect_keyboard_action.h"
#include "vconnect_mouse_cursor_option.h"
#include "vconnect_output_actions.h"
#include "test_suite.h"

using namespace vantor;
using Input = VConnectActionSwitchInput;
using Direction = VConnectSwitchInputDirection;
using Gesture = VConnectSwitchInputGesture;

namespace {

// Reduces inputs to their raw ids in the order given, so comparing the result also checks the
// order the library returns.
QList<int> ids(const QList<Input> &inputs)
{
    QList<int> list;
    for (const Input &input : inputs)
        list << input.id();
    return list;
}

// Inclusive at both ends: range(6, 29) holds 24 ids, and from greater than to gives an empty list.
QList<int> range(int from, int to)
{
    QList<int> list;
    for (int i = from; i <= to; ++i)
        list << i;
    return list;
}

// Six ids, four apart from 9 to 29. They are the expected compatible inputs for proportional mode
// under every processing, and for proportional-and-gesture under every processing except multi.
const QList<int> axisHolds = {9, 13, 17, 21, 25, 29};

} // namespace

// The Connect's input and output vocabulary and its compatibility rules.
class TestActionVocabulary : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void inputTable();
    // Qt Test runs each _data slot first, then its paired slot once per row it added.
    void inputCompatibility_data();
    void inputCompatibility();
    void actionCompatibility_data();
    void actionCompatibility();
    void optionsFor_data();
    void optionsFor();
    void matchingUserOption_data();
    void matchingUserOption();
    void outputTable();
    void actionCategory_data();
    void actionCategory();
    void actionTexts();
    void keyboardKeys();
};

// Every input must round-trip through its raw id and its display name; a duplicate display name
// would fail that round-trip and the count of distinct names.
void TestActionVocabulary::inputTable()
{
    const QList<Input> all = Input::values();
    QCOMPARE(all.size(), 34);
    QSet<QString> names;
    for (const Input &input : all) {
        QCOMPARE(Input::fromRawValue(input.id()), std::optional<Input>(input));
        QCOMPARE(Input::fromDisplayName(input.displayName()), std::optional<Input>(input));
        names.insert(input.displayName());
        // Ids below 6 carry neither gesture nor direction, ids 6 to 29 carry both, and those above
        // 29 carry a gesture only.
        QCOMPARE(input.gesture().has_value(), input.id() >= 6);
        QCOMPARE(input.direction().has_value(), input.id() >= 6 && input.id() <= 29);
    }
    QCOMPARE(names.size(), 34);
    // Out-of-range raw values, one past the count and negative, must yield no input.
    QCOMPARE(Input::fromRawValue(34), std::nullopt);
    QCOMPARE(Input::fromRawValue(-1), std::nullopt);
    QCOMPARE(Input(Input::zPosMomentaryAction).displayName(), QStringLiteral("Left Look Hold"));
    QCOMPARE(Input(Input::zPosMomentaryAction).direction(), std::optional<Direction>(Direction::pointLeft));
    QCOMPARE(Input(Input::yNegDoubleAction).displayName(), QStringLiteral("Up Tilt Double Gesture"));
    QCOMPARE(Input(Input::yNegDoubleAction).gesture(), std::optional<Gesture>(Gesture::doubleGesture));
    QCOMPARE(Input(Input::discreteMomentaryAction).gesture(), std::optional<Gesture>(Gesture::holdAndRelease));
    QCOMPARE(Input(Input::gyroZ).displayName(), QStringLiteral("Left Right Look (Gyro)"));
    QCOMPARE(Gesture(Gesture::holdAndRelease).displayName(), QStringLiteral("Hold & Release"));
    QCOMPARE(Direction(Direction::pointRight).displayName(), QStringLiteral("Point Right"));
}

void TestActionVocabulary::inputCompatibility_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("processing");
    QTest::addColumn<QList<int>>("compatible");

    const int simple = GestureProcessing::simple, multi = GestureProcessing::multi, pressHold = GestureProcessing::pressHold;
    // Off and body reference offer no input under any processing, and proportional offers
    // axisHolds whatever the processing; the loop adds these nine rows.
    for (int processing : {simple, multi, pressHold}) {
        const QString p = GestureProcessing(GestureProcessing::Value(processing)).displayName();
        QTest::addRow("off, %s", qPrintable(p)) << int(TracerMode::off) << processing << QList<int>();
        QTest::addRow("body reference, %s", qPrintable(p)) << int(TracerMode::bodyReference) << processing << QList<int>();
        QTest::addRow("proportional, %s", qPrintable(p)) << int(TracerMode::proportional) << processing << axisHolds;
    }
    // In proportional-and-gesture mode only multi widens the set to every id from 6 to 29. Gesture
    // mode offers only ids above 29: one id for simple, one for press-and-hold, and three for
    // multi.
    QTest::newRow("both, simple") << int(TracerMode::proportionalAndGesture) << simple << axisHolds;
    QTest::newRow("both, press and hold") << int(TracerMode::proportionalAndGesture) << pressHold << axisHolds;
    QTest::newRow("both, multi") << int(TracerMode::proportionalAndGesture) << multi << range(6, 29);
    QTest::newRow("gesture, simple") << int(TracerMode::gesture) << simple << QList<int>{30};
    QTest::newRow("gesture, multi") << int(TracerMode::gesture) << multi << QList<int>{30, 31, 32};
    QTest::newRow("gesture, press and hold") << int(TracerMode::gesture) << pressHold << QList<int>{33};
}

void TestActionVocabulary::inputCompatibility()
{
    QFETCH(int, mode);
    QFETCH(int, processing);
    QFETCH(QList<int>, compatible);
    QList<int> actual;
    // Walks Input::values() in its own order, so each expected list must follow that order.
    for (const Input &input : Input::values()) {
        if (input.isCompatibleWithTracer(TracerMode::Value(mode), GestureProcessing::Value(processing)))
            actual << input.id();
    }
    QCOMPARE(actual, compatible);
}

void TestActionVocabulary::actionCompatibility_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<QString>("inputName");
    QTest::addColumn<int>("inputIndex"); // -1 absent
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("processing");
    QTest::addColumn<bool>("compatible");

    const int simple = GestureProcessing::simple, multi = GestureProcessing::multi, pressHold = GestureProcessing::pressHold;
    // The hold input is compatible with proportional mode under both press-and-hold and simple
    // processing, while a single gesture is not compatible even under multi.
    QTest::newRow("hold on proportional, press and hold")
            << "Mouse Left Click" << "Right Tilt Hold" << -1 << int(TracerMode::proportional) << pressHold << true;
    QTest::newRow("hold on proportional, simple")
            << "Mouse Left Click" << "Right Tilt Hold" << -1 << int(TracerMode::proportional) << simple << true;
    QTest::newRow("single gesture on proportional")
            << "Mouse Left Click" << "Right Tilt Single Gesture" << -1 << int(TracerMode::proportional) << multi << false;
    // For Mouse Cursor the input name does not matter ("Joystick", "Anything"); only the two
    // proportional modes accept it.
    QTest::newRow("cursor on proportional") << "Mouse Cursor" << "Joystick" << -1 << int(TracerMode::proportional) << simple << true;
    QTest::newRow("cursor on both") << "Mouse Cursor" << "Anything" << -1 << int(TracerMode::proportionalAndGesture) << pressHold << true;
    QTest::newRow("cursor on gesture") << "Mouse Cursor" << "Pointer" << -1 << int(TracerMode::gesture) << multi << false;
    QTest::newRow("cursor on body reference") << "Mouse Cursor" << "Pointer" << -1 << int(TracerMode::bodyReference) << multi << false;
    QTest::newRow("unknown input name") << "Switch 1" << "Wiggle" << -1 << int(TracerMode::gesture) << multi << false;
    // A known inputIndex wins over the name: id 31 under simple processing is rejected though the
    // name alone is accepted, as the next row shows with the unknown id 40.
    QTest::newRow("id before name") << "Switch 1" << "Single Gesture" << 31 << int(TracerMode::gesture) << simple << false;
    QTest::newRow("unknown id falls back to the name")
            << "Switch 1" << "Single Gesture" << 40 << int(TracerMode::gesture) << simple << true;
    // Off rejects even id 30, which gesture mode with simple processing offers.
    QTest::newRow("off") << "Switch 1" << "Single Gesture" << 30 << int(TracerMode::off) << simple << false;
}

void TestActionVocabulary::actionCompatibility()
{
    QFETCH(QString, actionName);
    QFETCH(QString, inputName);
    QFETCH(int, inputIndex);
    QFETCH(int, mode);
    QFETCH(int, processing);
    QFETCH(bool, compatible);
    // Every row uses the same source; inputIndex stays unset unless the row gives a non-negative
    // id.
    ActionConfig action{.actionName = actionName, .source = QStringLiteral("Tracer A"), .inputName = inputName};
    if (inputIndex >= 0)
        action.inputIndex = inputIndex;
    QCOMPARE(action.isCompatibleWithTracer(TracerMode::Value(mode), GestureProcessing::Value(processing)), compatible);
}

void TestActionVocabulary::optionsFor_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<int>("processing");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("options");

    const int simple = GestureProcessing::simple, multi = GestureProcessing::multi, pressHold = GestureProcessing::pressHold;
    // The first four axisHolds ids; neither options list below includes 25 or 29.
    const QList<int> tiltHolds = {9, 13, 17, 21};
    // The order is asserted: first the four holds, then 6 to 26, 7 to 27 and 8 to 28, each in
    // steps of four, 22 ids in all.
    const QList<int> both = tiltHolds + QList<int>{6, 10, 14, 18, 22, 26, 7, 11, 15, 19, 23, 27, 8, 12, 16, 20, 24, 28};
    QTest::newRow("off") << "Switch 1" << multi << int(TracerMode::off) << QList<int>();
    QTest::newRow("body reference") << "Switch 1" << multi << int(TracerMode::bodyReference) << QList<int>();
    QTest::newRow("both, not momentary") << "Mouse Left Click" << multi << int(TracerMode::proportionalAndGesture) << both;
    // Only the holds can act without multi-gesture processing.
    QTest::newRow("both, simple") << "Mouse Left Click" << simple << int(TracerMode::proportionalAndGesture) << tiltHolds;
    QTest::newRow("both, press and hold") << "Switch 4" << pressHold << int(TracerMode::proportionalAndGesture) << tiltHolds;
    // Press & Hold and manual-switch names get only the holds, even under multi.
    QTest::newRow("both, press & hold") << "Mouse Left Press & Hold" << multi << int(TracerMode::proportionalAndGesture) << tiltHolds;
    QTest::newRow("both, manual switch") << "Manual Switch 3" << multi << int(TracerMode::proportionalAndGesture) << tiltHolds;
    QTest::newRow("proportional") << "Switch 2" << pressHold << int(TracerMode::proportional) << tiltHolds;
    // In gesture mode a momentary name gets id 33 under press-and-hold and nothing under multi,
    // while Switch 1 gets nothing under press-and-hold but 30 to 32 under multi.
    QTest::newRow("gesture, momentary, press and hold") << "Manual Switch 1" << pressHold << int(TracerMode::gesture) << QList<int>{33};
    QTest::newRow("gesture, momentary, multi") << "Mouse Right Press & Hold" << multi << int(TracerMode::gesture) << QList<int>();
    QTest::newRow("gesture, simple") << "Switch 1" << simple << int(TracerMode::gesture) << QList<int>{30};
    QTest::newRow("gesture, multi") << "Switch 1" << multi << int(TracerMode::gesture) << QList<int>{30, 31, 32};
    QTest::newRow("gesture, press and hold") << "Switch 1" << pressHold << int(TracerMode::gesture) << QList<int>();
}

void TestActionVocabulary::optionsFor()
{
    QFETCH(QString, actionName);
    QFETCH(int, processing);
    QFETCH(int, mode);
    QFETCH(QList<int>, options);
    QCOMPARE(ids(VConnectBluetoothActionOptions::optionsFor(actionName, GestureProcessing::Value(processing),
                                                            TracerMode::Value(mode))),
             options);
}

void TestActionVocabulary::matchingUserOption_data()
{
    QTest::addColumn<int>("direction"); // -1 none
    QTest::addColumn<int>("gesture");
    QTest::addColumn<QList<int>>("options");
    QTest::addColumn<int>("result"); // -1 none

    // The offered list is the 22-id list that optionsFor returns for Mouse Left Click under multi
    // in proportional-and-gesture mode, as the previous test asserts.
    const QList<int> both = ids(VConnectBluetoothActionOptions::optionsFor("Mouse Left Click", GestureProcessing::multi,
                                                                           TracerMode::proportionalAndGesture));
    QTest::newRow("tilt up, single") << int(Direction::tiltUp) << int(Gesture::single) << both << int(Input::yNegSingleAction);
    QTest::newRow("point left, single") << int(Direction::pointLeft) << int(Gesture::single) << both << int(Input::zPosSingleAction);
    // A hold is still matched when the chosen direction is pointLeft: the row expects
    // xNegMomentaryAction, not -1.
    QTest::newRow("point left, hold: first offered hold direction")
            << int(Direction::pointLeft) << int(Gesture::hold) << both << int(Input::xNegMomentaryAction);
    QTest::newRow("no direction, triple") << -1 << int(Gesture::triple) << both << int(Input::xNegTripleAction);
    QTest::newRow("discrete single") << -1 << int(Gesture::single) << QList<int>{30} << int(Input::discreteSingleAction);
    // For the discrete options 30 to 32 the chosen direction is ignored, and only the gesture
    // picks the match.
    QTest::newRow("direction ignored for discrete")
            << int(Direction::tiltDown) << int(Gesture::doubleGesture) << QList<int>{30, 31, 32} << int(Input::discreteDoubleAction);
    // -1 stands for no match: a gesture none of the options offers, or an empty offer.
    QTest::newRow("gesture not offered") << int(Direction::tiltUp) << int(Gesture::holdAndRelease) << both << -1;
    QTest::newRow("nothing offered") << -1 << int(Gesture::single) << QList<int>() << -1;
}

void TestActionVocabulary::matchingUserOption()
{
    QFETCH(int, direction);
    QFETCH(int, gesture);
    QFETCH(QList<int>, options);
    QFETCH(int, result);
    QList<Input> offered;
    // Dereferences fromRawValue, so every option id in the rows must be one that fromRawValue
    // knows.
    for (int id : options)
        offered << *Input::fromRawValue(id);
    const std::optional<Direction> chosen =
            direction < 0 ? std::nullopt : std::optional<Direction>(Direction::Value(direction));
    const auto match = Input::matchingUserOption(chosen, Gesture::Value(gesture), offered);
    // Maps a missing match to -1 so it compares with the int column.
    QCOMPARE(match ? match->id() : -1, result);
}

void TestActionVocabulary::outputTable()
{
    const auto &bluetooth = VConnectOutputActions::bluetoothActions();
    // 32 rows with ids 5 to 36 in order, so a row's index is its id minus 5, which the category
    // check below relies on.
    QCOMPARE(bluetooth.size(), 32);
    for (qsizetype i = 0; i < bluetooth.size(); ++i) {
        QCOMPARE(bluetooth[i].id, int(i) + 5);
        QCOMPARE(VConnectOutputActions::idForName(bluetooth[i].name), std::optional<int>(bluetooth[i].id));
    }
    // Ids 4 and 37 lie just outside the table and have no Bluetooth name; systemName(3) has none
    // either.
    QCOMPARE(VConnectOutputActions::bluetoothName(10), std::optional<QString>(QStringLiteral("Mouse Left Press & Hold")));
    QCOMPARE(VConnectOutputActions::bluetoothName(35), std::optional<QString>(QStringLiteral("Toggle Switch 6")));
    QCOMPARE(VConnectOutputActions::bluetoothName(4), std::nullopt);
    QCOMPARE(VConnectOutputActions::bluetoothName(37), std::nullopt);
    QCOMPARE(VConnectOutputActions::systemName(2), std::optional<QString>(QStringLiteral("Sleep")));
    QCOMPARE(VConnectOutputActions::systemName(3), std::nullopt);
    QCOMPARE(VConnectOutputActions::idForName("Pause/Resume"), std::optional<int>(0));
    QCOMPARE(VConnectOutputActions::idForName("Mouse Cursor"), std::optional<int>(5));
    QCOMPARE(VConnectOutputActions::idForName("Jump"), std::nullopt);
    // switchSlot maps only some ids: 19 gives slot 0, 24 slot 1, 36 slot 5, and 18 none.
    QCOMPARE(VConnectOutputActions::switchSlot(19), std::optional<int>(0));
    QCOMPARE(VConnectOutputActions::switchSlot(24), std::optional<int>(1));
    QCOMPARE(VConnectOutputActions::switchSlot(36), std::optional<int>(5));
    QCOMPARE(VConnectOutputActions::switchSlot(18), std::nullopt);
    QCOMPARE(VConnectOutputActions::systemActionNames(), QStringList({"Pause/Resume", "Next Device", "Sleep"}));

    // Every offered name sits in the selection category its table row names.
    int offered = 0;
    // Each name in a category must resolve to an id, and 23 names are offered in all, fewer than
    // the 32 rows.
    for (const auto &category : VConnectOutputActions::selectionCategories()) {
        for (const QString &name : category.actionNames) {
            const auto id = VConnectOutputActions::idForName(name);
            QVERIFY2(id, qPrintable(name));
            QCOMPARE(bluetooth[*id - 5].offeredUnder, std::optional<QString>(category.name));
            ++offered;
        }
    }
    QCOMPARE(offered, 23);
    QStringList categories;
    for (const auto &category : VConnectOutputActions::selectionCategories())
        categories << category.name;
    QCOMPARE(categories, QStringList({"Mouse Cursor", "Mouse Buttons (Press & Hold)", "Mouse Buttons", "Switches", "Manual Switches"}));

    // Storage tokens are case-sensitive: "Tilt" gives tilt, while "tilt" and a missing token both
    // fall back to gyro.
    QCOMPARE(VConnectMouseCursorOption::fromStorageToken(QStringLiteral("Tilt")), VConnectMouseCursorOption::tilt);
    QCOMPARE(VConnectMouseCursorOption::fromStorageToken(QStringLiteral("tilt")), VConnectMouseCursorOption::gyro);
    QCOMPARE(VConnectMouseCursorOption::fromStorageToken(std::nullopt), VConnectMouseCursorOption::gyro);
    QCOMPARE(VConnectMouseCursorOption::orderedOptions().first().displayName(), QStringLiteral("Pointer"));
}

void TestActionVocabulary::actionCategory_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("header");
    // Headers are upper case. As the rows show, Switch, Toggle Switch and Momentary names share
    // SWITCHES, while the scroll and system actions land under MOUSE BUTTONS.
    QTest::newRow("switch") << "Switch 1" << "SWITCHES";
    QTest::newRow("toggle switch") << "Toggle Switch 2" << "SWITCHES";
    QTest::newRow("momentary") << "Momentary Thing" << "SWITCHES";
    QTest::newRow("cursor") << "Mouse Cursor" << "MOUSE CURSOR";
    QTest::newRow("press & hold") << "Mouse Left Press & Hold" << "MOUSE BUTTONS (PRESS & HOLD)";
    QTest::newRow("scroll") << "Scroll Toggle" << "MOUSE BUTTONS";
    QTest::newRow("system") << "Pause/Resume" << "MOUSE BUTTONS";
}

void TestActionVocabulary::actionCategory()
{
    QFETCH(QString, name);
    QFETCH(QString, header);
    QCOMPARE(ActionCategory::fromActionName(name).headerText(), header);
}

void TestActionVocabulary::actionTexts()
{
    // sourceShort shortens "Tracer B" to "B" but returns "Controller" and "My Tracer A" unchanged.
    ActionConfig action{.actionName = QStringLiteral("Switch 1"), .source = QStringLiteral("Tracer B")};
    QCOMPARE(action.sourceShort(), QStringLiteral("B"));
    action.source = QStringLiteral("Controller");
    QCOMPARE(action.sourceShort(), QStringLiteral("Controller"));
    action.source = QStringLiteral("My Tracer A");
    QCOMPARE(action.sourceShort(), QStringLiteral("My Tracer A"));
    // Keyboard output holds for "Switch 1" and "Manual Switch 2" but not for "Toggle Switch 2" or
    // a bare "Switch".
    QVERIFY(action.isKeyboardOutput());
    QVERIFY(ActionConfig::isKeyboardOutputName("Manual Switch 2"));
    QVERIFY(!ActionConfig::isKeyboardOutputName("Toggle Switch 2"));
    QVERIFY(!ActionConfig::isKeyboardOutputName("Switch"));
    // Manual switches and Press & Hold names count as momentary; a Hold Toggle name does not.
    QVERIFY(VConnectBluetoothActionOptions::_isMomentaryActionName("Manual Switch 6"));
    QVERIFY(VConnectBluetoothActionOptions::_isMomentaryActionName("Mouse Middle Press & Hold"));
    QVERIFY(!VConnectBluetoothActionOptions::_isMomentaryActionName("Mouse Left Hold Toggle"));
}

void TestActionVocabulary::keyboardKeys()
{
    // 61 key names, each of which must round-trip through its code; the dereference requires every
    // listed name to have a code.
    QCOMPARE(VConnectKeyboardAction::keyNames().size(), 61);
    for (const QString &name : VConnectKeyboardAction::keyNames())
        QCOMPARE(VConnectKeyboardAction::nameForCode(*VConnectKeyboardAction::codeForName(name)), std::optional<QString>(name));
    QCOMPARE(VConnectKeyboardAction::codeForName("H"), std::optional<int>(11));
    QCOMPARE(VConnectKeyboardAction::codeForName("F16"), std::optional<int>(107));
    QCOMPARE(VConnectKeyboardAction::codeForName("Arrow Up"), std::optional<int>(82));
    // Names are case-sensitive, and a label that is not a listed key name is rejected; code 45 has
    // no key name.
    QCOMPARE(VConnectKeyboardAction::codeForName("h"), std::nullopt);
    QCOMPARE(VConnectKeyboardAction::codeForName("Key 0x2D"), std::nullopt);
    QCOMPARE(VConnectKeyboardAction::nameForCode(45), std::nullopt);
    QCOMPARE(VConnectKeyboardAction::nameForCode(39), std::optional<QString>(QStringLiteral("0")));
}

// Supplies main for this test class; the .moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
VANTOR_TEST_GUILESS_MAIN(TestActionVocabulary)
#include "tst_action_vocabulary.moc"
