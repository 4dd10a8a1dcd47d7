import QtQuick
import Vantor
import QtQuick.Controls
import QtQuick.Layouts

// Adds or edits an action of the system output: the tracer, its gesture,
// direction and hold time.
AppScreen {
    id: screen
    objectName: "vConnectSystemActionDetailScreen"
    property string actionName
    property bool isNew: false
    property int tracerIndex: -1
    readonly property alias editor: editor
    title: Vocabulary.text(actionName)

    ConnectSystemActionEditor {
        id: editor
        appState: AppContext.appState
        actionName: screen.actionName
        isNew: screen.isNew
        tracerIndex: screen.tracerIndex
    }
    UnsavedChangesGuard {
        hasChanges: !screen.isNew && editor.hasChanges
        save: screen._save
    }

    AppText {
        objectName: "tracerNotFound"
        visible: !editor.tracerFound
        anchors.centerIn: parent
        text: ConnectActionStrings.tracerNotFound
        font.pixelSize: AppFonts.body
        color: AppColors.textSecondary
    }

    AppFlickable {
        id: scroller
        visible: editor.tracerFound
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

            GroupCard {
                Layout.fillWidth: true
                InfoRow {
                    id: tracerRowItem
                    objectName: "tracerRow"
                    label: ConnectActionStrings.tracer
                    value: editor.tracerText
                }
            }
            ConnectHintText { describes: tracerRowItem; text: ConnectActionStrings.tracerHint }

            GroupCard {
                Layout.fillWidth: true
                DropdownRow {
                    id: gestureRowItem
                    objectName: "gestureRow"
                    text: ConnectActionStrings.gesture
                    menuName: "gesture"
                    valueColor: AppColors.accentBlue
                    names: Vocabulary.texts(editor.gestureNames)
                    current: editor.gestureIndex
                    changed: editor.gestureChanged
                    onChosen: function(index) { editor.chooseGesture(index) }
                }
            }
            ConnectHintText { describes: gestureRowItem; text: ConnectActionStrings.gestureHint }

            GroupCard {
                visible: editor.showDirection
                Layout.fillWidth: true
                DropdownRow {
                    id: directionRowItem
                    objectName: "directionRow"
                    text: ConnectActionStrings.direction
                    menuName: "direction"
                    valueColor: AppColors.accentBlue
                    names: Vocabulary.texts(editor.directionNames)
                    current: editor.directionIndex
                    changed: editor.directionChanged
                    onChosen: function(index) { editor.chooseDirection(index) }
                }
            }
            ConnectHintText { visible: editor.showDirection; describes: directionRowItem; text: ConnectActionStrings.directionHint }

            GroupCard {
                visible: editor.showHoldTime
                Layout.fillWidth: true
                DropdownRow {
                    id: holdTimeRowItem
                    objectName: "holdTimeRow"
                    text: ConnectActionStrings.holdTime
                    menuName: "holdTime"
                    valueColor: AppColors.accentBlue
                    names: Vocabulary.texts(editor.holdTimeNames)
                    current: editor.holdTimeIndex
                    changed: editor.holdTimeChanged
                    onChosen: function(index) { editor.chooseHoldTime(index) }
                }
            }
            ConnectHintText { visible: editor.showHoldTime; describes: holdTimeRowItem; text: ConnectActionStrings.holdTimeHint }

            TextActionButton {
                objectName: "deleteButton"
                visible: !screen.isNew
                Layout.fillWidth: true
                Layout.topMargin: 12
                text: ConnectActionStrings.deleteAction
                destructive: true
                busy: editor.isDeleting
                showSpinner: editor.isDeleting
                onClicked: screen._confirmDelete()
            }
        }
    }

    SaveButton {
        id: saveBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        hasChanges: (screen.isNew || editor.hasChanges) && editor.canAct
        isSaving: editor.isSaving
        onPressed: screen._save()
    }

    // A promise of true when saved. After adding, back through the action
    // and tracer selection to the list (as far as there is something to go back to).
    function _save() {
        const alive = life
        return SaveFeedback.report(screen, editor.save()).then(function(saved) {
            if (saved && alive.alive && screen.isNew) {
                for (let i = 0; i < 3 && AppContext.router.canPop; ++i)
                    AppContext.router.pop()
            }
            return saved
        })
    }

    // Leaves once the hub took the delete; a refusal is reported and the action stays.
    function _delete() {
        const alive = life
        SaveFeedback.report(screen, editor.deleteAction(), ConnectActionStrings.actionDeleted).then(function(saved) {
            if (saved && alive.alive)
                AppContext.router.pop()
        })
    }

    function _confirmDelete() {
        SleekConfirmationDialog.show(screen, [
            { label: AppStrings.cancel, onPressed: function(dialog) { dialog.close() } },
            { label: ConnectActionStrings.deleteLabel, isDestructive: true, onPressed: function(dialog) {
                dialog.close()
                screen._delete()
            } }
        ], ConnectActionStrings.confirmDeleteTitle, ConnectActionStrings.confirmDeleteMessage, true, false)
    }
}
