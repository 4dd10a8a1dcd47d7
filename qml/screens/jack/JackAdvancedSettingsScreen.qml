import QtQuick
import Vantor
import QtQuick.Controls
import QtQuick.Layouts

// How long the jack's short and long switch presses last, and the reset of
// the jack's actions and durations.
AppScreen {
    id: screen
    objectName: "jackAdvancedSettingsScreen"
    title: OneScreenStrings.advancedSettings
    readonly property alias form: jackForm

    OneJackAdvancedForm {
        id: jackForm
        appState: AppContext.appState
    }
    UnsavedChangesGuard {
        id: guard
        hasChanges: jackForm.hasChanges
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

            Text {
                Layout.fillWidth: true
                Layout.bottomMargin: 12
                text: OneScreenStrings.adjustActionDurations
                font.pixelSize: AppFonts.callout
                wrapMode: Text.Wrap
                color: AppColors.textSecondary
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            SectionHeader { label: OneScreenStrings.shortPress }
            DurationSliderCard {
                id: shortPressCard
                objectName: "shortPressCard"
                Layout.fillWidth: true
                Layout.bottomMargin: 12
                from: 25
                to: 475
                stepSize: 25
                value: jackForm.values.shortDuration // qmllint disable
                valueText: jackForm.shortText
                changed: jackForm.unsaved.shortDuration // qmllint disable
                accessibleName: OneScreenStrings.shortPress + OneScreenStrings.durationSuffix
                onMoved: function(value) { jackForm.values.shortDuration = value } // qmllint disable
            }
            SectionHeader { label: OneScreenStrings.longPress }
            DurationSliderCard {
                id: longPressCard
                objectName: "longPressCard"
                Layout.fillWidth: true
                from: 500
                to: 5000
                stepSize: 500
                value: jackForm.values.longDuration // qmllint disable
                valueText: jackForm.longText
                changed: jackForm.unsaved.longDuration // qmllint disable
                accessibleName: OneScreenStrings.longPress + OneScreenStrings.durationSuffix
                onMoved: function(value) { jackForm.values.longDuration = value } // qmllint disable
            }
            HintText {
                Layout.fillWidth: true
                Layout.bottomMargin: 16
                describes: [shortPressCard, longPressCard]
                text: OneScreenStrings.jackDurationsHint
            }
            TextActionButton {
                objectName: "resetButton"
                Layout.fillWidth: true
                text: OneScreenStrings.resetJackSettings
                destructive: true
                busy: jackForm.isSaving
                onClicked: screen._confirmReset()
            }
        }
    }

    SaveButton {
        id: saveBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        hasChanges: jackForm.hasChanges
        isSaving: jackForm.isSaving
        onPressed: screen._save()
    }

    function _save() {
        return SaveFeedback.save(screen, jackForm)
    }

    function _confirmReset() {
        SleekConfirmationDialog.show(screen, [
            { label: AppStrings.cancel, onPressed: function(dialog) { dialog.close() } },
            { label: OneScreenStrings.reset, isDestructive: true, onPressed: function(dialog) {
                dialog.close()
                SaveFeedback.report(screen, jackForm.resetJackSettings())
            } }
        ], OneScreenStrings.confirmResetTitle, OneScreenStrings.resetJackMessage, true, false)
    }

    BackupFailureAlert { screen: screen }
}
