pragma Singleton
import QtQuick

// Texts of the change history screens.
QtObject {
    readonly property string changeHistory: qsTr("Change History")
    readonly property string intro: qsTr("Every change the device took, newest first. Choose one to see all its settings, undo it or go back to it.")
    readonly property string noEntries: qsTr("No changes of this device are on record yet.")
    readonly property string entryTitle: qsTr("Change")
    readonly property string undoChange: qsTr("Undo This Change")
    readonly property string goBack: qsTr("Go Back to This Point")
    readonly property string undoNote: qsTr("Undo writes back the settings from before this change, except those changed again since.")
    readonly property string goBackNote: qsTr("Go back makes the device hold what it held just after this change. You see the changes before anything is written.")
    readonly property string entryMissing: qsTr("This change is no longer in the device's history.")
    readonly property string undoIntro: qsTr("Undoing this change writes the following:")
    readonly property string goBackIntro: qsTr("Going back to this point writes the following:")
    readonly property string leftAloneTitle: qsTr("Left as they are (changed again since):")
    readonly property string write: qsTr("Write")
}
