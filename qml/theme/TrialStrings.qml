pragma Singleton
import QtQuick

// The texts of a tried movement setting: the keep-or-revert dialog, what it
// says afterwards, and the setting that turns it on.
QtObject {
    readonly property string keepTitle: qsTr("Keep These Settings?")
    function countdown(seconds) {
        return qsTr("The device will return to its previous settings in %1 seconds unless you keep these.").arg(seconds)
    }
    // The app's own settings (switch access) tried the same way.
    function appCountdown(seconds) {
        return qsTr("The app will return to its previous switch access settings in %1 seconds unless you keep these.").arg(seconds)
    }
    readonly property string restoredAtStart: qsTr("The switch access settings tried when the app was last closed were not kept.")
    readonly property string closeMessageApp: qsTr("The app is trying new switch access settings. Without an answer they are reverted the next time the app starts.")
    readonly property string keepSettings: qsTr("Keep Settings")
    readonly property string kept: qsTr("Settings kept.")
    readonly property string revertNow: qsTr("Revert Now")
    readonly property string restoringTitle: qsTr("Restoring Previous Settings")
    readonly property string restoringMessage: qsTr("The device is getting back the settings it held before.")
    readonly property string revertFailedTitle: qsTr("Previous Settings Not Restored")
    function revertFailedMessage(seconds) {
        return qsTr("The device did not take its previous settings back. Trying again in %1 seconds.").arg(seconds)
    }
    readonly property string tryAgain: qsTr("Try Again")
    readonly property string restored: qsTr("Previous settings restored.")
    function restoredAfterInterruption(name) {
        return qsTr("The settings tried on %1 were not kept before the link was lost or the app was closed.").arg(name)
    }
    // What a revert put back, and what it left because it changed since the trial.
    function putBack(fields) {
        return qsTr("Put back: %1.").arg(fields)
    }
    function leftAlone(fields) {
        return qsTr("Left as they are (changed since the trial): %1.").arg(fields)
    }
    readonly property string nothingPutBack: qsTr("Nothing was put back: the device no longer holds the tried values.")
    // A change tried long ago, found on connecting.
    readonly property string staleTitle: qsTr("Change Never Kept")
    function staleMessage(date) {
        return qsTr("A change tried on %1 was never kept.").arg(date)
    }
    readonly property string revert: qsTr("Revert")
    readonly property string keep: qsTr("Keep")
    readonly property string recordSetAsideTitle: qsTr("Tried Change Not Readable")
    function recordSetAside(path) {
        return qsTr("The record of a tried change could not be read. It was set aside as %1; the settings stay as they are.").arg(path)
    }
    readonly property string closeTitle: qsTr("Settings Not Kept Yet")
    readonly property string closeMessage: qsTr("The device is trying new settings. Without an answer they are reverted the next time the app connects to it.")
    readonly property string keepAndClose: qsTr("Keep and Close")
    readonly property string revertAndClose: qsTr("Revert and Close")

    // The settings screen.
    readonly property string settings: qsTr("Settings")
    readonly property string display: qsTr("Display")
    readonly property string movementSettings: qsTr("Movement Settings")
    readonly property string tryFirst: qsTr("Try Changes First")
    readonly property string tryFirstHint: qsTr("After a change to how the device recognises movement, a dialog asks whether to keep it. Without an answer the device returns to its previous settings.")
    readonly property string timeToKeep: qsTr("Time to Keep")
    function seconds(value) {
        return qsTr("%1 s").arg(value)
    }
}
