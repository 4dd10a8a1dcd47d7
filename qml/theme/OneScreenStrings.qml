pragma Singleton
import QtQuick

// The texts of the One's gesture and jack screens.
QtObject {
    readonly property string short_: "Short"
    readonly property string long_: "Long"
    readonly property string advancedSettings: "Advanced Settings"
    readonly property string adjustActionDurations: "Adjust action durations."
    readonly property string confirmResetTitle: "Confirm Reset"
    readonly property string reset: "Reset"
    readonly property string singleGesture: "Single Gesture"
    readonly property string doubleGesture: "Double Gesture"
    readonly property string tripleGesture: "Triple Gesture"
    readonly property string durationSuffix: " duration"

    // Gesture screen.
    readonly property string configureGesture: "Configure Gesture"
    readonly property string gestureBehavior: "Gesture Behavior"
    readonly property string comingSoon: "(Coming Soon)"
    readonly property string simpleHint: " triggers an action immediately following any movement."
    readonly property string multiSwitchHint: " lets you assign different actions for single, double, and triple gestures."
    readonly property string pressAndHoldHint: " enables actions based on your gesture. Recommended for advanced controls like swiping, scrolling, and drag and drop."
    readonly property string durationBetweenGestures: "Duration Between Gestures"
    readonly property string durationBetweenGesturesHint: "Sets the duration after a gesture is recognized before detecting another gesture."

    // Advanced gesture screen.
    readonly property string sensitivityRange: "Sensitivity Range"
    readonly property string sensitivityHintStart: "Change "
    readonly property string sensitivityHintDefault: " range to:"
    readonly property string sensitivityHintHigh: " - if gestures are not detected on the highest sensitivity level."
    readonly property string sensitivityHintLow: " - if unintended gestures are still detected on the lowest level."
    readonly property string motionType: "Motion Type"
    readonly property string recommended: "Recommended"
    readonly property string motionAutoHint: " is recommended for most cases. If auto is unreliable, select:"
    readonly property string motionLinearHint: " for straight motion such as a shoulder raise"
    readonly property string motionRotationalHint: " for swinging, tilting, or flexing motions such as a head tilt or finger flexion."
    readonly property string resetGestureSettings: "Reset Gesture Settings"
    readonly property string resetGestureMessage: "All gesture settings will be reset to default values."

    // Jack screens.
    readonly property string jack: "Jack"
    readonly property string assignSwitchAction: "Assign a switch action to a gesture."
    readonly property string switchActions: "Switch Actions"
    readonly property string shortPress: "Short Press"
    readonly property string longPress: "Long Press"
    readonly property string jackDurationsHint: "Modify duration of a switch as recommended by the manufacturer of the specialty equipment."
    readonly property string resetJackSettings: "Reset Jack Settings"
    readonly property string resetJackMessage: "Jack actions and settings will be reset to default values."

    // Bluetooth output screens.
    readonly property string assignGestureAction: "Assign an action to a gesture."
    readonly property string moreActions: "More Actions"
    readonly property string allActions: "All Actions"
    readonly property string noAction: "No Action"
    readonly property string none: "None"
    readonly property string singleClick: "Single Click"
    readonly property string doubleClick: "Double Click"
    readonly property string keystroke: "Keystroke"
    readonly property string btDurationsHint: "Increase the duration of an action if it does not register on your target device. Shorten a duration to improve responsiveness to gestures."
    readonly property string resetBluetoothDeviceSettings: "Reset Bluetooth Device Settings"

    // "<b>Name</b> rest" for a hint line that begins with a bold name.
    function bold(name, rest) {
        return "<b>" + name + "</b>" + rest
    }
}
