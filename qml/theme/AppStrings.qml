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
