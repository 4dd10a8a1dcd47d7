import QtQuick

// Base of every screen: background, optional title bar with the back button,
// and a liveness token. Asynchronous callbacks capture `life` and check
// life.alive before touching the screen, since the screen may have closed
// while they waited.
FocusScope {
    id: screen
    property string title
    property bool showTitleBar: true
    property bool showBackButton: true
    property color backgroundColor: AppColors.screenBackground
    default property alias content: body.data
    readonly property alias titleBar: titleBar
    readonly property var life: ({ alive: true })

    Component.onDestruction: life.alive = false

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
    }
    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: titleBar.bottom; bottom: parent.bottom }
    }

    // The keyboard's back: Alt+Left, like a browser.
    Shortcut {
        sequence: "Alt+Left"
        enabled: screen.visible && screen.showBackButton
        onActivated: if (AppContext.router) AppContext.router.maybePop()
    }
}
