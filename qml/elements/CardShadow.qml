pragma ComponentBehavior: Bound
import QtQuick

// The subtle card shadow (black at 5 %, offset 0, 2, about 5 points soft),
// layered rectangles in place of a blur.
Item {
    id: shadow
    property real radius: 12
    anchors.fill: parent
    z: -1
    Repeater {
        model: 3
        Rectangle {
            required property int index
            anchors.fill: parent
            anchors.topMargin: 2 - index
            anchors.bottomMargin: -2 - index
            anchors.leftMargin: -index
            anchors.rightMargin: -index
            radius: shadow.radius + index
            color: Qt.rgba(0, 0, 0, AppColors.shadowSubtle.a / (index + 1))
        }
    }
}
