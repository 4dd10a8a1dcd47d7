import QtQuick
import QtQuick.Shapes

// A thin chevron; direction is "right", "left", "down" or "up".
Item {
    id: chevron
    property string direction: "right"
    property color color: AppColors.textSecondary
    property real lineWidth: 2
    implicitWidth: 12
    implicitHeight: 12
    rotation: direction === "left" ? 180 : direction === "down" ? 90 : direction === "up" ? -90 : 0
    Behavior on rotation { NumberAnimation { duration: 150 } }

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeColor: chevron.color
            strokeWidth: chevron.lineWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            startX: chevron.width * 0.3; startY: chevron.height * 0.1
            PathLine { x: chevron.width * 0.75; y: chevron.height * 0.5 }
            PathLine { x: chevron.width * 0.3; y: chevron.height * 0.9 }
        }
    }
}
