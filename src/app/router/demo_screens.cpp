/*
 * Builds the fixed list of demo screens that callers walk in order. Each entry pairs a report name
 * with the demo device to connect to first and a location that the route table resolves. One's
 * screens come first, then Connect's; only display-settings has an empty device name. Parameters
 * are chosen to fit the demo devices: device number 1, device index 0, tracer "Tracer A", device
 * keys such as "bt1". Action names are percent-escaped ("Switch%202") because those routes decode
 * them, while tracer routes take the raw segment, so "Tracer A" arrives with its space.
 */
#include "demo_screens.h"

namespace vantor {

// Builds a new list on every call; callers rely on the written order for file names and report
// lines, not on any sorting.
QList<DemoScreen> demoScreens()
{
    // Every entry after display-settings names one of these two devices as the one to connect to
    // first.
    const QString one = QStringLiteral("Vantor One");
    const QString hub = QStringLiteral("Vantor Connect");
    // Worked examples through the routes: "/vone/bt-action/1" gives deviceNumber 1 and outputIndex
    // 0, and "/vone/history-entry?id=3" gives entryId 3 through toLongLong. A location that no
    // route matches, or whose screen this build lacks, makes canNavigate false, and the screen is
    // then skipped.
    return {
        {QStringLiteral("display-settings"), QString(), QStringLiteral("/display-settings")},
        {QStringLiteral("vone-home"), one, QStringLiteral("/vone/home")},
        {QStringLiteral("test-actions"), one, QStringLiteral("/test-actions")},
        {QStringLiteral("vone-gesture"), one, QStringLiteral("/vone/gesture")},
        {QStringLiteral("vone-gesture-advanced"), one, QStringLiteral("/vone/gesture-advanced")},
        {QStringLiteral("vone-action-summary"), one, QStringLiteral("/vone/action-summary")},
        {QStringLiteral("vone-bt-action"), one, QStringLiteral("/vone/bt-action/1")},
        {QStringLiteral("vone-bt-advanced"), one, QStringLiteral("/vone/bt-advanced?deviceNumber=1")},
        {QStringLiteral("vone-gesture-select"), one, QStringLiteral("/vone/gesture-select/single?deviceIndex=0")},
        {QStringLiteral("vone-all-actions"), one, QStringLiteral("/vone/all-actions?deviceIndex=0&gestureType=single")},
        {QStringLiteral("vone-jack-action"), one, QStringLiteral("/vone/jack-action")},
        {QStringLiteral("vone-jack-action-select"), one, QStringLiteral("/vone/jack-action-select/0")},
        {QStringLiteral("vone-jack-advanced"), one, QStringLiteral("/vone/jack-advanced")},
        {QStringLiteral("vone-device-info"), one, QStringLiteral("/vone/device-info")},
        {QStringLiteral("vone-backups"), one, QStringLiteral("/vone/backups")},
        {QStringLiteral("vone-history"), one, QStringLiteral("/vone/history")},
        {QStringLiteral("vone-history-entry"), one, QStringLiteral("/vone/history-entry?id=3")},

        {QStringLiteral("vconnect-home"), hub, QStringLiteral("/vconnect/home")},
        {QStringLiteral("vconnect-tracer-summary"), hub, QStringLiteral("/vconnect/tracer-summary")},
        {QStringLiteral("vconnect-tracer-detail"), hub, QStringLiteral("/vconnect/tracer-detail/Tracer A")},
        {QStringLiteral("vconnect-tracer-rom"), hub, QStringLiteral("/vconnect/tracer-rom/Tracer A")},
        {QStringLiteral("vconnect-tracer-advanced"), hub, QStringLiteral("/vconnect/tracer-advanced/Tracer A")},
        {QStringLiteral("vconnect-action-summary"), hub, QStringLiteral("/vconnect/action-summary")},
        {QStringLiteral("vconnect-action-list"), hub, QStringLiteral("/vconnect/action-list/bt1")},
        {QStringLiteral("vconnect-action-inactive"), hub, QStringLiteral("/vconnect/action-inactive/Switch%202?deviceKey=bt1")},
        {QStringLiteral("vconnect-action-advanced"), hub, QStringLiteral("/vconnect/action-advanced?deviceKey=bt1")},
        {QStringLiteral("vconnect-action-selection"), hub, QStringLiteral("/vconnect/action-selection/bt1?tracerIndex=0")},
        {QStringLiteral("vconnect-tracer-selection"), hub, QStringLiteral("/vconnect/tracer-selection/bt1")},
        {QStringLiteral("vconnect-action-detail"), hub,
         QStringLiteral("/vconnect/action-detail/Switch%201?deviceKey=bt3&isNew=true&tracerIndex=0")},
        {QStringLiteral("vconnect-system-action-detail"), hub,
         QStringLiteral("/vconnect/system-action-detail/Sleep?isNew=true&tracerIndex=0")},
        {QStringLiteral("vconnect-keyboard-picker"), hub, QStringLiteral("/vconnect/keyboard-picker")},
        {QStringLiteral("vconnect-device-info"), hub, QStringLiteral("/vconnect/device-info")},
        {QStringLiteral("vconnect-backups"), hub, QStringLiteral("/vconnect/backups")},
        {QStringLiteral("vconnect-history"), hub, QStringLiteral("/vconnect/history")},
    };
}

} // namespace vantor
