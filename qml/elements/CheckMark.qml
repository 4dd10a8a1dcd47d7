import QtQuick
import QtQuick.Shapes

Item {
    id: mark
    property color color: AppColors.primaryBlue
    implicitWidth: 18
    implicitHeight: 18
    Shape {
        anchors.fill: parent
        ShapePath {
            strokeColor: mark.color
            strokeWidth: 2.5
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            startX: mark.width * 0.12; startY: mark.height * 0.55
            PathLine { x: mark.width * 0.4; y: mark.height * 0.82 }
            PathLine { x: mark.width * 0.9; y: mark.height * 0.2 }
        }
    }
}
