pragma ComponentBehavior: Bound
import QtQuick
import Vantor
import QtQuick.Controls
import QtQuick.Layouts

// Every action the One offers for a gesture, in collapsible sections; the
// section of the current choice starts expanded.
AppScreen {
    id: screen
    objectName: "allActionsScreen"
    title: OneScreenStrings.allActions
    // From the route.
    property string currentAction
    property string deviceIndex: "0"
    property string gestureType: "single"
    readonly property alias form: allForm

    OneAllActionsForm {
        id: allForm
        currentAction: screen.currentAction
        deviceIndexText: screen.deviceIndex
        gestureType: screen.gestureType
        appState: AppContext.appState
    }
    UnsavedChangesGuard {
        id: guard
        hasChanges: allForm.hasChanges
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

            SectionHeader { label: OneScreenStrings.noAction }
            ActionGroupCard {
                groupName: OneScreenStrings.noAction
                Layout.fillWidth: true
                Layout.bottomMargin: 12
                ActionItemRow {
                    objectName: "actionRow:" + allForm.noneAction
                    label: Vocabulary.text(allForm.noneAction)
                    selected: allForm.values.action === allForm.noneAction // qmllint disable
                    changed: selected && allForm.unsaved.action // qmllint disable
                    onClicked: allForm.selectAction(allForm.noneAction)
                }
            }
            Repeater {
                model: allForm.sections
                CollapsibleSectionCard {
                    id: sectionCard
                    required property var modelData
                    objectName: "section:" + modelData.key
                    Layout.fillWidth: true
                    title: modelData.title
                    expanded: allForm.expanded[modelData.key] === true
                    onToggled: allForm.toggleSection(modelData.key)
                    Repeater {
                        model: sectionCard.expanded ? sectionCard.modelData.actions : []
                        ActionItemRow {
                            required property string modelData
                            objectName: "actionRow:" + modelData
                            label: Vocabulary.text(modelData)
                            selected: allForm.values.action === modelData // qmllint disable
                            changed: selected && allForm.unsaved.action // qmllint disable
                            onClicked: allForm.selectAction(modelData)
                        }
                    }
                }
            }
        }
    }

    SaveButton {
        id: saveBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        hasChanges: allForm.hasChanges
        isSaving: allForm.isSaving
        onPressed: screen._save()
    }

    function _save() {
        return SaveFeedback.save(screen, allForm)
    }
}
