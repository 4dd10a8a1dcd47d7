pragma ComponentBehavior: Bound
import QtQuick

// The slider thumb: 24 x 24, a soft shadow circle (radius 12.5, one point
// below the centre, black at 15 %) under the thumb circle of radius 12.
Item {
    id: thumb
    property real radius: 12
    property color thumbColor: AppColors.sliderThumb
    implicitWidth: 24
    implicitHeight: 24

    Repeater {
        model: 3
        Rectangle {
            required property int index
            readonly property real r: thumb.radius + 0.5 + index
            width: 2 * r
            height: 2 * r
            radius: r
            x: thumb.width / 2 - r
            y: thumb.height / 2 + 1 - r
            color: Qt.rgba(0, 0, 0, AppColors.thumbShadow.a / (index + 1.5))
        }
    }
    Rectangle {
        width: 2 * thumb.radius
        height: 2 * thumb.radius
        radius: thumb.radius
        anchors.centerIn: parent
        color: thumb.thumbColor
    }
}
