pragma Singleton
import QtQuick

// The texts of switch access: scanning, its adjust mode and its settings.
QtObject {
    readonly property string increase: qsTr("Increase")
    readonly property string decrease: qsTr("Decrease")
    readonly property string done: qsTr("Done")
    readonly property string leaveGroup: qsTr("Leave group")
    readonly property string scanPaused: qsTr("Scanning paused: press your switch to go on")

    readonly property string switchAccess: qsTr("Switch Access")
    readonly property string scanning: qsTr("Scanning")
    readonly property string scanInterval: qsTr("Scan Interval")
    readonly property string loops: qsTr("Loops Before Pause")
    readonly property string firstItemExtra: qsTr("Extra Time on First Item")
    readonly property string holdTime: qsTr("Hold Time")
    readonly property string ignoreRepeats: qsTr("Ignore Repeated Presses")
    readonly property string selectSwitch: qsTr("Select Switch")
    readonly property string moveSwitch: qsTr("Move Switch")
    readonly property string pressYourSwitchNow: qsTr("Press your switch now")
    readonly property string switchAccessHint: qsTr("Automatic Scanning moves the highlight by itself; your switch activates what is highlighted. Step Scanning uses two switches: one moves, the other activates. A change goes back by itself unless you keep it.")
}
