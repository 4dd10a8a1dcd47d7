pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T

// The confirmation dialog: 270 wide, title (semibold, centred), optional
// message, a hairline, then the actions stacked or side by side. Takes focus
// and opens with the focus ring on its first action. A tap outside closes it
// only when barrierDismissible. Escape runs the dialog's way out: the action
// marked isCancel, else its "Cancel" or "OK" action, else (when
// barrierDismissible) closes it; a dialog without a way out ignores Escape.
// A dialog for assistive technology, announced once under its title (T.Dialog
// names the popup after its title; the body is not a second dialog).
T.Dialog {
    id: dialog
    objectName: "sleekDialog"
    property string message
    // [{ label, isDestructive, onPressed(dialog) }]; an action closes the dialog itself.
    property var actions: []
    property bool horizontalActions: false
    property bool barrierDismissible: false
    // Dialogs made by SleekConfirmationDialog.show() remove themselves.
    property bool destroyOnClose: false

    parent: Overlay.overlay
    anchors.centerIn: parent
    // 270 wide, wider with larger text so words fit on a line, never wider
    // than the window; as tall as its content, never taller than the window
    // (the texts scroll, the actions stay in view).
    readonly property int windowMargin: 16
    // The text scale is taken as the dialog opens (onAboutToShow): a closed
    // dialog (one going away after its answer among them) must not lay itself
    // out again when the text size changes, which crashed Qt's layout on a
    // dialog's already removed rows.
    property real _textScale: 1
    width: Math.min(Math.round(270 * _textScale), (parent ? parent.width : 270) - 2 * windowMargin)
    implicitWidth: width
    implicitHeight: parent ? Math.min(implicitContentHeight + topPadding + bottomPadding,
                                      parent.height - 2 * windowMargin)
                           : implicitContentHeight + topPadding + bottomPadding
    padding: 0
    modal: true
    focus: true
    closePolicy: barrierDismissible ? Popup.CloseOnPressOutside : Popup.NoAutoClose
    enter: null
    exit: null

    Overlay.modal: Rectangle { color: AppColors.scrim }

    background: Rectangle {
        radius: 14
        color: AppColors.dialogBackground
        border.color: AppColors.dialogBorder
    }

    // The dialog's rows refer to each other by id, which makes the content
    // immediate instead of deferred; it is built once per dialog anyway.
    // qmllint disable deferred-property-id
    contentItem: ColumnLayout {
        id: dialogBody
        spacing: 0
        // Not a second dialog around the texts and actions.
        Accessible.ignored: true
        Keys.onEscapePressed: function(event) {
            event.accepted = true
            dialog.answerEscape()
        }
        // The title and message scroll when they do not fit in the window.
        Flickable {
            id: textScroller
            objectName: "dialogTextScroller"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: dialogTexts.implicitHeight
            Layout.minimumHeight: Math.min(dialogTexts.implicitHeight, 48)
            contentWidth: width
            contentHeight: dialogTexts.implicitHeight
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: AppScrollBar { }
            ColumnLayout {
                id: dialogTexts
                width: textScroller.width
                spacing: 0
                Text {
                    objectName: "dialogTitle"
                    Layout.fillWidth: true
                    Layout.topMargin: 20
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    text: dialog.title
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    font.pixelSize: AppFonts.headline
                    font.weight: Font.DemiBold
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    color: AppColors.textPrimary
                }
                Text {
                    objectName: "dialogMessage"
                    visible: dialog.message.length > 0
                    Layout.fillWidth: true
                    Layout.topMargin: 6
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    text: dialog.message
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    font.pixelSize: AppFonts.footnote
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    color: AppColors.textPrimary
                }
            }
        }
        Item { Layout.preferredHeight: 18 }
        Hairline { Layout.fillWidth: true }

        // Vertical: one full-width action per row, hairlines between.
        ColumnLayout {
            visible: !dialog.horizontalActions
            Layout.fillWidth: true
            spacing: 0
            Repeater {
                model: dialog.horizontalActions ? [] : dialog.actions
                ColumnLayout {
                    id: verticalAction
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    spacing: 0
                    Hairline { visible: verticalAction.index > 0; Layout.fillWidth: true }
                    DialogActionButton {
                        Layout.fillWidth: true
                        dialogAction: verticalAction.modelData
                        ownerDialog: dialog
                        roundBottom: verticalAction.index === dialog.actions.length - 1
                    }
                }
            }
        }
        // Horizontal: side by side with equal widths, vertical hairlines between.
        RowLayout {
            visible: dialog.horizontalActions
            Layout.fillWidth: true
            spacing: 0
            Repeater {
                model: dialog.horizontalActions ? dialog.actions : []
                RowLayout {
                    id: horizontalAction
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    spacing: 0
                    Hairline { vertical: true; visible: horizontalAction.index > 0; Layout.fillHeight: true }
                    DialogActionButton {
                        Layout.fillWidth: true
                        dialogAction: horizontalAction.modelData
                        ownerDialog: dialog
                        roundBottom: true
                    }
                }
            }
        }
    }

    // The control that had the focus when the dialog opened takes it back
    // when it closes (Qt would leave it on the screen itself), unless the
    // answer moved it elsewhere already.
    property Item _focusBefore: null
    onAboutToShow: {
        _textScale = Math.max(1, AppFonts.scale)
        _focusBefore = dialogBody.Window.activeFocusItem
    }
    onClosed: {
        const before = _focusBefore
        _focusBefore = null
        const now = dialogBody.Window.activeFocusItem
        const focusLost = !now || now === before || !now.activeFocusOnTab
        // A screen itself held it (its save button, disabled while saving,
        // let it go), or the control went away meanwhile (the save button
        // after a save): the screen puts it on the control edited last.
        const isScreen = before && typeof before.focusAfterChange === "function"
        if (before && before.visible && before.enabled && !isScreen) {
            if (focusLost)
                before.forceActiveFocus(Qt.OtherFocusReason)
        } else if (before && focusLost) {
            _focusAfterChangeAround(before)
        }
        if (destroyOnClose)
            dialog.destroy()
    }

    function _focusAfterChangeAround(item) {
        for (let p = item; p; p = p.parent) {
            if (typeof p.focusAfterChange === "function") {
                p.focusAfterChange()
                return
            }
        }
    }

    // Keyboard users land on the first action, its focus ring showing; Tab
    // moves between actions.
    onOpened: {
        const first = _firstButton(contentItem)
        if (first)
            first.forceActiveFocus(Qt.TabFocusReason)
    }

    // The focus stays inside while the dialog is open: a screen below that
    // takes it (a screen closing under the dialog gives it back to the
    // control that opened it) would leave the dialog out of the focus chain,
    // unanswerable by keyboard and switch. Another dialog over this one keeps
    // the focus it takes.
    Connections {
        target: dialog.opened ? dialogBody.Window.window : null
        function onActiveFocusItemChanged() {
            if (focusKeeper)
                focusKeeper.restart()
        }
    }
    // After the change that moved the focus has finished.
    Timer {
        id: focusKeeper
        interval: 0
        onTriggered: dialog._keepFocusInside()
    }
    function _keepFocusInside() {
        const window = dialogBody.Window.window
        if (!dialog.opened || !window)
            return
        const focused = window.activeFocusItem
        for (let item = focused; item; item = item.parent) {
            if (item === dialog.parent)
                return  // inside this dialog or another one over the screens
        }
        const first = _firstButton(contentItem)
        if (first)
            first.forceActiveFocus(Qt.TabFocusReason)
        else
            dialogBody.forceActiveFocus(Qt.OtherFocusReason)
    }

    // The action Escape stands for, or null.
    readonly property var escapeAction: {
        const list = actions || []
        const marked = list.find(function(a) { return a.isCancel === true })
        if (marked)
            return marked
        return list.find(function(a) { return a.label === AppStrings.cancel || a.label === AppStrings.ok }) || null
    }
    function answerEscape() {
        if (escapeAction) {
            if (typeof escapeAction.onPressed === "function")
                escapeAction.onPressed(dialog)
            else
                dialog.close()
        } else if (barrierDismissible) {
            dialog.close()
        }
    }
    function _firstButton(item) {
        if (!item)
            return null
        if (item.objectName === "dialogAction" && item.visible)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = _firstButton(item.children[i])
            if (found)
                return found
        }
        return null
    }
}
