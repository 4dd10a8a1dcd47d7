pragma Singleton
import QtQuick

// Texts of the Connect's action screens.
QtObject {
    readonly property string summaryTitle: qsTr("Actions")
    readonly property string summaryHint: qsTr("Link gestures to specific actions to control your target devices.")
    readonly property color pairedColor: "#FF9500"

    readonly property string addAction: qsTr("Add Action")
    readonly property string advancedSettings: qsTr("Advanced Settings")
    readonly property string copyActions: qsTr("Copy Actions")
    readonly property string copyActionsFrom: qsTr("Copy actions from")
    readonly property string replaceActionsTitle: qsTr("Replace actions and settings?")
    readonly property string copy: qsTr("Copy")
    readonly property string tracer: qsTr("Tracer")
    readonly property string mapping: qsTr("Mapping")
    readonly property string key: qsTr("Key")

    readonly property string actionNotFound: qsTr("Action not found")
    readonly property string incompatibleHint: qsTr("The current tracer configuration and mapping is incompatible. Modify the tracer configuration, or delete and re-add this action to a compatible tracer.")
    readonly property string deleteAction: qsTr("Delete Action")
    readonly property string confirmDeleteTitle: qsTr("Confirm Delete")
    readonly property string confirmDeleteMessage: qsTr("Are you sure you want to delete this action?")
    readonly property string deleteLabel: qsTr("Delete")
    readonly property string actionDeleted: qsTr("Action deleted.")

    readonly property string adjustDurations: qsTr("Adjust action durations.")
    readonly property string singleClick: qsTr("Single Click")
    readonly property string doubleClick: qsTr("Double Click")
    readonly property string keystroke: qsTr("Keystroke")
    readonly property string short_: qsTr("Short")
    readonly property string long_: qsTr("Long")
    readonly property string durationHint: qsTr("Increase the duration of an action if it does not register on your target device. Shorten a duration to improve responsiveness to gestures.")
    readonly property string resetSystemSettings: qsTr("Reset System Settings")
    readonly property string resetBluetoothSettings: qsTr("Reset Bluetooth Device Settings")
    readonly property string confirmResetTitle: qsTr("Confirm Reset")
    readonly property string resetSystemMessage: qsTr("General actions and settings will be reset to default values.")
    readonly property string resetLabel: qsTr("Reset")

    readonly property string selectTracer: qsTr("Select Tracer")
    readonly property string selectAction: qsTr("Select Action")
    readonly property string keyboardAction: qsTr("Keyboard Action")

    readonly property string tracerHint: qsTr("Sets what tracer will perform this action. To map a different tracer, delete and re-add this action.")
    readonly property string gesture: qsTr("Gesture")
    readonly property string gestureHint: qsTr("Select what tracer movement type will trigger this action.")
    readonly property string direction: qsTr("Direction")
    readonly property string directionHint: qsTr("Select the direction of movement for the selected gesture.")
    readonly property string mappingHint: qsTr("Select what tracer movement will trigger this action.")
    readonly property string holdTime: qsTr("Hold Time")
    readonly property string holdTimeHint: qsTr("Choose how long this movement must be held before the action is triggered.")
    readonly property string keyHint: qsTr("Select the key that will output when this action is triggered.")
    readonly property string none: qsTr("None")
    readonly property string mouseSensitivity: qsTr("Mouse Sensitivity")
    readonly property string scrollSensitivity: qsTr("Scroll Sensitivity")
    readonly property string slow: qsTr("Slow")
    readonly property string fast: qsTr("Fast")
    readonly property string mouseSensitivityHint: qsTr("In Pointer mode, faster values allow the cursor to cover a larger area of the screen, but may reduce precision when keeping the cursor still.\nIn Joystick mode, this setting adjusts cursor movement speed.")
    readonly property string invertScroll: qsTr("Invert Scroll")
    readonly property string invertScrollHint: qsTr("Enable to invert the scroll direction, typically needed for iOS devices. Disable for all other device types.")
    readonly property string noCompatibleTracers: qsTr("No compatible tracers found.")
    readonly property string tracerNotFound: qsTr("Tracer not found")

    function copySourceLabel(n) {
        return qsTr("Bluetooth Device %1").arg(n)
    }
}
