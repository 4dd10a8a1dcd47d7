pragma ComponentBehavior: Bound
import QtQuick
import Vantor
import QtQuick.Controls
import QtQuick.Layouts

// The switch activation (None, Short Press, Long Press) of one gesture of
// the jack.
AppScreen {
    id: screen
    objectName: "vOneJackActionSelectionScreen"
    property int gestureIndex: 0
    title: selectionForm.title
    readonly property alias form: selectionForm

    OneJackSelectionForm {
        id: selectionForm
        gestureIndex: screen.gestureIndex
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
            y: 20
            width: scroller.width - 40
            spacing: 8

            Text {
                leftPadding: 16
                text: OneScreenStrings.switchActions
                font.pixelSize: AppFonts.callout
                color: AppColors.textSecondary
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            ActionGroupCard {
                groupName: OneScreenStrings.switchActions
                Layout.fillWidth: true
                Repeater {
                    model: selectionForm.activationNames
                    ActionItemRow {
                        required property int index
                        required property string modelData
                        objectName: "activationRow:" + index
                        label: Vocabulary.text(modelData)
                        selected: selectionForm.values.activation === index // qmllint disable
                        changed: selected && selectionForm.unsaved.activation // qmllint disable
                        onClicked: selectionForm.values.activation = index // qmllint disable
                    }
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
}
