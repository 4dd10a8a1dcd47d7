import QtQuick
import Vantor
import QtQuick.Controls
import QtQuick.Layouts

// The Connect's identity, its hub settings (volume and tracer indicators),
// firmware check and update, and the reset of all settings.
AppScreen {
    id: screen
    objectName: "vConnectDeviceInfoScreen"
    title: DeviceInfoStrings.deviceInformation
    readonly property var model: AppContext.appState ? AppContext.appState.connectModel : null
    readonly property alias hub: hubForm

    HubSettingsForm {
        id: hubForm
        appState: AppContext.appState
    }
    FirmwareUpdateController {
        id: firmware
        objectName: "firmwareController"
        screen: screen
        forConnect: true
        horizontalUpdateActions: true
    }
    UnsavedChangesGuard {
        id: guard
        hasChanges: hubForm.hasChanges
        save: screen._saveHubSettings
    }

    AppFlickable {
        id: scroller
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: saveBar.top }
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
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8
                Text {
                    Layout.leftMargin: 16
                    text: DeviceInfoStrings.userFeedback.toUpperCase()
                    font.pixelSize: AppFonts.footnote
                    font.letterSpacing: 0.5
                    color: AppColors.textSecondary
                    Accessible.role: Accessible.Heading
                    Accessible.name: DeviceInfoStrings.userFeedback
                }
                GroupCard {
                    objectName: "hubSettingsCard"
                    title: DeviceInfoStrings.userFeedback
                    Layout.fillWidth: true
                    // The draft's value maps (QQmlPropertyMap) are not described
                    // to the linter; their members are the fields declared in C++.
                    DropdownRow {
                        objectName: "volumeRow"
                        text: DeviceInfoStrings.volumeLevel
                        valueKey: HarnessKeys.harnessValueKey("H.VL")
                        menuName: "volume"
                        names: Vocabulary.texts(hubForm.volumeNames)
                        current: hubForm.values.volume // qmllint disable
                        changed: hubForm.unsaved.volume // qmllint disable
                        onChosen: function(index) { hubForm.values.volume = index }
                    }
                    FeedbackRow {
                        objectName: "feedbackRow"
                        on: hubForm.values.feedbackLed // qmllint disable
                        changed: hubForm.unsaved.feedbackLed // qmllint disable
                        onToggledTo: function(value) { hubForm.values.feedbackLed = value }
                    }
                }
            }
            TextActionButton {
                objectName: "firmwareButton"
                Layout.fillWidth: true
                text: DeviceInfoStrings.checkForFirmwareUpdate
                busy: firmware.isCheckingForUpdate || firmware.isUpdating || hubForm.isResetting
                showSpinner: firmware.isCheckingForUpdate
                onClicked: firmware.checkForUpdate()
            }
            TextActionButton {
                objectName: "resetButton"
                Layout.fillWidth: true
                text: DeviceInfoStrings.resetDeviceSettings
                destructive: true
                busy: hubForm.isResetting
                showSpinner: hubForm.isResetting
                onClicked: screen._confirmFullDeviceReset()
            }
            SettingsTransferActions {
                objectName: "settingsTransferActions"
                Layout.fillWidth: true
                screen: screen
                forConnect: true
                busy: firmware.isUpdating || hubForm.isResetting
            }
            DeviceSharingActions {
                objectName: "deviceSharingActions"
                Layout.fillWidth: true
                screen: screen
                forConnect: true
                busy: firmware.isUpdating || hubForm.isResetting
            }
        }
    }

    SaveButton {
        id: saveBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        hasChanges: hubForm.hasChanges && !firmware.isUpdating
        isSaving: hubForm.isSaving
        onPressed: screen._saveHubSettings()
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

    // A promise of true when saved; the toast says which.
    function _saveHubSettings() {
        return SaveFeedback.save(screen, hubForm)
    }

    function _confirmFullDeviceReset() {
        SleekConfirmationDialog.show(screen, [
            { label: AppStrings.cancel, onPressed: function(dialog) { dialog.close() } },
            { label: DeviceInfoStrings.reset, isDestructive: true, onPressed: function(dialog) {
                dialog.close()
                screen._performFullDeviceReset()
            } }
        ], DeviceInfoStrings.confirmResetTitle, DeviceInfoStrings.confirmResetMessage, true, false)
    }

    function _performFullDeviceReset() {
        SaveFeedback.report(screen, hubForm.resetDevice())
    }
}
