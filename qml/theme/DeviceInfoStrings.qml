pragma Singleton
import QtQuick

// Texts of the action summary and the device information screens.
QtObject {
    readonly property string assignActionsTitle: qsTr("Assign Actions")
    readonly property string assignActionsHint: qsTr("Link gestures to specific actions to control your target devices.")

    readonly property string deviceInformation: qsTr("Device Information")
    readonly property string deviceName: qsTr("Device Name")
    readonly property string batteryLevel: qsTr("Battery Level")
    readonly property string serialNumber: qsTr("Serial Number")
    readonly property string firmwareVersion: qsTr("Firmware Version")
    readonly property string noValue: qsTr("--")

    readonly property string checkForFirmwareUpdate: qsTr("Check For Firmware Update")
    readonly property string resetDeviceSettings: qsTr("Reset Device Settings")

    readonly property string updateAvailableTitle: qsTr("Update Available")
    readonly property string updateAvailableMessage: qsTr("Firmware update is available.")
    readonly property string update: qsTr("Update")
    readonly property string upToDateTitle: qsTr("Up To Date")
    readonly property string upToDateMessage: qsTr("Firmware is up to date.")
    readonly property string unknownBatteryTitle: qsTr("Battery Level Unknown")
    readonly property string unknownBatteryMessage: qsTr("The battery level of the device could not be read. Update only if the device is charged to at least 25 %.")

    readonly property string updateInProgress: qsTr("Update In Progress")
    function updateProgress(percent) {
        return qsTr("Update %1 % complete").arg(percent)
    }
    readonly property string updateInProgressMessage: qsTr("Do not turn off the Vantor device. Keep the app open during the update. This update will take 1\u20132 minutes.")
    readonly property string updateErrorTitle: qsTr("Update Error")
    readonly property string updateCanceledTitle: qsTr("Update Canceled")
    readonly property string updateCompleteTitle: qsTr("Update Complete")
    // The messages of a completed and a canceled update (the manager's own
    // texts, which vantorctl prints, are English).
    readonly property string updateCompleteMessage: qsTr("Turn off and on the device. All lights will flash for approximately 20-30 seconds. The device will then automatically resume normal operation.")
    readonly property string updateCanceledMessage: qsTr("Download canceled")

    readonly property string confirmResetTitle: qsTr("Confirm Reset")
    readonly property string confirmResetMessage: qsTr("All device settings will be reset to default values.")
    readonly property string reset: qsTr("Reset")

    readonly property string userFeedback: qsTr("User Feedback")
    readonly property string volumeLevel: qsTr("Volume Level")
    readonly property string tracerIndicators: qsTr("Tracer Indicators")
    // The hub has not reported whether its indicators are on.
    readonly property string indicatorsUnknown: qsTr("Unknown")
    readonly property string tracerIndicatorsUnknown: qsTr("Tracer Indicators, unknown")
}
