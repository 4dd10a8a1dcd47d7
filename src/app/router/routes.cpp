/*
 * Builds the application's route table. Each route pairs a pattern with a QML screen type and a
 * function that turns path, query and attached values into the screen's initial properties.
 * Missing optional values get defaults or are left out. An integer in a path throws when the text
 * is bad, while a bad optional query integer is simply omitted. One and Connect share the screens
 * for settings changes, backups and history; those routes differ only in the forConnect flag. No
 * two patterns here match the same path, so the order of adds never decides a match.
 */
#include "route_table.h"

#include <QCoreApplication>

namespace vantor {

namespace {

// Any value other than "double" or "triple", including an unknown one, gets the single-gesture
// title.
QString gestureTitle(const QString &gestureType)
{
    if (gestureType == QLatin1String("double"))
        return QCoreApplication::translate("GestureTitles", "Double Gesture");
    if (gestureType == QLatin1String("triple"))
        return QCoreApplication::translate("GestureTitles", "Triple Gesture");
    return QCoreApplication::translate("GestureTitles", "Single Gesture");
}

// An absent value leaves the key out of the map, so the screen keeps the default of its own
// property.
void putIfPresent(QVariantMap &map, const QString &key, const std::optional<int> &value)
{
    if (value)
        map.insert(key, *value);
}

// The same rule for text values; an empty but present string is still inserted.
void putIfPresent(QVariantMap &map, const QString &key, const std::optional<QString> &value)
{
    if (value)
        map.insert(key, *value);
}

// The shared rules of the Connect action editors: a decoded action name, the
// "isNew" flag (only the exact text "true") and an optional tracer index.
QVariantMap actionEditorParameters(const RouteArguments &a)
{
    // The name is percent-decoded, so "Switch%201" becomes "Switch 1". A missing or differently
    // cased "isNew" gives false.
    QVariantMap p{{QStringLiteral("actionName"), a.pathDecoded(QStringLiteral("actionName"))},
                  {QStringLiteral("isNew"), a.query(QStringLiteral("isNew")) == QLatin1String("true")}};
    putIfPresent(p, QStringLiteral("tracerIndex"), a.queryInt(QStringLiteral("tracerIndex")));
    return p;
}

// Used by routes whose screens take no initial properties; it yields an empty map.
QVariantMap none(const RouteArguments &)
{
    return {};
}

} // namespace

RouteTable appRouteTable()
{
    RouteTable t;
    // "/" matches only the bare root, because resolve rejects empty segments and a pattern with no
    // segments needs a path with none.
    t.add({QStringLiteral("/"), QStringLiteral("HomeScreen"), none});
    t.add({QStringLiteral("/display-settings"), QStringLiteral("DisplaySettingsScreen"), none});
    // The action test pad, over either device's home screen.
    t.add({QStringLiteral("/test-actions"), QStringLiteral("ActionTestPadScreen"), none});

    // One.
    t.add({QStringLiteral("/vone/home"), QStringLiteral("VOneDeviceHomeScreen"), none});
    t.add({QStringLiteral("/vone/gesture"), QStringLiteral("VOneGestureScreen"), none});
    t.add({QStringLiteral("/vone/gesture-advanced"), QStringLiteral("VOneGestureAdvancedScreen"), none});
    t.add({QStringLiteral("/vone/action-summary"), QStringLiteral("VOneActionSummaryScreen"), none});
    t.add({QStringLiteral("/vone/bt-action/:deviceNumber"), QStringLiteral("BluetoothActionScreen"),
           [](const RouteArguments &a) {
               // Text that is not an integer throws, and resolve reports it naming the location.
               // Worked example for "/vone/bt-action/2": deviceNumber 2, title "Bluetooth Device
               // 2", advancedRoute "/vone/bt-advanced?deviceNumber=2", outputIndex 1.
               const int n = a.pathInt(QStringLiteral("deviceNumber"));
               return QVariantMap{
                   {QStringLiteral("deviceNumber"), n},
                   {QStringLiteral("title"), QCoreApplication::translate("ActionSummary", "Bluetooth Device %1").arg(n)},
                   {QStringLiteral("advancedRoute"), QStringLiteral("/vone/bt-advanced?deviceNumber=%1").arg(n)},
                   {QStringLiteral("gestureSelectionRoute"), QStringLiteral("/vone/gesture-select")},
                   {QStringLiteral("outputIndex"), n - 1},
               };
           }});
    t.add({QStringLiteral("/vone/bt-advanced"), QStringLiteral("BtAdvancedSettingsScreen"), [](const RouteArguments &a) {
               // An absent or non-numeric deviceNumber falls back to 1.
               return QVariantMap{{QStringLiteral("deviceNumber"), a.queryInt(QStringLiteral("deviceNumber")).value_or(1)}};
           }});
    t.add({QStringLiteral("/vone/jack-action"), QStringLiteral("VOneJackActionScreen"), none});
    t.add({QStringLiteral("/vone/jack-action-select/:gestureIndex"), QStringLiteral("VOneJackActionSelectionScreen"),
           [](const RouteArguments &a) {
               // Read as an integer through pathInt, so for example "/vone/jack-action-select/x"
               // fails to open.
               return QVariantMap{{QStringLiteral("gestureIndex"), a.pathInt(QStringLiteral("gestureIndex"))}};
           }});
    t.add({QStringLiteral("/vone/jack-advanced"), QStringLiteral("JackAdvancedSettingsScreen"), none});
    t.add({QStringLiteral("/vone/gesture-select/:gestureType"), QStringLiteral("GestureSelectionScreen"),
           [](const RouteArguments &a) {
               // The gesture type is taken raw, without decoding, and is also used to pick the
               // title.
               const QString gestureType = a.path(QStringLiteral("gestureType"));
               return QVariantMap{
                   {QStringLiteral("gestureType"), gestureType},
                   {QStringLiteral("title"), gestureTitle(gestureType)},
                   {QStringLiteral("allActionsRoute"), QStringLiteral("/vone/all-actions")},
                   {QStringLiteral("deviceIndex"), a.query(QStringLiteral("deviceIndex")).value_or(QStringLiteral("0"))},
               };
           }});
    t.add({QStringLiteral("/vone/all-actions"), QStringLiteral("AllActionsScreen"), [](const RouteArguments &a) {
               QVariantMap p{
                   {QStringLiteral("deviceIndex"), a.query(QStringLiteral("deviceIndex")).value_or(QStringLiteral("0"))},
                   {QStringLiteral("gestureType"), a.query(QStringLiteral("gestureType")).value_or(QStringLiteral("single"))},
               };
               // currentAction is passed on only when the query names one.
               putIfPresent(p, QStringLiteral("currentAction"), a.query(QStringLiteral("currentAction")));
               return p;
           }});
    t.add({QStringLiteral("/vone/device-info"), QStringLiteral("DeviceInfoScreen"), none});
    t.add({QStringLiteral("/vone/settings-changes"), QStringLiteral("SettingsChangesScreen"), [](const RouteArguments &a) {
               // The "backup" key becomes isBackup, true only for the exact text "true". An absent
               // or non-numeric undo or backTo value becomes 0 through toLongLong.
               return QVariantMap{{QStringLiteral("forConnect"), false},
                                  {QStringLiteral("file"), a.query(QStringLiteral("file")).value_or(QString())},
                                  {QStringLiteral("isBackup"), a.query(QStringLiteral("backup")) == QLatin1String("true")},
                                  {QStringLiteral("undoChange"), a.query(QStringLiteral("undo")).value_or(QString()).toLongLong()},
                                  {QStringLiteral("backToChange"), a.query(QStringLiteral("backTo")).value_or(QString()).toLongLong()}};
           }});
    // Backups and history for One differ from Connect's routes only by forConnect being false.
    t.add({QStringLiteral("/vone/backups"), QStringLiteral("SettingsBackupsScreen"),
           [](const RouteArguments &) { return QVariantMap{{QStringLiteral("forConnect"), false}}; }});
    t.add({QStringLiteral("/vone/history"), QStringLiteral("ChangeHistoryScreen"),
           [](const RouteArguments &) { return QVariantMap{{QStringLiteral("forConnect"), false}}; }});
    t.add({QStringLiteral("/vone/history-entry"), QStringLiteral("ChangeHistoryEntryScreen"), [](const RouteArguments &a) {
               return QVariantMap{{QStringLiteral("forConnect"), false},
                                  {QStringLiteral("entryId"), a.query(QStringLiteral("id")).value_or(QString()).toLongLong()}};
           }});

    // Connect.
    t.add({QStringLiteral("/vconnect/home"), QStringLiteral("VConnectDeviceHomeScreen"), none});
    t.add({QStringLiteral("/vconnect/tracer-summary"), QStringLiteral("VConnectTracerSummaryScreen"), none});
    // The three tracer routes share one parameter rule. tracerName is passed raw, so "Tracer%20A"
    // would arrive still escaped, while "Tracer A" arrives with its space.
    for (const auto &[pattern, screen] : {
             std::pair{QStringLiteral("/vconnect/tracer-detail/:tracerName"), QStringLiteral("VConnectTracerDetailScreen")},
             std::pair{QStringLiteral("/vconnect/tracer-rom/:tracerName"), QStringLiteral("VConnectTracerRomScreen")},
             std::pair{QStringLiteral("/vconnect/tracer-advanced/:tracerName"),
                       QStringLiteral("VConnectTracerAdvancedScreen")},
         }) {
        t.add({pattern, screen, [](const RouteArguments &a) {
                   return QVariantMap{{QStringLiteral("tracerName"), a.path(QStringLiteral("tracerName"))}};
               }});
    }
    t.add({QStringLiteral("/vconnect/action-summary"), QStringLiteral("VConnectActionSummaryScreen"), none});
    t.add({QStringLiteral("/vconnect/action-advanced"), QStringLiteral("VConnectActionAdvancedScreen"),
           [](const RouteArguments &a) {
               QVariantMap p;
               // deviceKey is left out when the query lacks it.
               putIfPresent(p, QStringLiteral("deviceKey"), a.query(QStringLiteral("deviceKey")));
               return p;
           }});
    t.add({QStringLiteral("/vconnect/action-list/:deviceKey"), QStringLiteral("VConnectActionListScreen"),
           [](const RouteArguments &a) {
               // The device key is taken raw from the path, for example "bt1".
               return QVariantMap{{QStringLiteral("deviceKey"), a.path(QStringLiteral("deviceKey"))}};
           }});
    t.add({QStringLiteral("/vconnect/action-selection/:deviceKey"), QStringLiteral("VConnectActionSelectionScreen"),
           [](const RouteArguments &a) {
               QVariantMap p{{QStringLiteral("deviceKey"), a.path(QStringLiteral("deviceKey"))}};
               // tracerIndex is present only for a numeric value; "tracerIndex=x" leaves it out.
               putIfPresent(p, QStringLiteral("tracerIndex"), a.queryInt(QStringLiteral("tracerIndex")));
               return p;
           }});
    t.add({QStringLiteral("/vconnect/tracer-selection/:deviceKey"), QStringLiteral("VConnectTracerSelectionScreen"),
           [](const RouteArguments &a) {
               // Same shape as the action list: only the raw device key.
               return QVariantMap{{QStringLiteral("deviceKey"), a.path(QStringLiteral("deviceKey"))}};
           }});
    t.add({QStringLiteral("/vconnect/action-inactive/:actionName"), QStringLiteral("VConnectActionInactiveScreen"),
           [](const RouteArguments &a) {
               return QVariantMap{
                   {QStringLiteral("actionName"), a.pathDecoded(QStringLiteral("actionName"))},
                   {QStringLiteral("deviceKey"), a.query(QStringLiteral("deviceKey")).value_or(QStringLiteral("bt1"))},
               };
           }});
    t.add({QStringLiteral("/vconnect/action-detail/:actionName"), QStringLiteral("VConnectActionDetailScreen"),
           [](const RouteArguments &a) {
               // Adds deviceKey, defaulting to "bt1", to the shared editor properties. The system
               // action editor below does not get a deviceKey.
               QVariantMap p = actionEditorParameters(a);
               p.insert(QStringLiteral("deviceKey"), a.query(QStringLiteral("deviceKey")).value_or(QStringLiteral("bt1")));
               return p;
           }});
    t.add({QStringLiteral("/vconnect/system-action-detail/:actionName"), QStringLiteral("VConnectSystemActionDetailScreen"),
           actionEditorParameters});
    // The attached object carries "currentSelection"; the chosen key comes
    // back as the picker's result (push() resolves with it), not through a
    // callback in the parameters.
    t.add({QStringLiteral("/vconnect/keyboard-picker"), QStringLiteral("VConnectActionKeyboardPickerScreen"),
           [](const RouteArguments &a) {
               QVariantMap p;
               // Reads currentSelection from a map or a script object. When it is absent, the
               // property is left out rather than set to empty text.
               if (const QVariant current = a.extraMember(QStringLiteral("currentSelection")); current.isValid())
                   p.insert(QStringLiteral("currentSelection"), current.toString());
               return p;
           }});
    t.add({QStringLiteral("/vconnect/device-info"), QStringLiteral("VConnectDeviceInfoScreen"), none});
    t.add({QStringLiteral("/vconnect/settings-changes"), QStringLiteral("SettingsChangesScreen"), [](const RouteArguments &a) {
               // Same rules as One's settings-changes route, with forConnect set to true.
               return QVariantMap{{QStringLiteral("forConnect"), true},
                                  {QStringLiteral("file"), a.query(QStringLiteral("file")).value_or(QString())},
                                  {QStringLiteral("isBackup"), a.query(QStringLiteral("backup")) == QLatin1String("true")},
                                  {QStringLiteral("undoChange"), a.query(QStringLiteral("undo")).value_or(QString()).toLongLong()},
                                  {QStringLiteral("backToChange"), a.query(QStringLiteral("backTo")).value_or(QString()).toLongLong()}};
           }});
    t.add({QStringLiteral("/vconnect/backups"), QStringLiteral("SettingsBackupsScreen"),
           [](const RouteArguments &) { return QVariantMap{{QStringLiteral("forConnect"), true}}; }});
    t.add({QStringLiteral("/vconnect/history"), QStringLiteral("ChangeHistoryScreen"),
           [](const RouteArguments &) { return QVariantMap{{QStringLiteral("forConnect"), true}}; }});
    t.add({QStringLiteral("/vconnect/history-entry"), QStringLiteral("ChangeHistoryEntryScreen"), [](const RouteArguments &a) {
               // An absent or non-numeric id again gives entryId 0.
               return QVariantMap{{QStringLiteral("forConnect"), true},
                                  {QStringLiteral("entryId"), a.query(QStringLiteral("id")).value_or(QString()).toLongLong()}};
           }});
    // Returned by value; Router takes the table by value and moves it into its member.
    return t;
}

} // namespace vantor
