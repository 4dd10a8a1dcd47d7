import QtQuick

// Tells the user why an operation that overwrites many settings (a reset, a
// firmware update) did not start: its backup could not be saved, or a
// change to be tried found another trial holding the device. Speaks
// only while its screen is the one shown, so screens further down the stack
// stay silent.
Item {
    id: alert
    required property AppScreen screen
    visible: false

    Connections {
        target: AppContext.appState
        enabled: alert.screen.visible
        function onBackupFailed(message) {
            SleekConfirmationDialog.show(alert.screen, [
                { label: AppStrings.ok, onPressed: function(dialog) { dialog.close() } }
            ], TransferStrings.backupFailedTitle, TransferStrings.backupFailedMessage.arg(message), false, false)
        }
        // Not a backup at fault: another trial holds the device.
        function onTrialRefused(message) {
            SleekConfirmationDialog.show(alert.screen, [
                { label: AppStrings.ok, onPressed: function(dialog) { dialog.close() } }
            ], TransferStrings.trialRefusedTitle, TransferStrings.backupFailedMessage.arg(message), false, false)
        }
    }
}
