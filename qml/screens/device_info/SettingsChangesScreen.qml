pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantor

// What a profile file, a backup, or undoing or going back to a change of the
// device's history would change on the device, by screen and in words, with
// "Cancel" and "Apply". Applying saves a backup, writes the
// changed groups under a progress layer, and closes the screen with true so
// that the screen below shows the toast; a write that fails says what was
// and was not written.
AppScreen {
    id: screen
    objectName: "settingsChangesScreen"
    property bool forConnect: false
    property string file
    property bool isBackup: false
    // The id of a history entry to undo, or to go back to; 0 for none.
    property real undoChange: 0
    property real backToChange: 0
    readonly property bool _fromHistory: undoChange > 0 || backToChange > 0
    title: undoChange > 0 ? HistoryStrings.undoChange
        : backToChange > 0 ? HistoryStrings.goBack
        : isBackup ? TransferStrings.restoreTitle : TransferStrings.changesTitle
    readonly property alias transfer: transfer

    SettingsTransfer {
        id: transfer
        appState: AppContext.appState
        forConnect: screen.forConnect
    }
    Component.onCompleted: {
        if (undoChange > 0)
            transfer.readHistoryUndo(undoChange)
        else if (backToChange > 0)
            transfer.readHistoryPoint(backToChange)
        else if (isBackup)
            transfer.readBackup(file)
        else
            transfer.readFile(file)
    }

    AppFlickable {
        id: scroller
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: applyBar.top }
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: AppScrollBar { }

        ColumnLayout {
            id: column
            x: 20
            y: 20
            width: scroller.width - 40
            spacing: 16

            AppText {
                objectName: "changesIntro"
                Layout.fillWidth: true
                text: transfer.refusal.length > 0 ? TransferStrings.refusedIntro
                    : transfer.hasChanges ? (screen.undoChange > 0 ? HistoryStrings.undoIntro
                                             : screen.backToChange > 0 ? HistoryStrings.goBackIntro
                                             : TransferStrings.changesIntro)
                    : TransferStrings.noChanges
                font.pixelSize: AppFonts.callout
                color: AppColors.textPrimary
            }
            AppText {
                objectName: "changesRefusal"
                Layout.fillWidth: true
                visible: transfer.refusal.length > 0
                text: transfer.refusal
                font.pixelSize: AppFonts.callout
                color: AppColors.destructive
            }
            Repeater {
                model: transfer.sections
                ColumnLayout {
                    id: section
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 8
                    SectionHeader {
                        label: section.modelData.title
                    }
                    GroupCard {
                        objectName: "changesSection"
                        Layout.fillWidth: true
                        Repeater {
                            model: section.modelData.lines
                            AppText {
                                required property string modelData
                                objectName: "changeLine"
                                width: parent ? parent.width : 0
                                leftPadding: 16
                                rightPadding: 16
                                topPadding: 12
                                bottomPadding: 12
                                text: modelData
                                font.pixelSize: AppFonts.callout
                                color: AppColors.textPrimary
                            }
                        }
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                visible: transfer.leftAlone.length > 0
                spacing: 8
                SectionHeader {
                    label: HistoryStrings.leftAloneTitle
                }
                GroupCard {
                    objectName: "leftAloneSection"
                    Layout.fillWidth: true
                    Repeater {
                        model: transfer.leftAlone
                        AppText {
                            required property string modelData
                            objectName: "leftAloneLine"
                            width: parent ? parent.width : 0
                            leftPadding: 16
                            rightPadding: 16
                            topPadding: 12
                            bottomPadding: 12
                            text: modelData
                            font.pixelSize: AppFonts.callout
                            color: AppColors.textPrimary
                        }
                    }
                }
            }
            AppText {
                Layout.fillWidth: true
                visible: transfer.hasChanges
                text: TransferStrings.backupNote
                font.pixelSize: AppFonts.footnote
                color: AppColors.textSecondary
            }
            TextActionButton {
                objectName: "changesCancelButton"
                Layout.fillWidth: true
                text: transfer.hasChanges ? AppStrings.cancel : AppStrings.back
                busy: transfer.isWriting
                onClicked: AppContext.router.pop()
            }
        }
    }

    SaveButton {
        id: applyBar
        objectName: "applyBar"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        label: screen._fromHistory ? HistoryStrings.write : TransferStrings.apply
        hasChanges: transfer.hasChanges
        isSaving: transfer.isWriting
        onPressed: screen._apply()
    }

    SettingsWriteProgressLayer {
        anchors.fill: parent
        parent: screen
        visible: transfer.isWriting
        progress: transfer.progress
        stepText: transfer.progressText
    }

    function _apply() {
        const alive = life
        transfer.apply().then(function(outcome) {
            if (!alive.alive)
                return
            if (outcome === SettingsTransfer.Applied)
                AppContext.router.pop(true)
            else if (outcome !== SettingsTransfer.Busy)
                screen._showResult(outcome === SettingsTransfer.PartlyWritten)
        })
    }

    // After a partial write the changes shown are no longer what the device
    // would get: the screen closes once the user has read what happened.
    function _showResult(closeAfter) {
        SleekConfirmationDialog.show(screen, [
            { label: AppStrings.ok, onPressed: function(dialog) {
                dialog.close()
                if (closeAfter && screen.life.alive)
                    AppContext.router.pop(false)
            } }
        ], transfer.resultTitle, transfer.resultMessage, false, false)
    }
}
