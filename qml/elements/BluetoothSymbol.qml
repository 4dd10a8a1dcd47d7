import QtQuick
import QtQuick.Shapes

// The Bluetooth rune, drawn as strokes.
Item {
    id: symbol
    property color color: AppColors.textOnAccent
    implicitWidth: 16
    implicitHeight: 26
    Shape {
        anchors.fill: parent
        ShapePath {
            strokeColor: symbol.color
            strokeWidth: 2.2
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            startX: symbol.width * 0.1; startY: symbol.height * 0.28
            PathLine { x: symbol.width * 0.88; y: symbol.height * 0.72 }
            PathLine { x: symbol.width * 0.48; y: symbol.height * 0.96 }
            PathLine { x: symbol.width * 0.48; y: symbol.height * 0.04 }
            PathLine { x: symbol.width * 0.88; y: symbol.height * 0.28 }
            PathLine { x: symbol.width * 0.1; y: symbol.height * 0.72 }
        }
    }
}
