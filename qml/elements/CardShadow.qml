pragma ComponentBehavior: Bound
import QtQuick

// The subtle card shadow (black at 5 %, offset 0, 2, about 5 points soft),
// layered rectangles in place of a blur.
Item {
    id: shadow
    property real radius: 12
    // Whether the high-contrast look outlines the card here (a card that draws
    // its own outline turns it off).
    property bool outlined: true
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
    // In the high-contrast look a card's edge is a line just outside its fill,
    // so it stands out from the screen's background (which a card's white does not).
    Rectangle {
        visible: shadow.outlined && AppColors.cardBorder.a > 0
        anchors.fill: parent
        anchors.margins: -1
        radius: shadow.radius + 1
        color: "transparent"
        border.color: AppColors.cardBorder
    }
}
