import QtQuick

// The four identity rows of a device information screen.
GroupCard {
    id: card
    // A model with deviceName, batteryLevelDisplay, serialNumberDisplay, firmwareVersionDisplay.
    property var model: null
    objectName: "deviceInfoCard"

    InfoRow {
        objectName: "infoRow:deviceName"
        valueKey: "infoValue:deviceName"
        label: DeviceInfoStrings.deviceName
        value: card.model && card.model.deviceName.length > 0 ? card.model.deviceName : DeviceInfoStrings.noValue
    }
    InfoRow {
        valueKey: "infoValue:batteryLevel"
        label: DeviceInfoStrings.batteryLevel
        value: card.model ? card.model.batteryLevelDisplay : ""
    }
    InfoRow {
        valueKey: "infoValue:serialNumber"
        label: DeviceInfoStrings.serialNumber
        value: card.model ? card.model.serialNumberDisplay : ""
    }
    InfoRow {
        valueKey: "infoValue:firmwareVersion"
        label: DeviceInfoStrings.firmwareVersion
        value: card.model ? card.model.firmwareVersionDisplay : ""
    }
}
