/*
 * Checks, row by row, what appRouteTable().resolve turns a location into: the screen name and its
 * parameter map, compared by value and by the Qt meta type of each entry, plus the exact
 * ArgumentError text for each location it turns away. The data functions fill the QTest rows, and
 * parameters and rejected fetch each row and call resolve once. Two further tests pass a second
 * argument to resolve for the keyboard picker, once as a QVariantMap and once as a script object
 * wrapped in a QVariant, and check that only currentSelection reaches the parameters.
 */
#include <QJSEngine>
#include <QTest>

#include "errors.h"
#include "route_table.h"
#include "test_suite.h"

using namespace vantor;

// The parameter rules of every route: what each screen receives for a location.
class TestRouteTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parameters_data();
    void parameters();
    void rejected_data();
    void rejected();
    void keyboardPickerTakesTheAttachedMap();
    void keyboardPickerTakesAScriptObject();
};

void TestRouteTable::parameters_data()
{
    // Each row names a location, the screen it must resolve to and the full parameter map; an
    // empty map means resolve must add no parameters at all.
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QVariantMap>("expected");

    QTest::newRow("home") << "/" << "HomeScreen" << QVariantMap{};
    QTest::newRow("one home") << "/vone/home" << "VOneDeviceHomeScreen" << QVariantMap{};
    // The query is ignored by a route that reads none, so ?x=1 still yields an empty map.
    QTest::newRow("one home ignores query") << "/vone/home?x=1" << "VOneDeviceHomeScreen" << QVariantMap{};
    QTest::newRow("gesture") << "/vone/gesture" << "VOneGestureScreen" << QVariantMap{};
    QTest::newRow("gesture advanced") << "/vone/gesture-advanced" << "VOneGestureAdvancedScreen" << QVariantMap{};
    QTest::newRow("one summary") << "/vone/action-summary" << "VOneActionSummaryScreen" << QVariantMap{};
    // Path segment 2 becomes deviceNumber 2 as an int, and the other entries follow from it: the
    // title, an advanced route with deviceNumber=2 in its query, and outputIndex 1, one less than
    // the device number.
    QTest::newRow("bt action 2") << "/vone/bt-action/2" << "BluetoothActionScreen"
                                 << QVariantMap{{"deviceNumber", 2},
                                                {"title", "Bluetooth Device 2"},
                                                {"advancedRoute", "/vone/bt-advanced?deviceNumber=2"},
                                                {"gestureSelectionRoute", "/vone/gesture-select"},
                                                {"outputIndex", 1}};
    // With no query deviceNumber falls back to 1, and a query value that is not a number also
    // falls back to 1 instead of failing, unlike a bad path parameter, which rejected_data expects
    // to throw.
    QTest::newRow("bt advanced default") << "/vone/bt-advanced" << "BtAdvancedSettingsScreen"
                                         << QVariantMap{{"deviceNumber", 1}};
    QTest::newRow("bt advanced 3") << "/vone/bt-advanced?deviceNumber=3" << "BtAdvancedSettingsScreen"
                                   << QVariantMap{{"deviceNumber", 3}};
    QTest::newRow("bt advanced not a number") << "/vone/bt-advanced?deviceNumber=two" << "BtAdvancedSettingsScreen"
                                              << QVariantMap{{"deviceNumber", 1}};
    QTest::newRow("jack action") << "/vone/jack-action" << "VOneJackActionScreen" << QVariantMap{};
    QTest::newRow("jack select") << "/vone/jack-action-select/2" << "VOneJackActionSelectionScreen"
                                 << QVariantMap{{"gestureIndex", 2}};
    QTest::newRow("jack advanced") << "/vone/jack-advanced" << "JackAdvancedSettingsScreen" << QVariantMap{};
    // double and triple get their own titles, and any other word, such as hold, gets the Single
    // Gesture title; deviceIndex stays a string and defaults to "0".
    QTest::newRow("gesture select double")
        << "/vone/gesture-select/double?deviceIndex=2" << "GestureSelectionScreen"
        << QVariantMap{{"gestureType", "double"}, {"title", "Double Gesture"}, {"allActionsRoute", "/vone/all-actions"},
                       {"deviceIndex", "2"}};
    QTest::newRow("gesture select triple") << "/vone/gesture-select/triple" << "GestureSelectionScreen"
                                           << QVariantMap{{"gestureType", "triple"},
                                                          {"title", "Triple Gesture"},
                                                          {"allActionsRoute", "/vone/all-actions"},
                                                          {"deviceIndex", "0"}};
    QTest::newRow("gesture select other") << "/vone/gesture-select/hold" << "GestureSelectionScreen"
                                          << QVariantMap{{"gestureType", "hold"},
                                                         {"title", "Single Gesture"},
                                                         {"allActionsRoute", "/vone/all-actions"},
                                                         {"deviceIndex", "0"}};
    // all-actions defaults deviceIndex to "0" and gestureType to single; currentAction appears
    // only when given, with %20 decoded to a space.
    QTest::newRow("all actions defaults") << "/vone/all-actions" << "AllActionsScreen"
                                          << QVariantMap{{"deviceIndex", "0"}, {"gestureType", "single"}};
    QTest::newRow("all actions given")
        << "/vone/all-actions?currentAction=Left%20Click&deviceIndex=1&gestureType=triple" << "AllActionsScreen"
        << QVariantMap{{"currentAction", "Left Click"}, {"deviceIndex", "1"}, {"gestureType", "triple"}};
    QTest::newRow("one device info") << "/vone/device-info" << "DeviceInfoScreen" << QVariantMap{};

    QTest::newRow("connect home") << "/vconnect/home" << "VConnectDeviceHomeScreen" << QVariantMap{};
    QTest::newRow("tracer summary") << "/vconnect/tracer-summary" << "VConnectTracerSummaryScreen" << QVariantMap{};
    // tracer-detail passes its segment through undecoded, so Tracer%20A stays as is, while
    // action-inactive and action-detail decode theirs, so each route decides this on its own.
    QTest::newRow("tracer detail not decoded") << "/vconnect/tracer-detail/Tracer%20A" << "VConnectTracerDetailScreen"
                                               << QVariantMap{{"tracerName", "Tracer%20A"}};
    QTest::newRow("tracer rom") << "/vconnect/tracer-rom/Controller" << "VConnectTracerRomScreen"
                                << QVariantMap{{"tracerName", "Controller"}};
    QTest::newRow("tracer advanced") << "/vconnect/tracer-advanced/B" << "VConnectTracerAdvancedScreen"
                                     << QVariantMap{{"tracerName", "B"}};
    QTest::newRow("connect summary") << "/vconnect/action-summary" << "VConnectActionSummaryScreen" << QVariantMap{};
    // deviceKey is added only when the query carries it; this route has no default, unlike
    // action-inactive and action-detail, which default to bt1.
    QTest::newRow("action advanced absent") << "/vconnect/action-advanced" << "VConnectActionAdvancedScreen"
                                            << QVariantMap{};
    QTest::newRow("action advanced key") << "/vconnect/action-advanced?deviceKey=system" << "VConnectActionAdvancedScreen"
                                         << QVariantMap{{"deviceKey", "system"}};
    QTest::newRow("action list key not decoded") << "/vconnect/action-list/bt%201" << "VConnectActionListScreen"
                                                 << QVariantMap{{"deviceKey", "bt%201"}};
    QTest::newRow("action selection") << "/vconnect/action-selection/bt2?tracerIndex=1" << "VConnectActionSelectionScreen"
                                      << QVariantMap{{"deviceKey", "bt2"}, {"tracerIndex", 1}};
    // A tracerIndex that is not an integer is dropped from the map, neither rejected nor replaced
    // by a default.
    QTest::newRow("action selection bad index") << "/vconnect/action-selection/bt2?tracerIndex=x"
                                                << "VConnectActionSelectionScreen" << QVariantMap{{"deviceKey", "bt2"}};
    QTest::newRow("tracer selection") << "/vconnect/tracer-selection/bt3" << "VConnectTracerSelectionScreen"
                                      << QVariantMap{{"deviceKey", "bt3"}};
    QTest::newRow("inactive decoded, default key") << "/vconnect/action-inactive/Mouse%20Cursor"
                                                   << "VConnectActionInactiveScreen"
                                                   << QVariantMap{{"actionName", "Mouse Cursor"}, {"deviceKey", "bt1"}};
    QTest::newRow("inactive key") << "/vconnect/action-inactive/A?deviceKey=bt2" << "VConnectActionInactiveScreen"
                                  << QVariantMap{{"actionName", "A"}, {"deviceKey", "bt2"}};
    // isNew defaults to false and is a bool, while tracerIndex appears only when given and then as
    // an int.
    QTest::newRow("detail decoded, defaults") << "/vconnect/action-detail/Left%20Click" << "VConnectActionDetailScreen"
                                              << QVariantMap{{"actionName", "Left Click"}, {"deviceKey", "bt1"}, {"isNew", false}};
    QTest::newRow("detail new with tracer")
        << "/vconnect/action-detail/Scroll%20Up?deviceKey=bt3&isNew=true&tracerIndex=2" << "VConnectActionDetailScreen"
        << QVariantMap{{"actionName", "Scroll Up"}, {"deviceKey", "bt3"}, {"isNew", true}, {"tracerIndex", 2}};
    // Only the exact lowercase text true sets isNew, so TRUE and 1 both give false.
    QTest::newRow("detail isNew TRUE is false") << "/vconnect/action-detail/A?isNew=TRUE" << "VConnectActionDetailScreen"
                                                << QVariantMap{{"actionName", "A"}, {"deviceKey", "bt1"}, {"isNew", false}};
    QTest::newRow("detail isNew 1 is false") << "/vconnect/action-detail/A?isNew=1" << "VConnectActionDetailScreen"
                                             << QVariantMap{{"actionName", "A"}, {"deviceKey", "bt1"}, {"isNew", false}};
    // Percent-encoded UTF-8 bytes are decoded into the QString, so each two-byte sequence becomes
    // one accented letter.
    QTest::newRow("detail utf-8 decoded") << "/vconnect/action-detail/%C3%A9t%C3%A9" << "VConnectActionDetailScreen"
                                          << QVariantMap{{"actionName", QString::fromUtf8("été")},
                                                         {"deviceKey", "bt1"},
                                                         {"isNew", false}};
    // A plus sign in a path segment stays a plus and is not read as a space.
    QTest::newRow("detail plus stays") << "/vconnect/action-detail/Ctrl+C" << "VConnectActionDetailScreen"
                                       << QVariantMap{{"actionName", "Ctrl+C"}, {"deviceKey", "bt1"}, {"isNew", false}};
    // system-action-detail carries no deviceKey entry, given or default.
    QTest::newRow("system detail") << "/vconnect/system-action-detail/Volume%20Up?isNew=true&tracerIndex=0"
                                   << "VConnectSystemActionDetailScreen"
                                   << QVariantMap{{"actionName", "Volume Up"}, {"isNew", true}, {"tracerIndex", 0}};
    QTest::newRow("system detail defaults") << "/vconnect/system-action-detail/Home" << "VConnectSystemActionDetailScreen"
                                            << QVariantMap{{"actionName", "Home"}, {"isNew", false}};
    // Without a second argument the keyboard picker gets no parameters.
    QTest::newRow("keyboard picker without map") << "/vconnect/keyboard-picker" << "VConnectActionKeyboardPickerScreen"
                                                 << QVariantMap{};
    QTest::newRow("connect device info") << "/vconnect/device-info" << "VConnectDeviceInfoScreen" << QVariantMap{};
}

