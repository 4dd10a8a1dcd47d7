pragma Singleton
import QtQuick

// Texts of the settings export, import and backup restore.
QtObject {
    readonly property string exportSettings: qsTr("Export Settings…")
    readonly property string importSettings: qsTr("Import Settings…")
    readonly property string restoreBackup: qsTr("Restore Backup…")
    readonly property string exportDialogTitle: qsTr("Export Settings")
    readonly property string importDialogTitle: qsTr("Import Settings")
    readonly property string profileFiles: qsTr("Settings profiles (*.json)")
    readonly property string allFiles: qsTr("All files (*)")
    readonly property string exported: qsTr("Settings exported")
    readonly property string exportFailedTitle: qsTr("Export Failed")

    readonly property string changesTitle: qsTr("Import Settings")
    readonly property string restoreTitle: qsTr("Restore Backup")
    readonly property string changesIntro: qsTr("Applying these settings changes the following:")
    readonly property string noChanges: qsTr("The device already has these settings. Nothing needs to be written.")
    readonly property string refusedIntro: qsTr("These settings cannot be applied:")
    readonly property string backupNote: qsTr("The current settings are saved as a backup first.")
    readonly property string apply: qsTr("Apply")

    readonly property string backupsTitle: qsTr("Backups")
    readonly property string backupsIntro: qsTr("The app saves the device's settings before every reset, import and firmware update. Choose a backup to see what restoring it would change.")
    readonly property string noBackups: qsTr("There are no backups of this device yet.")

    readonly property string writingTitle: qsTr("Writing Settings")
    readonly property string writingMessage: qsTr("Keep the device near and the app open until all settings are written.")

    readonly property string backupFailedTitle: qsTr("Settings Not Backed Up")
    // %1: why the backup could not be saved.
    readonly property string backupFailedMessage: qsTr("%1\nNothing was changed.")
    // Another trial holds the device: this change was not tried.
    readonly property string trialRefusedTitle: qsTr("Change Not Tried")
}
