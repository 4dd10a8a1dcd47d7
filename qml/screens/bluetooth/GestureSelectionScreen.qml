pragma ComponentBehavior: Bound
import QtQuick
import Vantor
import QtQuick.Controls
import QtQuick.Layouts

// The action of one gesture of a Bluetooth output, from a few quick choices
// or, through "All Actions", from every action the device offers.
AppScreen {
    id: screen
    objectName: "gestureSelectionScreen"
    // From the route.
    property string gestureType: "single"
    property string deviceIndex: "0"
    property string allActionsRoute: "/vone/all-actions"
    readonly property alias form: selectionForm

    OneGestureSelectionForm {
        id: selectionForm
        deviceIndexText: screen.deviceIndex
        gestureType: screen.gestureType
        appState: AppContext.appState
    }
    UnsavedChangesGuard {
        id: guard
        hasChanges: selectionForm.hasChanges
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

            Repeater {
                model: selectionForm.quickSections
                ColumnLayout {
                    id: section
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.bottomMargin: 12
                    spacing: 8
                    SectionHeader { label: section.modelData.title }
                    ActionGroupCard {
                        groupName: section.modelData.title
                        Layout.fillWidth: true
                        Repeater {
                            model: section.modelData.actions
                            ActionItemRow {
                                required property string modelData
                                objectName: "actionRow:" + modelData
                                label: Vocabulary.text(modelData)
                                selected: selectionForm.values.action === modelData // qmllint disable
                                changed: selected && selectionForm.unsaved.action // qmllint disable
                                onClicked: selectionForm.values.action = modelData // qmllint disable
                            }
                        }
                    }
                }
            }
            SectionHeader { label: OneScreenStrings.moreActions }
            NavigationRow {
                objectName: "allActionsRow"
                Layout.fillWidth: true
                Layout.bottomMargin: 12
                title: OneScreenStrings.allActions
                onClicked: screen._openAllActions()
            }
            ActionGroupCard {
                objectName: "customSelectionCard"
                groupName: OneScreenStrings.moreActions
                Layout.fillWidth: true
                visible: selectionForm.isCustomSelection
                ActionItemRow {
                    objectName: "customActionRow"
                    label: Vocabulary.text(selectionForm.values.action) // qmllint disable
                    selected: true
                    changed: selectionForm.unsaved.action // qmllint disable
                    onClicked: screen._openAllActions()
                }
            }
        }
    }

    SaveButton {
        id: saveBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        hasChanges: selectionForm.hasChanges
        isSaving: selectionForm.isSaving
        onPressed: screen._save()
    }

    function _save() {
        return SaveFeedback.save(screen, selectionForm)
    }

    // All Actions starts from this screen's working choice; back here, the
    // model's action is read again (what All Actions saved, or the saved one).
    function _openAllActions() {
        const alive = screen.life
        AppContext.router.push(screen.allActionsRoute + "?currentAction=" + selectionForm.values.action // qmllint disable
                               + "&deviceIndex=" + screen.deviceIndex + "&gestureType=" + screen.gestureType)
            .then(function() {
                if (alive.alive)
                    selectionForm.reload()
            })
    }
}
