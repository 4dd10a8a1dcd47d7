import QtQuick
import QtQuick.Dialogs
import QtQuick.Layouts
import Vantor

// "Export Settings…", "Import Settings…", "Restore Backup…" and "Change
// History" of a device information screen. Export saves the device's profile to a file the user
// picks; import and restore open the screen of the changes, which asks
// before writing; when that screen reports a write, the toast shows here.
// Tests skip the file dialogs: exportTo(path) and importFrom(path).
ColumnLayout {
    id: actions
    objectName: "settingsTransferActions"
    required property AppScreen screen
    property bool forConnect: false
    property bool busy: false
    readonly property string _routeBase: forConnect ? "/vconnect/" : "/vone/"

    spacing: 20

    SettingsTransfer {
        id: transfer
        appState: AppContext.appState
        forConnect: actions.forConnect
    }

    TextActionButton {
        objectName: "exportSettingsButton"
        Layout.fillWidth: true
        text: TransferStrings.exportSettings
        busy: actions.busy
        onClicked: FileDialogOpener.open(exportDialog, actions.screen)
    }
    TextActionButton {
        objectName: "importSettingsButton"
        Layout.fillWidth: true
        text: TransferStrings.importSettings
        busy: actions.busy
        onClicked: FileDialogOpener.open(importDialog, actions.screen)
    }
    TextActionButton {
        objectName: "restoreBackupButton"
        Layout.fillWidth: true
        text: TransferStrings.restoreBackup
        busy: actions.busy
        onClicked: actions._showResult(AppContext.router.push(actions._routeBase + "backups"))
    }
    TextActionButton {
        objectName: "changeHistoryButton"
        Layout.fillWidth: true
        text: HistoryStrings.changeHistory
        busy: actions.busy
        onClicked: AppContext.router.push(actions._routeBase + "history")
    }

    FileDialog {
        id: exportDialog
        title: TransferStrings.exportDialogTitle
        fileMode: FileDialog.SaveFile
        defaultSuffix: "json"
        nameFilters: [TransferStrings.profileFiles, TransferStrings.allFiles]
        onAccepted: actions.exportTo(String(selectedFile))
    }
    FileDialog {
        id: importDialog
        title: TransferStrings.importDialogTitle
        fileMode: FileDialog.OpenFile
        nameFilters: [TransferStrings.profileFiles, TransferStrings.allFiles]
        onAccepted: actions.importFrom(String(selectedFile))
    }

    // A path or a file URL.
    function exportTo(file) {
        const error = transfer.exportTo(file)
        if (error.length === 0) {
            SaveToast.show(screen, TransferStrings.exported, true)
            return
        }
        SleekConfirmationDialog.show(screen, [
            { label: AppStrings.ok, onPressed: function(dialog) { dialog.close() } }
        ], TransferStrings.exportFailedTitle, error, false, false)
    }

    function importFrom(file) {
        _showResult(AppContext.router.push(_routeBase + "settings-changes?file=" + encodeURIComponent(file)))
    }

    // The screen of the changes closes with true once everything was written.
    function _showResult(pushed) {
        const alive = screen.life
        pushed.then(function(written) {
            if (alive.alive && written === true)
                SaveToast.show(actions.screen, AppStrings.settingsSaved, true)
        })
    }
}
