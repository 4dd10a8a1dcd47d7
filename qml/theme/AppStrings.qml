pragma Singleton
import QtQuick

// Every text the shared elements and the shell show.
QtObject {
    readonly property string appTitle: qsTr("Vantor")
    readonly property string back: qsTr("Back")
    readonly property string loading: qsTr("Loading")
    readonly property string saveChanges: qsTr("Save Changes")
    readonly property string settingsSaved: qsTr("Settings saved successfully")
    readonly property string settingsSaveFailed: qsTr("Failed to save settings")
    // Spoken when the save button appears after an edit: "Save Changes available".
    readonly property string saveAvailable: qsTr("%1 available")
    // Spoken for a value that is not set ("Location: not set").
    readonly property string notSet: qsTr("not set")
    // A choice that cannot be chosen, for screen readers: "Press and Hold (Coming Soon), unavailable".
    readonly property string unavailable: qsTr("%1, unavailable")
    // What a device card's Bluetooth symbol says, for screen readers.
    readonly property string pairedOverBluetooth: qsTr("paired over Bluetooth")
    readonly property string ok: qsTr("OK")
    // What a screen reader says after a menu entry's or a section's name.
    readonly property string selectedSuffix: qsTr(", selected")
    readonly property string expandedSuffix: qsTr(", expanded")
    readonly property string collapsedSuffix: qsTr(", collapsed")
    // An empty line of a text read line by line.
    readonly property string blankLine: qsTr("blank")
    // A slider's range, read with its value: "from 25 ms to 2000 ms".
    readonly property string sliderRange: qsTr("from %1 to %2")
    readonly property string expandedState: qsTr("expanded")
    readonly property string collapsedState: qsTr("collapsed")
    readonly property string cancel: qsTr("Cancel")

    readonly property string unsavedChangesTitle: qsTr("Unsaved Changes")
    readonly property string unsavedChangesGoBack: qsTr("You have unsaved changes. Are you sure you want to go back?")
    readonly property string unsavedChangesContinue: qsTr("You have unsaved changes. Are you sure you want to continue?")
    readonly property string saveAndContinue: qsTr("Save and Continue")
    readonly property string keepEditing: qsTr("Keep Editing")
    readonly property string discardChanges: qsTr("Discard Changes")

    readonly property string deviceDisconnectedTitle: qsTr("Device Disconnected")
    readonly property string vantorOne: qsTr("Vantor One")
    readonly property string vantorConnect: qsTr("Vantor Connect")
    readonly property string unknownDevice: qsTr("Unknown Device")
    readonly property string noDevicesConnected: qsTr("No Devices Connected")
    readonly property string noDevicesHint: qsTr("Make sure your Vantor controller is turned on and paired with this device")

    // Why Bluetooth cannot be used, and what to do (by AppState.BluetoothIssue).
    readonly property string bluetoothAccessDenied: qsTr("Bluetooth Access Denied")
    readonly property string bluetoothAccessDeniedHint: qsTr("This computer does not let Vantor Setup use Bluetooth. Ask its administrator to allow your account to use Bluetooth (on most Linux systems: membership of the bluetooth group), then press Refresh.")
    readonly property string bluetoothServiceMissing: qsTr("Bluetooth Service Not Running")
    readonly property string bluetoothServiceMissingHint: qsTr("The computer's Bluetooth service is not running. Start it (for example: systemctl start bluetooth) or restart the computer, then press Refresh.")
    readonly property string bluetoothNoAdapter: qsTr("No Bluetooth Adapter")
    readonly property string bluetoothNoAdapterHint: qsTr("This computer has no Bluetooth adapter. Plug one in, then press Refresh.")
    readonly property string bluetoothOff: qsTr("Bluetooth Is Off")
    readonly property string bluetoothOffHint: qsTr("Turn Bluetooth on in the system's Bluetooth settings, then press Refresh. Pair your Vantor device there first if you have not yet.")
    readonly property string bluetoothUnavailable: qsTr("Bluetooth Unavailable")
    readonly property string bluetoothUnavailableHint: qsTr("Vantor Setup could not use Bluetooth. Check that Bluetooth is on and your device is paired in the system's Bluetooth settings, then press Refresh.")
    readonly property string refresh: qsTr("Refresh")
    readonly property string appVersionPrefix: qsTr("App Version ")
    readonly property string simulatedDevices: qsTr("Simulated devices")
    readonly property string connectionFailedTitle: qsTr("Could Not Connect")

    readonly property string configureGesture: qsTr("Configure\nGesture")
    readonly property string configureTracers: qsTr("Configure\nTracers")
    readonly property string assignActions: qsTr("Assign\nActions")
    readonly property string deviceInfo: qsTr("Device\nInfo")

    function deviceDisconnectedMessage(label) {
        return qsTr("%1 has been disconnected.").arg(label)
    }
    // Why a tapped device could not be connected, and what to do next.
    function connectionFailedMessage(name, reason) {
        return qsTr("%1 could not be connected (%2). Make sure it is turned on and nearby, then tap it to try again.")
                .arg(name).arg(reason)
    }
    function resetBluetoothActionSettingsConfirmation(n) {
        return qsTr("Bluetooth device %1 actions and settings will be reset to default values.").arg(n)
    }
    function copyActionsConfirmation(n) {
        return qsTr("This will replace this bluetooth device's actions and output settings with those from bluetooth device %1.").arg(n)
    }
    // "1 Action", "0 Actions", "2 Actions".
    function actionCount(count) {
        return (count === 1 ? qsTr("%1 Action") : qsTr("%1 Actions")).arg(count)
    }
}
