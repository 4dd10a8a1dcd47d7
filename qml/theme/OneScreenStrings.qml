pragma Singleton
import QtQuick

// The texts of the One's gesture and jack screens.
QtObject {
    readonly property string short_: qsTr("Short")
    readonly property string long_: qsTr("Long")
    readonly property string advancedSettings: qsTr("Advanced Settings")
    readonly property string adjustActionDurations: qsTr("Adjust action durations.")
    readonly property string confirmResetTitle: qsTr("Confirm Reset")
    readonly property string reset: qsTr("Reset")
    readonly property string singleGesture: qsTr("Single Gesture")
    readonly property string doubleGesture: qsTr("Double Gesture")
    readonly property string tripleGesture: qsTr("Triple Gesture")
    readonly property string durationSuffix: qsTr(" duration")

    // Gesture screen.
    readonly property string configureGesture: qsTr("Configure Gesture")
    readonly property string gestureBehavior: qsTr("Gesture Behavior")
    readonly property string comingSoon: qsTr("(Coming Soon)")
    readonly property string simpleHint: qsTr(" triggers an action immediately following any movement.")
    readonly property string multiSwitchHint: qsTr(" lets you assign different actions for single, double, and triple gestures.")
    readonly property string pressAndHoldHint: qsTr(" enables actions based on your gesture. Recommended for advanced controls like swiping, scrolling, and drag and drop.")
    readonly property string durationBetweenGestures: qsTr("Duration Between Gestures")
    readonly property string durationBetweenGesturesHint: qsTr("Sets the duration after a gesture is recognized before detecting another gesture.")

    // Advanced gesture screen.
    readonly property string sensitivityRange: qsTr("Sensitivity Range")
    readonly property string sensitivityHintStart: qsTr("Change ")
    readonly property string sensitivityHintDefault: qsTr(" range to:")
    readonly property string sensitivityHintHigh: qsTr(" - if gestures are not detected on the highest sensitivity level.")
    readonly property string sensitivityHintLow: qsTr(" - if unintended gestures are still detected on the lowest level.")
    readonly property string motionType: qsTr("Motion Type")
    readonly property string recommended: qsTr("Recommended")
    readonly property string motionAutoHint: qsTr(" is recommended for most cases. If auto is unreliable, select:")
    readonly property string motionLinearHint: qsTr(" for straight motion such as a shoulder raise")
    readonly property string motionRotationalHint: qsTr(" for swinging, tilting, or flexing motions such as a head tilt or finger flexion.")
    readonly property string resetGestureSettings: qsTr("Reset Gesture Settings")
    readonly property string resetGestureMessage: qsTr("All gesture settings will be reset to default values.")

    // Jack screens.
    readonly property string jack: qsTr("Jack")
    readonly property string assignSwitchAction: qsTr("Assign a switch action to a gesture.")
    readonly property string switchActions: qsTr("Switch Actions")
    readonly property string shortPress: qsTr("Short Press")
    readonly property string longPress: qsTr("Long Press")
    readonly property string jackDurationsHint: qsTr("Modify duration of a switch as recommended by the manufacturer of the specialty equipment.")
    readonly property string resetJackSettings: qsTr("Reset Jack Settings")
    readonly property string resetJackMessage: qsTr("Jack actions and settings will be reset to default values.")

    // Bluetooth output screens.
    readonly property string assignGestureAction: qsTr("Assign an action to a gesture.")
    readonly property string moreActions: qsTr("More Actions")
    readonly property string allActions: qsTr("All Actions")
    readonly property string noAction: qsTr("No Action")
    readonly property string none: qsTr("None")
    readonly property string singleClick: qsTr("Single Click")
    readonly property string doubleClick: qsTr("Double Click")
    readonly property string keystroke: qsTr("Keystroke")
    readonly property string btDurationsHint: qsTr("Increase the duration of an action if it does not register on your target device. Shorten a duration to improve responsiveness to gestures.")
    readonly property string resetBluetoothDeviceSettings: qsTr("Reset Bluetooth Device Settings")

    // "<b>Name</b> rest" for a hint line that begins with a bold name.
    function bold(name, rest) {
        return "<b>" + name + "</b>" + rest
    }
}
