import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The One's identity, firmware check and update, and the reset of all settings.
AppScreen {
    id: screen
    objectName: "deviceInfoScreen"
    title: DeviceInfoStrings.deviceInformation
    readonly property var model: AppContext.appState ? AppContext.appState.oneModel : null
    // A reset runs: its button is greyed with a spinner until the device answered.
    property bool resetting: false

    FirmwareUpdateController {
        id: firmware
        objectName: "firmwareController"
        screen: screen
        forConnect: false
        horizontalUpdateActions: false
    }

    AppFlickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: AppScrollBar { }

        ColumnLayout {
            id: column
            x: 20
            y: 20
            width: scroller.width - 40
            spacing: 20

            DeviceInfoCard {
                Layout.fillWidth: true
                model: screen.model
                describes: screen.titleBar.titleItem
            }
            TextActionButton {
                objectName: "firmwareButton"
                Layout.fillWidth: true
                text: DeviceInfoStrings.checkForFirmwareUpdate
                busy: firmware.isCheckingForUpdate || firmware.isUpdating
                showSpinner: firmware.isCheckingForUpdate
                onClicked: firmware.checkForUpdate()
            }
            TextActionButton {
                objectName: "resetButton"
                Layout.fillWidth: true
                text: DeviceInfoStrings.resetDeviceSettings
                destructive: true
                busy: screen.resetting || firmware.isUpdating
                showSpinner: screen.resetting
                onClicked: screen._confirmReset()
            }
            SettingsTransferActions {
                objectName: "settingsTransferActions"
                Layout.fillWidth: true
                screen: screen
                forConnect: false
                busy: firmware.isUpdating
            }
            DeviceSharingActions {
                objectName: "deviceSharingActions"
                Layout.fillWidth: true
                screen: screen
                forConnect: false
                busy: firmware.isUpdating
            }
        }
    }

    FirmwareProgressLayer {
        anchors.fill: parent
        parent: screen
        visible: firmware.isUpdating
        progress: firmware.progress
        rateText: firmware.transferRateText
        timeLeftText: firmware.timeLeftText
        onCancelRequested: firmware.cancelFirmwareUpdate()
    }
    BackupFailureAlert {
        screen: screen
    }

    function _confirmReset() {
        if (resetting)
            return
        SleekConfirmationDialog.show(screen, [
            { label: AppStrings.cancel, onPressed: function(dialog) { dialog.close() } },
            { label: DeviceInfoStrings.reset, isDestructive: true, onPressed: function(dialog) {
                dialog.close()
                screen._reset()
            } }
        ], DeviceInfoStrings.confirmResetTitle, DeviceInfoStrings.confirmResetMessage, false, false)
    }

    function _reset() {
        if (resetting)
            return
        resetting = true
        const alive = life
        AppContext.appState.resetVantorOneDeviceSettings().then(function(ok) {
            if (alive.alive)
                screen.resetting = false
            // A reset that did not start for want of a backup is told by its dialog alone.
            if (alive.alive && !AppContext.appState.lastWriteNotBackedUp())
                SaveToast.show(screen, ok ? AppStrings.settingsSaved : AppStrings.settingsSaveFailed, ok)
        })
    }
}
