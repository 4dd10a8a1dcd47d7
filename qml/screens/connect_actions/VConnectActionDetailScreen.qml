import QtQuick
import Vantor
import QtQuick.Controls
import QtQuick.Layouts

// Adds or edits one action of a Bluetooth output: its input (gesture and
// direction, or one list), hold time, key, and for the mouse cursor and the
// scroll toggle the output-wide sensitivities and scroll inversion.
AppScreen {
    id: screen
    objectName: "vConnectActionDetailScreen"
    property string actionName
    property string deviceKey: "bt1"
    property bool isNew: false
    property int tracerIndex: -1
    readonly property alias editor: editor
    title: Vocabulary.text(actionName)

    ConnectActionEditor {
        id: editor
        appState: AppContext.appState
        deviceKey: screen.deviceKey
        actionName: screen.actionName
        isNew: screen.isNew
        tracerIndex: screen.tracerIndex
    }
    UnsavedChangesGuard {
        hasChanges: !screen.isNew && editor.hasChanges
        save: screen._save
    }

    AppText {
        objectName: "noCompatibleTracers"
        visible: !editor.isCompatible
        anchors.centerIn: parent
        text: ConnectActionStrings.noCompatibleTracers
        font.pixelSize: AppFonts.body
        color: AppColors.textSecondary
    }

    AppFlickable {
        id: scroller
        visible: editor.isCompatible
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
                visible: editor.usesSplitPickers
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
            ConnectHintText { visible: editor.usesSplitPickers; describes: gestureRowItem; text: ConnectActionStrings.gestureHint }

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
                visible: !editor.usesSplitPickers
                Layout.fillWidth: true
                DropdownRow {
                    id: mappingRowItem
                    objectName: "mappingRow"
                    text: ConnectActionStrings.mapping
                    menuName: "mapping"
                    valueColor: AppColors.accentBlue
                    names: Vocabulary.texts(editor.mappingNames)
                    current: editor.mappingIndex
                    changed: editor.mappingChanged
                    onChosen: function(index) { editor.chooseMapping(index) }
                }
            }
            ConnectHintText { visible: !editor.usesSplitPickers; describes: mappingRowItem; text: ConnectActionStrings.mappingHint }

            GroupCard {
                visible: editor.holdTimeNeeded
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
            ConnectHintText { visible: editor.holdTimeNeeded; describes: holdTimeRowItem; text: ConnectActionStrings.holdTimeHint }

            NavigationRow {
                id: keyRow
                objectName: "keyRow"
                // The key is edited through it: after a save the focus comes back here.
                readonly property bool editsValue: true
                visible: editor.isKeyboardOutput
                Layout.fillWidth: true
                title: ConnectActionStrings.keyboardAction
                value: Vocabulary.text(editor.keyText)
                background: Item {
                    CardShadow { radius: 12 }
                    Rectangle {
                        anchors.fill: parent
                        radius: 12
                        color: editor.keyChanged ? AppColors.changedRow
                                                 : (keyRow.hovered ? AppColors.hoverWhite : AppColors.card)
                    }
                }
                onClicked: screen._pickKey()
            }
            ConnectHintText { visible: editor.isKeyboardOutput; describes: keyRow; text: ConnectActionStrings.keyHint }

            ConnectSliderSection {
                id: mouseSensitivitySection
                visible: editor.isMouseCursor
                Layout.fillWidth: true
                Layout.topMargin: 8
                header: ConnectActionStrings.mouseSensitivity
                from: 1; to: 15
                lowLabel: ConnectActionStrings.slow
                highLabel: ConnectActionStrings.fast
                value: editor.mouseSensitivity
                changed: editor.mouseSensitivityChanged
                onMoved: function(value) { editor.mouseSensitivity = value }
            }
            ConnectHintText {
                visible: editor.isMouseCursor
                describes: mouseSensitivitySection
                text: ConnectActionStrings.mouseSensitivityHint
            }

            ConnectSliderSection {
                visible: editor.isScrollToggle
                Layout.fillWidth: true
                Layout.topMargin: 8
                header: ConnectActionStrings.scrollSensitivity
                from: 1; to: 5
                lowLabel: ConnectActionStrings.slow
                highLabel: ConnectActionStrings.fast
                value: editor.scrollSensitivity
                changed: editor.scrollSensitivityChanged
                onMoved: function(value) { editor.scrollSensitivity = value }
            }
            AppText {
                visible: editor.isScrollToggle
                Layout.fillWidth: true
                Layout.topMargin: 8
                Layout.leftMargin: 4
                text: ConnectActionStrings.invertScroll
                font.pixelSize: AppFonts.body
                font.weight: Font.DemiBold
                color: AppColors.textPrimary
                Accessible.role: Accessible.Heading
            }
            Rectangle {
                visible: editor.isScrollToggle
                Layout.fillWidth: true
                implicitHeight: Math.max(52, invertRow.implicitHeight + 16)
                radius: 12
                color: editor.invertScrollChanged ? AppColors.changedRow : AppColors.card
                CardShadow { radius: 12 }
                RowLayout {
                    id: invertRow
                    anchors.fill: parent
                    anchors.leftMargin: 16
                    anchors.rightMargin: 8
                    AppText {
                        Layout.fillWidth: true
                        text: ConnectActionStrings.invertScroll
                        font.pixelSize: AppFonts.body
                        color: AppColors.textPrimary
                    }
                    AppSwitch {
                        id: invertSwitch
                        objectName: "invertScrollSwitch"
                        checked: editor.invertScroll
                        Accessible.name: ConnectActionStrings.invertScroll
                        onToggled: {
                            editor.invertScroll = checked
                            checked = Qt.binding(function() { return editor.invertScroll })
                        }
                    }
                }
            }
            ConnectHintText {
                visible: editor.isScrollToggle
                describes: invertSwitch
                text: ConnectActionStrings.invertScrollHint
            }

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

    function _pickKey() {
        const alive = life
        AppContext.router.push("/vconnect/keyboard-picker", { currentSelection: editor.key }).then(function(key) {
            if (alive.alive && typeof key === "string" && key.length > 0)
                editor.setKey(key)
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
