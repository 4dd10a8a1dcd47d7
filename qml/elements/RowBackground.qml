import QtQuick

// A row's fill, rounded only on the sides that touch its card's corners, so
// a group card's rows keep its rounded shape.
Item {
    id: bg
    property color color: AppColors.card
    property real radius: 12
    property bool roundTop: false
    property bool roundBottom: false

    Behavior on color { ColorAnimation { duration: 150 } }

    Rectangle {
        anchors.fill: parent
        radius: (bg.roundTop || bg.roundBottom) ? bg.radius : 0
        color: bg.color
    }
    Rectangle {
        visible: !bg.roundTop && (bg.roundBottom)
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: Math.min(bg.radius, parent.height / 2)
        color: bg.color
    }
    Rectangle {
        visible: !bg.roundBottom && (bg.roundTop)
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: Math.min(bg.radius, parent.height / 2)
        color: bg.color
    }
}