void TestRouteTable::parameters()
{
    QFETCH(QString, location);
    QFETCH(QString, screen);
    QFETCH(QVariantMap, expected);

    // Only the location is passed here; the keyboard-picker tests below pass the extra second
    // argument.
    const ResolvedRoute route = appRouteTable().resolve(location);
    QCOMPARE(route.screen, screen);
    // The loop after this pins the meta type of each expected entry, so a deviceIndex of "2" and
    // one of int 2 are told apart.
    QCOMPARE(route.parameters, expected);
    // Integers arrive as integers, flags as booleans.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(route.parameters.value(it.key()).metaType(), it.value().metaType());
}

void TestRouteTable::rejected_data()
{
    // Each row gives a location resolve must refuse and the exact message of the ArgumentError it
    // throws.
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("message");

    QTest::newRow("unknown") << "/nowhere" << "No route for \"/nowhere\"";
    // A location without the leading slash gets an explanation after the colon; other unmatched
    // paths get only the No route for text.
    QTest::newRow("no leading slash") << "vone/home" << "No route for \"vone/home\": a location starts with \"/\"";
    // Trailing slashes, missing segments and extra segments are not matched loosely: the segment
    // count must fit a route exactly.
    QTest::newRow("trailing slash") << "/vone/home/" << "No route for \"/vone/home/\"";
    QTest::newRow("missing parameter") << "/vone/bt-action" << "No route for \"/vone/bt-action\"";
    QTest::newRow("extra segment") << "/vone/bt-action/1/2" << "No route for \"/vone/bt-action/1/2\"";
    // A path parameter that fails integer parsing throws with a Cannot open prefix instead of
    // falling back as query values do, and hex such as 0x1 is not accepted.
    QTest::newRow("device number not a number")
        << "/vone/bt-action/one"
        << "Cannot open \"/vone/bt-action/one\": Path parameter deviceNumber must be a decimal integer, not \"one\"";
    QTest::newRow("gesture index hex")
        << "/vone/jack-action-select/0x1"
        << "Cannot open \"/vone/jack-action-select/0x1\": Path parameter gestureIndex must be a decimal integer, not \"0x1\"";
}

