import QtQuick
import QtQuick.Templates as T

// Scroll bar with thumb and track always visible, 8 wide, corner radius 4.
T.ScrollBar {
    id: bar
    policy: T.ScrollBar.AlwaysOn
    implicitWidth: 8
    implicitHeight: 8
    padding: 0
    minimumSize: 0.1
    visible: size < 1.0

    contentItem: Rectangle {
        implicitWidth: 8
        implicitHeight: 8
        radius: 4
        color: bar.pressed ? AppColors.scrollHandlePressed : AppColors.scrollHandle
    }
    background: Rectangle {
        implicitWidth: 8
        implicitHeight: 8
        radius: 4
        color: AppColors.scrollTrack
    }
}
