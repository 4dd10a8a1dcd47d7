import QtQuick
import Vantor
import QtQuick.Controls
import QtQuick.Layouts

// The click, double-click and keystroke durations of one output, and the
// reset of its actions and settings.
AppScreen {
    id: screen
    objectName: "vConnectActionAdvancedScreen"
    property string deviceKey: "bt1"
    readonly property alias form: form
    title: ConnectActionStrings.advancedSettings

    ConnectActionSettingsForm {
        id: form
        deviceKey: screen.deviceKey
        appState: AppContext.appState
    }
    UnsavedChangesGuard {
        hasChanges: form.hasChanges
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
            spacing: 18

            AppText {
                Layout.fillWidth: true
                text: ConnectActionStrings.adjustDurations
                font.pixelSize: AppFonts.callout
                color: AppColors.textSecondary
            }
            // The draft's value maps are not described to the linter; their
            // members are the fields declared in C++.
            ConnectDurationSection {
                id: singleClickSection
                Layout.fillWidth: true
                header: ConnectActionStrings.singleClick
                from: 25; to: 500
                value: form.values.singleClick // qmllint disable
                changed: form.unsaved.singleClick // qmllint disable
                valueText: form.durationText(form.values.singleClick) // qmllint disable
                valueKey: HarnessKeys.harnessValueKey(form.valueKeyPrefix + ".CD")
                onMoved: function(value) { form.values.singleClick = value }
            }
            ConnectDurationSection {
                id: doubleClickSection
                Layout.fillWidth: true
                header: ConnectActionStrings.doubleClick
                from: 100; to: 1000
                value: form.values.doubleClick // qmllint disable
                changed: form.unsaved.doubleClick // qmllint disable
                valueText: form.durationText(form.values.doubleClick) // qmllint disable
                valueKey: HarnessKeys.harnessValueKey(form.valueKeyPrefix + ".DD")
                onMoved: function(value) { form.values.doubleClick = value }
            }
            ConnectDurationSection {
                id: keystrokeSection
                Layout.fillWidth: true
                header: ConnectActionStrings.keystroke
                from: 25; to: 500
                value: form.values.keypress // qmllint disable
                changed: form.unsaved.keypress // qmllint disable
                valueText: form.durationText(form.values.keypress) // qmllint disable
                valueKey: HarnessKeys.harnessValueKey(form.valueKeyPrefix + ".KD")
                onMoved: function(value) { form.values.keypress = value }
            }
            AppText {
                Layout.fillWidth: true
                describes: [singleClickSection, doubleClickSection, keystrokeSection]
                text: ConnectActionStrings.durationHint
                font.pixelSize: AppFonts.subhead
                color: AppColors.textSecondary
            }
            TextActionButton {
                objectName: "resetButton"
                Layout.fillWidth: true
                text: form.isSystem ? ConnectActionStrings.resetSystemSettings : ConnectActionStrings.resetBluetoothSettings
                destructive: true
                busy: form.isResetting
                showSpinner: form.isResetting
                onClicked: screen._confirmReset()
            }
        }
    }

    SaveButton {
        id: saveBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        hasChanges: form.hasChanges
        isSaving: form.isSaving
        onPressed: screen._save()
    }

    function _save() {
        return SaveFeedback.save(screen, form)
    }

    function _confirmReset() {
        if (form.isResetting)
            return
        SleekConfirmationDialog.show(screen, [
            { label: AppStrings.cancel, onPressed: function(dialog) { dialog.close() } },
            { label: ConnectActionStrings.resetLabel, isDestructive: true, onPressed: function(dialog) {
                dialog.close()
                SaveFeedback.report(screen, form.reset())
            } }
        ], ConnectActionStrings.confirmResetTitle,
           form.isSystem ? ConnectActionStrings.resetSystemMessage
                         : AppStrings.resetBluetoothActionSettingsConfirmation(form.deviceNumber), false, false)
    }

    // A reset whose backup cannot be saved does not start; this says why.
    BackupFailureAlert { screen: screen }
}
