import QtQuick
import QtQuick.Shapes

// A small round accent-blue button (15 % darker while hovered) with a white
// minus or plus; the touch target around it is 44 x 44.
Tappable {
    id: button
    // It edits a value: after a save the focus comes back here (AppScreen).
    readonly property bool editsValue: true
    // "minus" or "plus".
    property string symbol: "plus"

    text: symbol === "minus" ? qsTr("Decrease") : qsTr("Increase")
    focusRingRadius: 22
    implicitWidth: 44
    implicitHeight: 44

    background: Item {
        Rectangle {
            anchors.centerIn: parent
            width: 32
            height: 32
            radius: 16
            color: button.hovered ? AppColors.darken(AppColors.accentBlue, 0.15) : AppColors.accentBlue
            Behavior on color { ColorAnimation { duration: 120 } }
        }
    }
    contentItem: Item {
        Shape {
            anchors.centerIn: parent
            width: 14
            height: 14
            ShapePath {
                strokeColor: AppColors.textOnAccent
                strokeWidth: 2.4
                capStyle: ShapePath.RoundCap
                startX: 0; startY: 7
                PathLine { x: 14; y: 7 }
            }
            ShapePath {
                strokeColor: button.symbol === "minus" ? "transparent" : AppColors.textOnAccent
                strokeWidth: 2.4
                capStyle: ShapePath.RoundCap
                startX: 7; startY: 0
                PathLine { x: 7; y: 14 }
            }
        }
    }
}