void TestRouteTable::rejected()
{
    QFETCH(QString, location);
    QFETCH(QString, message);
    // QFAIL is reached only if resolve returns; exception types other than ArgumentError are not
    // caught here.
    try {
        appRouteTable().resolve(location);
        QFAIL("resolved");
    } catch (const ArgumentError &e) {
        QCOMPARE(e.message(), message);
    }
}

void TestRouteTable::keyboardPickerTakesTheAttachedMap()
{
    // onSelected is a plain string here, and the route drops it whatever its type, keeping only
    // currentSelection.
    const QVariantMap extra{{"currentSelection", "F5"}, {"onSelected", QStringLiteral("callback")}};
    const ResolvedRoute route = appRouteTable().resolve(QStringLiteral("/vconnect/keyboard-picker"), extra);
    // Only the selection: the chosen key comes back as the picker's result.
    QCOMPARE(route.parameters, (QVariantMap{{"currentSelection", "F5"}}));
}

void TestRouteTable::keyboardPickerTakesAScriptObject()
{
    QJSEngine engine;
    // The object's onSelected is a script function; resolve reads currentSelection out of the
    // QJSValue in the QVariant, the same way as from a map.
    const QJSValue extra = engine.evaluate(QStringLiteral("({currentSelection: 'A', onSelected: function(t) { return t + '!'; }})"));
    const ResolvedRoute route =
        appRouteTable().resolve(QStringLiteral("/vconnect/keyboard-picker"), QVariant::fromValue(extra));
    QCOMPARE(route.parameters, (QVariantMap{{"currentSelection", "A"}}));

    // An object without onSelected resolves the same way, so the callback is optional.
    const QJSValue onlySelection = engine.evaluate(QStringLiteral("({currentSelection: 'Z'})"));
    const ResolvedRoute partial =
        appRouteTable().resolve(QStringLiteral("/vconnect/keyboard-picker"), QVariant::fromValue(onlySelection));
    QCOMPARE(partial.parameters, (QVariantMap{{"currentSelection", "Z"}}));
}

VANTOR_TEST_GUILESS_MAIN(TestRouteTable)
#include "tst_route_table.moc"
