pragma Singleton
import QtQuick

// Texts of the tracer screens: the summary, the tracer editor, its range of
// motion and its advanced settings.
QtObject {
    readonly property string configureTracers: "Configure Tracers"
    readonly property string summaryHint: "Configure each tracer used for input control."
    readonly property string controllerNote: "Configure the controller as a reference tracer to improve gesture detection by cancelling external motion artifacts."
    readonly property string modeLabel: "Mode:"
    readonly property string locationLabel: "Location:"

    readonly property string tracerNotFound: "Tracer not found"
    readonly property string tracerLocation: "Tracer Location"
    readonly property string tracerLocationHint: "Select where the tracer is located on the body."
    readonly property string bodyReference: "Body Reference"
    readonly property string enableBodyReference: "Enable Body Reference"
    readonly property string bodyReferenceHint: "Enable the controller to be used as a reference to a proportional tracer for body tilt compensation."
    readonly property string proportionalControl: "Proportional Control"
    readonly property string enableProportional: "Enable Proportional"
    readonly property string proportionalHint: "Enable proportional for mouse movement control."
    readonly property string romHint: "Set the range of motion for proportional mode."
    readonly property string gestureControl: "Gesture Control"
    readonly property string enableGesture: "Enable Gesture"
    readonly property string gestureHint: "Enable gestures to trigger actions such as mouse clicks and keystrokes."
    readonly property string sensitivityLevel: "Sensitivity Level"
    readonly property string sensitivityHint: "Higher sensitivities detect more subtle gestures. Lower sensitivities detect larger gestures."
    readonly property string gestureBehavior: "Gesture Behavior"
    readonly property string durationBetweenGestures: "Duration Between Gestures"
    readonly property string durationHint: "Sets the duration after a gesture is recognized before detecting another gesture."
    readonly property string shortLabel: "Short"
    readonly property string longLabel: "Long"
    readonly property string gestureSpeedSlider: "Duration Between Gestures"
    readonly property string advancedSettings: "Advanced Settings"
    readonly property string rangeOfMotion: "Range of Motion"
    readonly property string rangeOfMotionNarrow: "Range of\nMotion"

    // The gesture behaviour footer: a bold name, then the rest of its line.
    readonly property var behaviorFooter: [
        ["Simple", " triggers an action immediately following any movement."],
        ["Multi-Switch", " lets you assign different actions for single, double, and triple gestures."],
        ["Press and Hold", " enables actions based on your gesture. Recommended for advanced controls like swiping, scrolling, and drag and drop."]
    ]

    readonly property string romIntro: "Set maximum angles for comfortable proportional body movement.\n\nNote: These settings have no effect on mouse control in Pointer mode."
    readonly property string tiltUp: "Tilt Up"
    readonly property string tiltDown: "Tilt Down"
    readonly property string tiltLeft: "Tilt Left"
    readonly property string tiltRight: "Tilt Right"

    readonly property string tiltUpDeadzone: "Tilt Up Deadzone"
    readonly property string tiltDownDeadzone: "Tilt Down Deadzone"
    readonly property string tiltLeftDeadzone: "Tilt Left Deadzone"
    readonly property string tiltRightDeadzone: "Tilt Right Deadzone"
    readonly property string upDownAxialDeadzone: "Up/Down Axial Deadzone"
    readonly property string leftRightAxialDeadzone: "Left/Right Axial Deadzone"
    readonly property string motionType: "Motion Type"
    readonly property string sensitivityRange: "Sensitivity Range"
    // The motion type footer: a bold name, then the rest of its line.
    readonly property var motionTypeFooter: [
        ["Auto", " is recommended for most cases. If auto is unreliable, select:"],
        ["Linear", " - for straight motion such as a shoulder raise."],
        ["Rotational", " - for swinging, tilting, or flexing motions such as a head tilt or finger flexion."]
    ]
    // The sensitivity range footer: text before the bold name, the name, text after.
    readonly property var sensitivityRangeFooter: [
        ["Change ", "Default", " range to:"],
        ["", "High", " - if gestures are not detected on the highest sensitivity level."],
        ["", "Low", " - if unintended gestures are still detected on the lowest level."]
    ]
    readonly property string resetTracerSettings: "Reset Tracer Settings"
    readonly property string confirmResetTitle: "Confirm Reset"
    readonly property string confirmResetMessage: "All tracer settings will be reset to default values."
    readonly property string reset: "Reset"
}
