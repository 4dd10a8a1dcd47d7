import QtQuick

// The four identity rows of a device information screen.
GroupCard {
    id: card
    // A model with deviceName, batteryLevelDisplay, serialNumberDisplay, firmwareVersionDisplay.
    property var model: null
    // An item that reads the facts out with its own words (the screen's
    // title), so that they are heard as the screen opens.
    property Item describes: null
    objectName: "deviceInfoCard"
    readonly property string facts: nameRow.Accessible.name + ". " + batteryRow.Accessible.name + ". "
                                    + serialRow.Accessible.name + ". " + firmwareRow.Accessible.name
    onFactsChanged: _tie()
    onDescribesChanged: _tie()
    function _tie() {
        if (describes)
            describes.Accessible.description = facts
    }

    InfoRow {
        id: nameRow
        objectName: "infoRow:deviceName"
        valueKey: "infoValue:deviceName"
        label: DeviceInfoStrings.deviceName
        value: card.model && card.model.deviceName.length > 0 ? card.model.deviceName : DeviceInfoStrings.noValue
    }
    InfoRow {
        id: batteryRow
        valueKey: "infoValue:batteryLevel"
        label: DeviceInfoStrings.batteryLevel
        value: card.model ? card.model.batteryLevelDisplay : ""
    }
    InfoRow {
        id: serialRow
        valueKey: "infoValue:serialNumber"
        label: DeviceInfoStrings.serialNumber
        value: card.model ? card.model.serialNumberDisplay : ""
    }
    InfoRow {
        id: firmwareRow
        valueKey: "infoValue:firmwareVersion"
        label: DeviceInfoStrings.firmwareVersion
        value: card.model ? card.model.firmwareVersionDisplay : ""
    }
}
