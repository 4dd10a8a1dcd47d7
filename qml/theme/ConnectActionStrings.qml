pragma Singleton
import QtQuick

// Texts of the Connect's action screens.
QtObject {
    readonly property string summaryTitle: "Actions"
    readonly property string summaryHint: "Link gestures to specific actions to control your target devices."
    readonly property color pairedColor: "#FF9500"

    readonly property string addAction: "Add Action"
    readonly property string advancedSettings: "Advanced Settings"
    readonly property string copyActions: "Copy Actions"
    readonly property string copyActionsFrom: "Copy actions from"
    readonly property string replaceActionsTitle: "Replace actions and settings?"
    readonly property string copy: "Copy"
    readonly property string tracer: "Tracer"
    readonly property string mapping: "Mapping"
    readonly property string key: "Key"

    readonly property string actionNotFound: "Action not found"
    readonly property string incompatibleHint: "The current tracer configuration and mapping is incompatible. Modify the tracer configuration, or delete and re-add this action to a compatible tracer."
    readonly property string deleteAction: "Delete Action"
    readonly property string confirmDeleteTitle: "Confirm Delete"
    readonly property string confirmDeleteMessage: "Are you sure you want to delete this action?"
    readonly property string deleteLabel: "Delete"

    readonly property string adjustDurations: "Adjust action durations."
    readonly property string singleClick: "Single Click"
    readonly property string doubleClick: "Double Click"
    readonly property string keystroke: "Keystroke"
    readonly property string short_: "Short"
    readonly property string long_: "Long"
    readonly property string durationHint: "Increase the duration of an action if it does not register on your target device. Shorten a duration to improve responsiveness to gestures."
    readonly property string resetSystemSettings: "Reset System Settings"
    readonly property string resetBluetoothSettings: "Reset Bluetooth Device Settings"
    readonly property string confirmResetTitle: "Confirm Reset"
    readonly property string resetSystemMessage: "General actions and settings will be reset to default values."
    readonly property string resetLabel: "Reset"

    readonly property string selectTracer: "Select Tracer"
    readonly property string selectAction: "Select Action"
    readonly property string keyboardAction: "Keyboard Action"

    readonly property string tracerHint: "Sets what tracer will perform this action. To map a different tracer, delete and re-add this action."
    readonly property string gesture: "Gesture"
    readonly property string gestureHint: "Select what tracer movement type will trigger this action."
    readonly property string direction: "Direction"
    readonly property string directionHint: "Select the direction of movement for the selected gesture."
    readonly property string mappingHint: "Select what tracer movement will trigger this action."
    readonly property string holdTime: "Hold Time"
    readonly property string holdTimeHint: "Choose how long this movement must be held before the action is triggered."
    readonly property string keyHint: "Select the key that will output when this action is triggered."
    readonly property string none: "None"
    readonly property string mouseSensitivity: "Mouse Sensitivity"
    readonly property string scrollSensitivity: "Scroll Sensitivity"
    readonly property string slow: "Slow"
    readonly property string fast: "Fast"
    readonly property string mouseSensitivityHint: "In Pointer mode, faster values allow the cursor to cover a larger area of the screen, but may reduce precision when keeping the cursor still.\nIn Joystick mode, this setting adjusts cursor movement speed."
    readonly property string invertScroll: "Invert Scroll"
    readonly property string invertScrollHint: "Enable to invert the scroll direction, typically needed for iOS devices. Disable for all other device types."
    readonly property string noCompatibleTracers: "No compatible tracers found."
    readonly property string tracerNotFound: "Tracer not found"

    function copySourceLabel(n) {
        return "Bluetooth Device " + n
    }
}
