import QtQuick
import Vantor
import QtQuick.Controls
import QtQuick.Layouts

// The action durations of one of the One's Bluetooth outputs, and the reset
// of its actions and durations.
AppScreen {
    id: screen
    objectName: "btAdvancedSettingsScreen"
    title: OneScreenStrings.advancedSettings
    // From the route.
    property int deviceNumber: 1
    readonly property alias form: btForm

    OneBtAdvancedForm {
        id: btForm
        deviceIndex: screen.deviceNumber - 1
        appState: AppContext.appState
    }
    UnsavedChangesGuard {
        id: guard
        hasChanges: btForm.hasChanges
        save: screen._save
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
            y: 16
            width: scroller.width - 40
            spacing: 8

            AppText {
                Layout.fillWidth: true
                Layout.bottomMargin: 12
                text: OneScreenStrings.adjustActionDurations
                font.pixelSize: AppFonts.callout
                color: AppColors.textSecondary
            }
            SectionHeader { label: OneScreenStrings.singleClick }
            DurationSliderCard {
                id: singleClickCard
                objectName: "singleClickCard"
                Layout.fillWidth: true
                Layout.bottomMargin: 12
                from: 25
                to: 500
                stepSize: 25
                value: btForm.values.singleClick // qmllint disable
                valueText: btForm.singleClickText
                changed: btForm.unsaved.singleClick // qmllint disable
                accessibleName: OneScreenStrings.singleClick + OneScreenStrings.durationSuffix
                onMoved: function(value) { btForm.values.singleClick = value } // qmllint disable
            }
            SectionHeader { label: OneScreenStrings.doubleClick }
            DurationSliderCard {
                id: doubleClickCard
                objectName: "doubleClickCard"
                Layout.fillWidth: true
                Layout.bottomMargin: 12
                from: 100
                to: 1000
                stepSize: 25
                value: btForm.values.doubleClick // qmllint disable
                valueText: btForm.doubleClickText
                changed: btForm.unsaved.doubleClick // qmllint disable
                accessibleName: OneScreenStrings.doubleClick + OneScreenStrings.durationSuffix
                onMoved: function(value) { btForm.values.doubleClick = value } // qmllint disable
            }
            SectionHeader { label: OneScreenStrings.keystroke }
            DurationSliderCard {
                id: keystrokeCard
                objectName: "keystrokeCard"
                Layout.fillWidth: true
                from: 25
                to: 500
                stepSize: 25
                value: btForm.values.keystroke // qmllint disable
                valueText: btForm.keystrokeText
                changed: btForm.unsaved.keystroke // qmllint disable
                accessibleName: OneScreenStrings.keystroke + OneScreenStrings.durationSuffix
                onMoved: function(value) { btForm.values.keystroke = value } // qmllint disable
            }
            HintText {
                Layout.fillWidth: true
                Layout.bottomMargin: 16
                describes: [singleClickCard, doubleClickCard, keystrokeCard]
                text: OneScreenStrings.btDurationsHint
            }
            TextActionButton {
                objectName: "resetButton"
                Layout.fillWidth: true
                text: OneScreenStrings.resetBluetoothDeviceSettings
                destructive: true
                busy: btForm.isSaving
                onClicked: screen._confirmReset()
            }
        }
    }

    SaveButton {
        id: saveBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        hasChanges: btForm.hasChanges
        isSaving: btForm.isSaving
        onPressed: screen._save()
    }

    function _save() {
        return SaveFeedback.save(screen, btForm)
    }

    function _confirmReset() {
        SleekConfirmationDialog.show(screen, [
            { label: AppStrings.cancel, onPressed: function(dialog) { dialog.close() } },
            { label: OneScreenStrings.reset, isDestructive: true, onPressed: function(dialog) {
                dialog.close()
                SaveFeedback.report(screen, btForm.resetOutput())
            } }
        ], OneScreenStrings.confirmResetTitle,
           AppStrings.resetBluetoothActionSettingsConfirmation(screen.deviceNumber), true, false)
    }

    BackupFailureAlert { screen: screen }
}
