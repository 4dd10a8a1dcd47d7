pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts

// "Range of Motion" with the four tilt angles in a two-by-two grid (up and
// left above, down and right below, each with its direction's letter; under
// the label at large text sizes, in the same order) and a chevron; a tap
// opens the range-of-motion screen.
Tappable {
    id: row
    // {up, down, left, right}: "20 deg"; upSpoken...: as words, for screen readers ("up 20 degrees").
    property var texts: ({})
    property bool narrow: false
    // From 125 % text on, or in a window narrower than the usual one, the
    // angles go under the label, which has no room beside them.
    readonly property bool stacked: AppFonts.scale >= 1.25 || width < 420

    text: TracerStrings.rangeOfMotion
    Accessible.name: [TracerStrings.rangeOfMotion, texts.upSpoken || "", texts.leftSpoken || "",
                      texts.downSpoken || "", texts.rightSpoken || ""].join(", ")
    // The grid gets its own height: extra height spread over its rows pushed
    // the lower cells out of the row.
    verticalPadding: 10
    implicitHeight: Math.max(64, implicitContentHeight + topPadding + bottomPadding)
    focusRingRadius: 12

    background: Item {
        CardShadow { radius: 12 }
        RowBackground {
            anchors.fill: parent
            roundTop: true
            roundBottom: true
            color: row.hovered ? AppColors.hoverWhite : AppColors.card
        }
    }
    contentItem: GridLayout {
        columnSpacing: 12
        rowSpacing: 8
        FittedText {
            Layout.row: 0
            Layout.column: 0
            Layout.leftMargin: 16
            Layout.fillWidth: true
            text: row.narrow && !row.stacked ? TracerStrings.rangeOfMotionNarrow : TracerStrings.rangeOfMotion
            standardPixelSize: AppFonts.body
            color: AppColors.textPrimary
        }
        GridLayout {
            Layout.row: row.stacked ? 1 : 0
            Layout.column: row.stacked ? 0 : 1
            Layout.leftMargin: row.stacked ? 16 : 0
            columns: 2
            columnSpacing: 16
            rowSpacing: 4
            Repeater {
                model: [[TracerStrings.romUp, "up"], [TracerStrings.romLeft, "left"],
                        [TracerStrings.romDown, "down"], [TracerStrings.romRight, "right"]]
                Text {
                    required property var modelData
                    objectName: "romCell:" + modelData[1]
                    text: modelData[0] + "  " + (row.texts[modelData[1]] || "")
                    // "U  20 deg" is spoken as "up 20 degrees".
                    Accessible.role: Accessible.StaticText
                    Accessible.name: row.texts[modelData[1] + "Spoken"] || ""
                    font.pixelSize: AppFonts.subhead
                    color: AppColors.textSecondary
                }
            }
        }
        Chevron {
            Layout.row: 0
            Layout.column: row.stacked ? 1 : 2
            Layout.rightMargin: 16
        }
    }
}
