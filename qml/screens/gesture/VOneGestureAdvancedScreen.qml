pragma ComponentBehavior: Bound
import QtQuick
import Vantor
import QtQuick.Controls
import QtQuick.Layouts

// The One's sensitivity range and the motion type of the body part it is
// worn on, and the reset of every gesture setting.
AppScreen {
    id: screen
    objectName: "vOneGestureAdvancedScreen"
    title: OneScreenStrings.advancedSettings
    readonly property alias form: advancedForm

    OneGestureAdvancedForm {
        id: advancedForm
        appState: AppContext.appState
    }
    UnsavedChangesGuard {
        id: guard
        hasChanges: advancedForm.hasChanges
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
            y: 20
            width: scroller.width - 40
            spacing: 8

            SectionHeader { label: OneScreenStrings.sensitivityRange }
            ActionGroupCard {
                id: sensitivityCard
                groupName: OneScreenStrings.sensitivityRange
                Layout.fillWidth: true
                Repeater {
                    model: advancedForm.sensitivityNames
                    ActionItemRow {
                        required property int index
                        required property string modelData
                        objectName: "sensitivityRow:" + index
                        label: Vocabulary.text(modelData)
                        selected: advancedForm.values.sensitivity === index // qmllint disable
                        changed: selected && advancedForm.unsaved.sensitivity // qmllint disable
                        onClicked: advancedForm.values.sensitivity = index // qmllint disable
                    }
                }
            }
            HintText {
                Layout.fillWidth: true
                Layout.bottomMargin: 16
                describes: sensitivityCard
                readonly property var names: Vocabulary.texts(advancedForm.sensitivityNames)
                text: OneScreenStrings.sensitivityHintStart + "<b>" + names[1] + "</b>" + OneScreenStrings.sensitivityHintDefault + "<br>"
                      + OneScreenStrings.bold(names[2], OneScreenStrings.sensitivityHintHigh) + "<br>"
                      + OneScreenStrings.bold(names[0], OneScreenStrings.sensitivityHintLow)
                plainText: OneScreenStrings.sensitivityHintStart + names[1] + OneScreenStrings.sensitivityHintDefault + "\n"
                           + names[2] + OneScreenStrings.sensitivityHintHigh + "\n"
                           + names[0] + OneScreenStrings.sensitivityHintLow
            }

            SectionHeader { label: OneScreenStrings.motionType }
            ActionGroupCard {
                id: motionCard
                groupName: OneScreenStrings.motionType
                objectName: "motionTypeCard"
                Layout.fillWidth: true
                Repeater {
                    model: advancedForm.motionTypeNames
                    ActionItemRow {
                        id: motionRow
                        required property int index
                        required property string modelData
                        objectName: "motionTypeRow:" + index
                        label: Vocabulary.text(modelData)
                        selected: advancedForm.values.motionType === index // qmllint disable
                        changed: selected && advancedForm.unsaved.motionType // qmllint disable
                        onClicked: advancedForm.values.motionType = index // qmllint disable
                        Accessible.name: index === 0 ? label + ", " + OneScreenStrings.recommended : label
                        // Auto carries "Recommended" at its right, left of the check mark.
                        Text {
                            visible: motionRow.index === 0
                            anchors { right: parent.right; rightMargin: motionRow.selected ? 52 : 16
                                      verticalCenter: parent.verticalCenter }
                            text: OneScreenStrings.recommended
                            font.pixelSize: AppFonts.callout
                            color: AppColors.textSecondary
                        }
                    }
                }
            }
            HintText {
                Layout.fillWidth: true
                Layout.bottomMargin: 16
                describes: motionCard
                readonly property var names: Vocabulary.texts(advancedForm.motionTypeNames)
                text: OneScreenStrings.bold(names[0], OneScreenStrings.motionAutoHint) + "<br>"
                      + OneScreenStrings.bold(names[1], OneScreenStrings.motionLinearHint) + "<br>"
                      + OneScreenStrings.bold(names[2], OneScreenStrings.motionRotationalHint)
                plainText: names[0] + OneScreenStrings.motionAutoHint + "\n"
                           + names[1] + OneScreenStrings.motionLinearHint + "\n"
                           + names[2] + OneScreenStrings.motionRotationalHint
            }
            TextActionButton {
                objectName: "resetButton"
                Layout.fillWidth: true
                text: OneScreenStrings.resetGestureSettings
                destructive: true
                busy: advancedForm.isSaving
                onClicked: screen._confirmReset()
            }
        }
    }

    SaveButton {
        id: saveBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        hasChanges: advancedForm.hasChanges
        isSaving: advancedForm.isSaving
        onPressed: screen._save()
    }

    function _save() {
        return SaveFeedback.save(screen, advancedForm)
    }

    function _confirmReset() {
        SleekConfirmationDialog.show(screen, [
            { label: AppStrings.cancel, onPressed: function(dialog) { dialog.close() } },
            { label: OneScreenStrings.reset, isDestructive: true, onPressed: function(dialog) {
                dialog.close()
                SaveFeedback.report(screen, advancedForm.resetGestureSettings())
            } }
        ], OneScreenStrings.confirmResetTitle, OneScreenStrings.resetGestureMessage, true, false)
    }

    BackupFailureAlert { screen: screen }
}
