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
    // Three layers, each a point wider and fainter than the one before
    // (written out: a Repeater per card costs more to make than its layers).
    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 2
        anchors.bottomMargin: -2
        radius: shadow.radius
        color: Qt.rgba(0, 0, 0, AppColors.shadowSubtle.a)
    }
    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 1
        anchors.bottomMargin: -3
        anchors.leftMargin: -1
        anchors.rightMargin: -1
        radius: shadow.radius + 1
        color: Qt.rgba(0, 0, 0, AppColors.shadowSubtle.a / 2)
    }
    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 0
        anchors.bottomMargin: -4
        anchors.leftMargin: -2
        anchors.rightMargin: -2
        radius: shadow.radius + 2
        color: Qt.rgba(0, 0, 0, AppColors.shadowSubtle.a / 3)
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
