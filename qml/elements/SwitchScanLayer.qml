pragma ComponentBehavior: Bound
import QtQuick
import Vantor

// Switch scanning over the window: the scanner, its highlight (a ring at
// least 4 px wide, around the whole group while groups are scanned), and the adjust buttons that stand beside a slider
// while it is adjusted. Lies over everything, dialogs included, and takes no
// pointer input except on the adjust buttons.
// The linter of Qt 6.4 knows neither the window nor the rectangles of the
// scanner (QQuickWindow, QRectF) as property types.
// qmllint disable
Item {
    id: layer
    objectName: "scanLayer"
    property alias window: scanner.window
    readonly property WindowScanner scanner: scanner

    WindowScanner { id: scanner }

    // Two bands, white outside and black inside: whatever the colour
    // beneath, one of them stands out from it by far more than 3:1.
    Rectangle {
        id: ring
        objectName: "scanHighlight"
        visible: scanner.highlightVisible
        readonly property int outerBand: 3
        readonly property int innerBand: scanner.highlightIsGroup || scanner.highlightIsLeave ? 6 : 4
        x: scanner.highlightRect.x - 8
        y: scanner.highlightRect.y - 8
        width: scanner.highlightRect.width + 16
        height: scanner.highlightRect.height + 16
        radius: 12
        color: "transparent"
        border.width: outerBand
        border.color: "#FFFFFF"
        Rectangle {
            objectName: "scanHighlightInner"
            anchors.fill: parent
            anchors.margins: ring.outerBand
            radius: 9
            color: "transparent"
            border.width: ring.innerBand
            border.color: "#000000"
        }
    }
    // "Leave group" at the ring's lower right corner, kept inside the window
    // when the group is taller or wider than it.
    Rectangle {
        objectName: "scanLeaveLabel"
        visible: ring.visible && scanner.highlightIsLeave
        Accessible.role: Accessible.StaticText
        Accessible.name: leaveText.text
        x: Math.max(8, Math.min(layer.width - width - 8, ring.x + ring.width - width - 6))
        y: Math.max(8, Math.min(layer.height - height - 8, ring.y + ring.height - height - 6))
        width: leaveText.implicitWidth + 16
        height: Math.max(44, leaveText.implicitHeight + 8)
        radius: 8
        color: "#000000"
        border.width: 2
        border.color: "#FFFFFF"
        Text {
            id: leaveText
            anchors.centerIn: parent
            text: SwitchAccessStrings.leaveGroup
            font.pixelSize: AppFonts.body
            color: "#FFFFFF"
        }
    }

    Rectangle {
        objectName: "scanPausedNote"
        visible: scanner.active && scanner.paused
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 8 }
        width: Math.min(parent.width - 16, pausedText.implicitWidth + 24)
        height: pausedText.implicitHeight + 12
        radius: 8
        color: AppColors.highContrast.focusRing
        Text {
            id: pausedText
            anchors.fill: parent
            anchors.margins: 6
            text: SwitchAccessStrings.scanPaused
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: AppFonts.body
            color: "#FFFFFF"
        }
    }

    // "Increase", "Decrease", "Done" beside the slider being adjusted: below
    // it when there is room, else above.
    Row {
        id: adjustPanel
        objectName: "scanAdjustPanel"
        visible: scanner.adjusting
        spacing: 8
        readonly property bool below: scanner.adjustRect.y + scanner.adjustRect.height + height + 12 <= layer.height
        x: Math.max(8, Math.min(layer.width - width - 8, scanner.adjustRect.x + (scanner.adjustRect.width - width) / 2))
        y: below ? scanner.adjustRect.y + scanner.adjustRect.height + 12 : scanner.adjustRect.y - height - 12
        Repeater {
            model: [SwitchAccessStrings.increase, SwitchAccessStrings.decrease, SwitchAccessStrings.done]
            Tappable {
                id: adjustButton
                required property string modelData
                required property int index
                objectName: "scanAdjust:" + index
                text: modelData
                focusPolicy: Qt.NoFocus
                padding: 12
                background: Rectangle {
                    radius: 10
                    color: AppColors.highContrast.card
                    border.width: scanner.adjustIndex === adjustButton.index ? 6 : 2
                    border.color: scanner.adjustIndex === adjustButton.index ? AppColors.highContrast.focusRing
                                                                               : AppColors.highContrast.textPrimary
                }
                contentItem: Text {
                    text: adjustButton.text
                    font.pixelSize: AppFonts.body
                    font.weight: Font.DemiBold
                    color: AppColors.highContrast.textPrimary
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: scanner.chooseAdjustItem(index)
            }
        }
    }
}
