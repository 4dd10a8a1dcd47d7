import QtQuick

// The visible keyboard-focus mark drawn around its target.
Rectangle {
    objectName: "focusRing"
    property Item target: parent
    anchors.fill: target
    anchors.margins: -3
    z: 100
    color: "transparent"
    border.width: 2
    border.color: AppColors.focusRing
    radius: 8
}
