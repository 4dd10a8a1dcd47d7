pragma Singleton
import QtQuick

// Every text the shared elements and the shell show.
QtObject {
    readonly property string appTitle: "Vantor"
    readonly property string back: "Back"
    readonly property string loading: "Loading"
    readonly property string saveChanges: "Save Changes"
    readonly property string settingsSaved: "Settings saved successfully"
    readonly property string settingsSaveFailed: "Failed to save settings"
    readonly property string ok: "OK"
    readonly property string cancel: "Cancel"

    readonly property string unsavedChangesTitle: "Unsaved Changes"
    readonly property string unsavedChangesGoBack: "You have unsaved changes. Are you sure you want to go back?"
    readonly property string unsavedChangesContinue: "You have unsaved changes. Are you sure you want to continue?"
    readonly property string saveAndContinue: "Save and Continue"
    readonly property string keepEditing: "Keep Editing"
    readonly property string discardChanges: "Discard Changes"

    readonly property string deviceDisconnectedTitle: "Device Disconnected"
    readonly property string vantorOne: "Vantor One"
    readonly property string vantorConnect: "Vantor Connect"
    readonly property string unknownDevice: "Unknown Device"
    readonly property string noDevicesConnected: "No Devices Connected"
    readonly property string noDevicesHint: "Make sure your Vantor controller is turned on and paired with this device"

    // Why Bluetooth cannot be used, and what to do (by AppState.BluetoothIssue).
    readonly property string bluetoothAccessDenied: "Bluetooth Access Denied"
    readonly property string bluetoothAccessDeniedHint: "This computer does not let Vantor Setup use Bluetooth. Ask its administrator to allow your account to use Bluetooth (on most Linux systems: membership of the bluetooth group), then press Refresh."
    readonly property string bluetoothServiceMissing: "Bluetooth Service Not Running"
    readonly property string bluetoothServiceMissingHint: "The computer's Bluetooth service is not running. Start it (for example: systemctl start bluetooth) or restart the computer, then press Refresh."
    readonly property string bluetoothNoAdapter: "No Bluetooth Adapter"
    readonly property string bluetoothNoAdapterHint: "This computer has no Bluetooth adapter. Plug one in, then press Refresh."
    readonly property string bluetoothOff: "Bluetooth Is Off"
    readonly property string bluetoothOffHint: "Turn Bluetooth on in the system's Bluetooth settings, then press Refresh. Pair your Vantor device there first if you have not yet."
    readonly property string bluetoothUnavailable: "Bluetooth Unavailable"
    readonly property string bluetoothUnavailableHint: "Vantor Setup could not use Bluetooth. Check that Bluetooth is on and your device is paired in the system's Bluetooth settings, then press Refresh."
    readonly property string refresh: "Refresh"
    readonly property string appVersionPrefix: "App Version "
    readonly property string simulatedDevices: "Simulated devices"
    readonly property string connectionFailedTitle: "Could Not Connect"

    readonly property string configureGesture: "Configure\nGesture"
    readonly property string configureTracers: "Configure\nTracers"
    readonly property string assignActions: "Assign\nActions"
    readonly property string deviceInfo: "Device\nInfo"

    function deviceDisconnectedMessage(label) {
        return label + " has been disconnected."
    }
    // Why a tapped device could not be connected, and what to do next.
    function connectionFailedMessage(name, reason) {
        return name + " could not be connected (" + reason + "). "
                + "Make sure it is turned on and nearby, then tap it to try again."
    }
    function resetBluetoothActionSettingsConfirmation(n) {
        return "Bluetooth device " + n + " actions and settings will be reset to default values."
    }
    function copyActionsConfirmation(n) {
        return "This will replace this bluetooth device's actions and output settings with those from bluetooth device " + n + "."
    }
    // "1 Action", "0 Actions", "2 Actions".
    function actionCount(count) {
        return count + (count === 1 ? " Action" : " Actions")
    }
}
