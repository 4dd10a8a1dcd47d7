pragma Singleton
import QtQuick

// Texts of the action summary and the device information screens.
QtObject {
    readonly property string assignActionsTitle: "Assign Actions"
    readonly property string assignActionsHint: "Link gestures to specific actions to control your target devices."

    readonly property string deviceInformation: "Device Information"
    readonly property string deviceName: "Device Name"
    readonly property string batteryLevel: "Battery Level"
    readonly property string serialNumber: "Serial Number"
    readonly property string firmwareVersion: "Firmware Version"
    readonly property string noValue: "--"

    readonly property string checkForFirmwareUpdate: "Check For Firmware Update"
    readonly property string resetDeviceSettings: "Reset Device Settings"

    readonly property string updateAvailableTitle: "Update Available"
    readonly property string updateAvailableMessage: "Firmware update is available."
    readonly property string update: "Update"
    readonly property string upToDateTitle: "Up To Date"
    readonly property string upToDateMessage: "Firmware is up to date."
    readonly property string unknownBatteryTitle: "Battery Level Unknown"
    readonly property string unknownBatteryMessage: "The battery level of the device could not be read. Update only if the device is charged to at least 25 %."

    readonly property string updateInProgress: "Update In Progress"
    readonly property string updateInProgressMessage: "Do not turn off the Vantor device. Keep the app open during the update. This update will take 1\u20132 minutes."
    readonly property string updateErrorTitle: "Update Error"
    readonly property string updateCanceledTitle: "Update Canceled"
    readonly property string updateCompleteTitle: "Update Complete"

    readonly property string confirmResetTitle: "Confirm Reset"
    readonly property string confirmResetMessage: "All device settings will be reset to default values."
    readonly property string reset: "Reset"

    readonly property string userFeedback: "User Feedback"
    readonly property string volumeLevel: "Volume Level"
    readonly property string tracerIndicators: "Tracer Indicators"
}
