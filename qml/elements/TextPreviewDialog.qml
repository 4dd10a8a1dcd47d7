pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T

// A modal dialog that shows a whole text before anything is done with it:
// title, a short introduction, the text (scrollable, selectable, read by
// screen readers; Tab reaches it and the arrow and page keys scroll it) and
// the actions side by side. Opens with the focus on its first action; Escape
// runs the action marked isCancel. The focus stays inside while it is open
// and goes back to the control that opened it.
T.Dialog {
    id: dialog
    objectName: "textPreviewDialog"
    property string message
    property string text
    property string textName
    // [{ label, isCancel, onPressed(dialog) }]; an action closes the dialog itself.
    property var actions: []

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: parent ? Math.min(parent.width - 32, 720) : 480
    height: parent ? parent.height - 48 : 480
    padding: 0
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    enter: null
    exit: null

    Overlay.modal: Rectangle { color: AppColors.scrim }

    background: Rectangle {
        radius: 14
        color: AppColors.dialogBackground
        border.color: AppColors.dialogBorder
    }

    // qmllint disable deferred-property-id
    contentItem: ColumnLayout {
        id: body
        spacing: 0
        Accessible.ignored: true
        Keys.onEscapePressed: function(event) {
            event.accepted = true
            dialog.answerEscape()
        }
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
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 16
            Flickable {
                id: scroller
                objectName: "previewScroller"
                anchors.fill: parent
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                contentWidth: width
                contentHeight: previewText.implicitHeight
                ScrollBar.vertical: AppScrollBar { }

                TextEdit {
                    id: previewText
                    objectName: "previewText"
                    width: scroller.width - 12
                    text: dialog.text
                    readOnly: true
                    selectByMouse: true
                    selectByKeyboard: true
                    activeFocusOnTab: true
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    font.family: "monospace"
                    font.pixelSize: AppFonts.footnote
                    color: AppColors.textPrimary
                    Accessible.role: Accessible.EditableText
                    Accessible.readOnly: true
                    Accessible.name: dialog.textName
                    Accessible.description: dialog.message
                    // Line by line with the arrow keys, screen readers hear
                    // each line the caret reaches. Qt 6.4 gives them no text
                    // attributes for a Quick text (each run is empty), so they
                    // find no words to speak in the line: the line is said here.
                    property int _spokenLineStart: -1
                    // The line said last: a quicker key press replaces it.
                    property Item _lineSaid: null
                    onActiveFocusChanged: _spokenLineStart = -1
                    onCursorPositionChanged: {
                        if (!activeFocus)
                            return
                        const start = text.lastIndexOf("\n", cursorPosition - 1) + 1
                        if (start === _spokenLineStart)
                            return
                        _spokenLineStart = start
                        const end = text.indexOf("\n", start)
                        const line = text.substring(start, end < 0 ? text.length : end).trim()
                        if (_lineSaid)
                            _lineSaid.destroy()
                        _lineSaid = Announcer.say(previewText, line.length > 0 ? line : AppStrings.blankLine)
                    }
                    // The caret moves with the keys; the view follows it.
                    onCursorRectangleChanged: {
                        const r = cursorRectangle
                        if (r.y < scroller.contentY)
                            scroller.contentY = r.y
                        else if (r.y + r.height > scroller.contentY + scroller.height)
                            scroller.contentY = r.y + r.height - scroller.height
                    }
                    Keys.onPressed: function(event) {
                        const page = scroller.height - 20
                        const bottom = Math.max(0, scroller.contentHeight - scroller.height)
                        if (event.key === Qt.Key_PageDown) {
                            scroller.contentY = Math.min(bottom, scroller.contentY + page)
                            event.accepted = true
                        } else if (event.key === Qt.Key_PageUp) {
                            scroller.contentY = Math.max(0, scroller.contentY - page)
                            event.accepted = true
                        }
                    }
                }
            }
            FocusRing {
                target: scroller
                visible: previewText.activeFocus
            }
        }
        Hairline { Layout.fillWidth: true }
        // The actions keep their own height; the text takes the rest.
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: false
            spacing: 0
            Repeater {
                model: dialog.actions
                RowLayout {
                    id: action
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    Layout.fillHeight: false
                    Layout.preferredWidth: 1
                    spacing: 0
                    Hairline { vertical: true; visible: action.index > 0; Layout.fillHeight: true }
                    DialogActionButton {
                        Layout.fillWidth: true
                        dialogAction: action.modelData
                        ownerDialog: dialog
                        roundBottom: true
                    }
                }
            }
        }
    }

    property Item _focusBefore: null
    onAboutToShow: _focusBefore = body.Window.activeFocusItem
    onOpened: {
        const first = _firstAction(contentItem)
        if (first)
            first.forceActiveFocus(Qt.TabFocusReason)
    }
    onClosed: {
        const before = _focusBefore
        _focusBefore = null
        if (before && before.visible && before.enabled) {
            const now = body.Window.activeFocusItem
            if (!now || now === before || !now.activeFocusOnTab)
                before.forceActiveFocus(Qt.OtherFocusReason)
        }
    }

    readonly property var escapeAction: (actions || []).find(function(a) { return a.isCancel === true }) || null
    function answerEscape() {
        if (escapeAction && typeof escapeAction.onPressed === "function")
            escapeAction.onPressed(dialog)
        else
            dialog.close()
    }
    function _firstAction(item) {
        if (!item)
            return null
        if (item.objectName === "dialogAction" && item.visible)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = _firstAction(item.children[i])
            if (found)
                return found
        }
        return null
    }
}
