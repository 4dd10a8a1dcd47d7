pragma Singleton
import QtQuick

// Texts of the tracer screens: the summary, the tracer editor, its range of
// motion and its advanced settings.
QtObject {
    readonly property string configureTracers: qsTr("Configure Tracers")
    readonly property string summaryHint: qsTr("Configure each tracer used for input control.")
    readonly property string controllerNote: qsTr("Configure the controller as a reference tracer to improve gesture detection by cancelling external motion artifacts.")
    readonly property string modeLabel: qsTr("Mode:")
    readonly property string locationLabel: qsTr("Location:")

    readonly property string tracerNotFound: qsTr("Tracer not found")
    readonly property string tracerLocation: qsTr("Tracer Location")
    readonly property string tracerLocationHint: qsTr("Select where the tracer is located on the body.")
    readonly property string bodyReference: qsTr("Body Reference")
    readonly property string enableBodyReference: qsTr("Enable Body Reference")
    readonly property string bodyReferenceHint: qsTr("Enable the controller to be used as a reference to a proportional tracer for body tilt compensation.")
    readonly property string proportionalControl: qsTr("Proportional Control")
    readonly property string enableProportional: qsTr("Enable Proportional")
    readonly property string proportionalHint: qsTr("Enable proportional for mouse movement control.")
    readonly property string romHint: qsTr("Set the range of motion for proportional mode.")
    readonly property string gestureControl: qsTr("Gesture Control")
    readonly property string enableGesture: qsTr("Enable Gesture")
    readonly property string gestureHint: qsTr("Enable gestures to trigger actions such as mouse clicks and keystrokes.")
    readonly property string sensitivityLevel: qsTr("Sensitivity Level")
    readonly property string sensitivityHint: qsTr("Higher sensitivities detect more subtle gestures. Lower sensitivities detect larger gestures.")
    readonly property string gestureBehavior: qsTr("Gesture Behavior")
    readonly property string durationBetweenGestures: qsTr("Duration Between Gestures")
    readonly property string durationHint: qsTr("Sets the duration after a gesture is recognized before detecting another gesture.")
    readonly property string shortLabel: qsTr("Short")
    readonly property string longLabel: qsTr("Long")
    readonly property string gestureSpeedSlider: qsTr("Duration Between Gestures")
    readonly property string advancedSettings: qsTr("Advanced Settings")
    readonly property string rangeOfMotion: qsTr("Range of Motion")
    readonly property string rangeOfMotionNarrow: qsTr("Range of\nMotion")

    // The gesture behaviour footer, given the shown names of the three
    // choices (Simple, Multi-Switch, Press and Hold): a bold name, then the
    // rest of its line.
    function behaviorFooter(names) {
        return [
            [names[0], qsTr(" triggers an action immediately following any movement.")],
            [names[1], qsTr(" lets you assign different actions for single, double, and triple gestures.")],
            [names[2], qsTr(" enables actions based on your gesture. Recommended for advanced controls like swiping, scrolling, and drag and drop.")]
        ]
    }

    readonly property string romIntro: qsTr("Set maximum angles for comfortable proportional body movement.\n\nNote: These settings have no effect on mouse control in Pointer mode.")
    readonly property string tiltUp: qsTr("Tilt Up")
    readonly property string tiltDown: qsTr("Tilt Down")
    readonly property string tiltLeft: qsTr("Tilt Left")
    readonly property string tiltRight: qsTr("Tilt Right")
    // The range-of-motion row's cells name the four directions by a letter;
    // the row's accessible name says them in words.
    //: The range-of-motion cell of tilting up: one letter for "up", before its angle ("U  20 deg").
    readonly property string romUp: qsTr("U", "tilt direction, one letter")
    //: The range-of-motion cell of tilting down: one letter for "down", before its angle ("D  20 deg").
    readonly property string romDown: qsTr("D", "tilt direction, one letter")
    //: The range-of-motion cell of tilting left: one letter for "left", before its angle ("L  20 deg").
    readonly property string romLeft: qsTr("L", "tilt direction, one letter")
    //: The range-of-motion cell of tilting right: one letter for "right", before its angle ("R  20 deg").
    readonly property string romRight: qsTr("R", "tilt direction, one letter")

    readonly property string tiltUpDeadzone: qsTr("Tilt Up Deadzone")
    readonly property string tiltDownDeadzone: qsTr("Tilt Down Deadzone")
    readonly property string tiltLeftDeadzone: qsTr("Tilt Left Deadzone")
    readonly property string tiltRightDeadzone: qsTr("Tilt Right Deadzone")
    readonly property string upDownAxialDeadzone: qsTr("Up/Down Axial Deadzone")
    readonly property string leftRightAxialDeadzone: qsTr("Left/Right Axial Deadzone")
    readonly property string motionType: qsTr("Motion Type")
    readonly property string sensitivityRange: qsTr("Sensitivity Range")
    // The motion type footer, given the shown names of the choices (Auto,
    // Linear, Rotational): a bold name, then the rest of its line.
    function motionTypeFooter(names) {
        return [
            [names[0], qsTr(" is recommended for most cases. If auto is unreliable, select:")],
            [names[1], qsTr(" - for straight motion such as a shoulder raise.")],
            [names[2], qsTr(" - for swinging, tilting, or flexing motions such as a head tilt or finger flexion.")]
        ]
    }
    // The sensitivity range footer, given the shown names of the choices
    // (Low, Default, High): text before the bold name, the name, text after.
    function sensitivityRangeFooter(names) {
        return [
            [qsTr("Change "), names[1], qsTr(" range to:")],
            ["", names[2], qsTr(" - if gestures are not detected on the highest sensitivity level.")],
            ["", names[0], qsTr(" - if unintended gestures are still detected on the lowest level.")]
        ]
    }
    readonly property string resetTracerSettings: qsTr("Reset Tracer Settings")
    readonly property string confirmResetTitle: qsTr("Confirm Reset")
    readonly property string confirmResetMessage: qsTr("All tracer settings will be reset to default values.")
    readonly property string reset: qsTr("Reset")
}
