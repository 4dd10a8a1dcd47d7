pragma Singleton
import QtQuick

// The texts of the action test pad and of the way to it.
QtObject {
    readonly property string testActionsCard: qsTr("Test\nActions")
    readonly property string title: qsTr("Test Actions")
    readonly property string intro: qsTr("Move or press your switch: this pad shows what the computer receives. While it is open, your actions do not reach the app's controls.")
    readonly property string stopTesting: qsTr("Stop Testing")
    readonly property string howToLeave: qsTr("To stop, press Tab and then Space, or hold Escape for 2 seconds.")
    readonly property string escapeHint: qsTr("Or hold Escape for 2 seconds. Testing also stops after 60 seconds without input.")
    readonly property string keepHolding: qsTr("Keep holding Escape to stop testing…")
    readonly property string systemShortcuts: qsTr("Shortcuts the system takes for itself (for example switching windows) do not reach this pad and cannot be shown.")
    readonly property string pointer: qsTr("Pointer")
    readonly property string received: qsTr("Received Events")
    readonly property string nothingYet: qsTr("Nothing received yet.")
    // The list's heading line: its order, and what the times count from.
    readonly property string newestFirst: qsTr("Newest first")
    readonly property string sinceStart: qsTr("Time since start")
    readonly property string tryYourSwitch: qsTr("Try your switch here")
    readonly property string stopped: qsTr("Testing stopped.")
    function stoppedIdle(seconds) { return qsTr("Testing stopped after %1 seconds without input.").arg(seconds) }
    function speed(text) { return qsTr("Speed: %1").arg(text) }
}
