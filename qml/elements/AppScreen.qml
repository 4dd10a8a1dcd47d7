import QtQuick
import QtQuick.Controls

// Base of every screen: background, optional title bar with the back button,
// and a liveness token. Asynchronous callbacks capture `life` and check
// life.alive before touching the screen, since the screen may have closed
// while they waited.
//
// When the screen first shows, the keyboard focus goes to its title (or,
// without a title bar, to its first control), so assistive technology
// announces the screen at once; coming back to it (from a screen it opened)
// puts the focus back on the control the user left it from. After a save,
// focusAfterChange() gives it to the control edited last.
FocusScope {
    id: screen
    property string title
    property bool showTitleBar: true
    property bool showBackButton: true
    property color backgroundColor: AppColors.screenBackground
    default property alias content: body.data
    readonly property alias titleBar: titleBar
    readonly property var life: ({ alive: true })
    property bool _focusPlaced: false
    // The control of this screen that had the keyboard focus last (never the
    // save button, which goes away after a save).
    property Item _lastControl: null
    // The last of them that edits a value (a choice, a slider, a switch, a
    // menu row, a step button): where the focus goes after a save.
    property Item _lastEditor: null
    // Whether that was a choice (a radio button), and the name of its group:
    // after a save the group's chosen one takes the focus, also when the
    // rows were made anew or the last one focused was only Tabbed past.
    property bool _lastEditorWasChoice: false
    property string _lastEditorGroup
    // Without a title bar: the control that takes the focus first (else the
    // first of the screen's controls).
    property Item initialFocusItem: null
    // Where the screen put the focus when it opened.
    property Item _initialItem: null

    // A plain container for assistive technology: its title is spoken once,
    // by the heading that takes the focus. (A named pane would be announced
    // with every text on the screen each time the focus enters it.)
    Accessible.role: Accessible.Client
    Accessible.name: title

    Component.onDestruction: life.alive = false
    // The linter of Qt 6.4 takes Qt.callLater for a property of unknown kind.
    Component.onCompleted: Qt.callLater(_placeInitialFocus) // qmllint disable
    onVisibleChanged: if (visible) Qt.callLater(_focusPlaced ? _restoreFocus : _placeInitialFocus) // qmllint disable

    // A screen covered by another one has no focus to note.
    Connections {
        target: screen.Window.window
        enabled: screen.visible
        function onActiveFocusItemChanged() { screen._noteFocus() }
    }
    function _noteFocus() {
        const item = screen.Window.activeFocusItem
        if (!item || item === screen || !item.activeFocusOnTab || item.objectName === "saveButton" || !_contains(item))
            return
        _lastControl = item
        const role = item.Accessible.role
        const editsValue = item.editsValue === true // qmllint disable
        if (role === Accessible.RadioButton || role === Accessible.Slider || role === Accessible.CheckBox || editsValue) {
            _lastEditor = item
            _lastEditorWasChoice = role === Accessible.RadioButton
            _lastEditorGroup = _lastEditorWasChoice ? _groupName(item) : ""
        }
    }
    // The accessible name of the card holding `item` (read on cards only:
    // reading it on a plain item would make that item accessible).
    function _groupName(item) {
        for (let p = item.parent; p && p !== screen; p = p.parent) {
            if (p.scanGroup === true) // qmllint disable
                return p.Accessible.name
        }
        return ""
    }
    // The checked choice of the group named `group` (any group when empty),
    // in Tab order; null when there is none.
    function _chosenInGroup(group) {
        const first = body.nextItemInFocusChain(true)
        let item = first
        for (let i = 0; item && i < 500; ++i) {
            if (!_contains(item))
                break
            if (item.isChoice === true && item.checked === true && _usable(item) // qmllint disable
                    && (group.length === 0 || _groupName(item) === group))
                return item
            item = item.nextItemInFocusChain(true)
            if (item === first)
                break
        }
        return null
    }
    function _usable(item) {
        return item !== null && item.visible && item.enabled && _contains(item)
    }

    // After a save or a reset: the control edited last (else the one focused
    // last, else the screen's first control), so the next Tab goes on from
    // there.
    function focusAfterChange() {
        if (!life.alive || !visible)
            return
        let target = _usable(_lastEditor) ? _lastEditor
                   : _usable(_lastControl) ? _lastControl : body.nextItemInFocusChain(true)
        if (_lastEditorWasChoice && !(target === _lastEditor && _lastEditor.checked === true)) {
            // Its own group's chosen one, else the screen's (one choice
            // shown in several groups, as actions by kind).
            const chosen = _chosenInGroup(_lastEditorGroup) || _chosenInGroup("")
            if (chosen)
                target = chosen
        }
        if (target && _contains(target))
            target.forceActiveFocus(Qt.OtherFocusReason)
        else if (showTitleBar && title.length > 0)
            titleBar.titleItem.forceActiveFocus()
    }

    // Back from a screen this one opened: unless something of this screen
    // holds the focus already, the control that opened it takes it.
    function _restoreFocus() {
        if (!life.alive || !visible)
            return
        const current = screen.Window.activeFocusItem
        if (current && current !== screen && _contains(current) && current.activeFocusOnTab)
            return
        if (_usable(_lastControl))
            _lastControl.forceActiveFocus(Qt.OtherFocusReason)
        else if (showTitleBar && title.length > 0)
            titleBar.titleItem.forceActiveFocus()
    }

    function _placeInitialFocus() {
        if (_focusPlaced || !life.alive || !visible)
            return
        _focusPlaced = true
        // Only while the focus still rests on the screen itself (or what
        // holds it): a covering layer, a control or an open menu that took
        // it already keeps it.
        const current = Window.activeFocusItem
        if (current && !_isAncestorOrSelf(current))
            return
        if (showTitleBar && title.length > 0) {
            titleBar.titleItem.forceActiveFocus()
            return
        }
        const first = _usable(initialFocusItem) ? initialFocusItem : body.nextItemInFocusChain(true)
        if (first && _contains(first)) {
            _initialItem = first
            first.forceActiveFocus()
        }
        else
            screen.forceActiveFocus()
    }
    function _isAncestorOrSelf(item) {
        for (let p = screen; p; p = p.parent) {
            if (p === item)
                return true
        }
        return false
    }
    function _contains(item) {
        for (let p = item; p; p = p.parent) {
            if (p === screen)
                return true
        }
        return false
    }

    Rectangle {
        anchors.fill: parent
        color: screen.backgroundColor
    }
    TitleBar {
        id: titleBar
        visible: screen.showTitleBar
        height: visible ? implicitHeight : 0
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: screen.title
        showBackButton: screen.showBackButton
        onTabFromTitle: {
            const first = body.nextItemInFocusChain(true)
            if (first && screen._contains(first) && first !== titleBar.titleItem)
                first.forceActiveFocus(Qt.TabFocusReason)
        }
    }
    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: titleBar.bottom; bottom: parent.bottom }
    }

    // The keyboard's back: Alt+Left, like a browser; not while a menu or a
    // dialog is open over the screen (those answer for themselves).
    Shortcut {
        sequence: "Alt+Left"
        enabled: screen.visible && screen.showBackButton
        onActivated: if (AppContext.router && !screen._popupOpen()) AppContext.router.maybePop()
    }
    // Escape goes back too, when no control of the screen wants it (menus
    // and dialogs sit in the overlay and answer it themselves).
    Keys.onEscapePressed: function(event) {
        if (!screen.showBackButton || !AppContext.router || screen._popupOpen())
            return
        event.accepted = true
        AppContext.router.maybePop()
    }
    function _popupOpen() {
        const overlay = Overlay.overlay
        return overlay !== null && overlay.visibleChildren.length > 0
    }
}
