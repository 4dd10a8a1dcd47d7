import QtQuick
import QtQuick.Layouts
import Vantor

// A tracer on the summary: its name in bold, "Mode:" and "Location:" with
// their values side by side, a chevron; lightens under the pointer. The
// whole card is one button named after what it shows.
Tappable {
    id: card
    property string name
    property string modeName
    property string locationName

    text: Vocabulary.text(name)
    Accessible.name: text + ", " + TracerStrings.modeLabel + " " + modeName + ", "
                     + TracerStrings.locationLabel + " " + (locationName === "-" ? AppStrings.notSet : locationName)
    implicitHeight: Math.max(72, implicitContentHeight + 28)
    focusRingRadius: 12

    background: Item {
        CardShadow { radius: 12 }
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: card.hovered ? AppColors.hoverWhite : AppColors.card
            Behavior on color { ColorAnimation { duration: 150 } }
        }
    }
    // The width of the texts' column and of its halves, from the card's own
    // width (margins, spacing and the chevron taken off).
    // (Measured here: the content's own items cannot be named from outside it.)
    readonly property real _chevronWidth: 12
    readonly property real _textWidth: card.availableWidth - 16 - 12 - _chevronWidth - 16
    readonly property real _halfWidth: (_textWidth - 16) / 2
    // Mode and location side by side when each half holds its label and the
    // widest word of its value.
    readonly property bool _twoColumns: _halfWidth >= Math.max(_pairWidth(TracerStrings.modeLabel, modeName),
                                                               _pairWidth(TracerStrings.locationLabel, locationName))
    function _pairWidth(label: string, value: string): real {
        return labelMetrics.lineWidth(label) + 4 + valueMetrics.widestWord(value)
    }
    WordMetrics {
        id: labelMetrics
        font.pixelSize: AppFonts.subhead
    }
    WordMetrics {
        id: valueMetrics
        font.pixelSize: AppFonts.subhead
        font.weight: Font.Medium
    }
    contentItem: RowLayout {
        spacing: 12
        ColumnLayout {
            Layout.leftMargin: 16
            Layout.fillWidth: true
            spacing: 6
            FittedText {
                Layout.fillWidth: true
                text: card.text
                standardPixelSize: AppFonts.headline
                font.bold: true
                color: AppColors.textPrimary
            }
            Grid {
                Layout.fillWidth: true
                columnSpacing: 16
                rowSpacing: 6
                // Two equal halves, so the pairs line up from card to card;
                // one under the other where a half cannot hold a pair.
                columns: card._twoColumns ? 2 : 1
                TracerLabelValue {
                    room: card._twoColumns ? card._halfWidth : card._textWidth
                    label: TracerStrings.modeLabel
                    value: card.modeName
                    valueName: "tracerMode:" + card.name
                }
                TracerLabelValue {
                    room: card._twoColumns ? card._halfWidth : card._textWidth
                    label: TracerStrings.locationLabel
                    value: card.locationName
                    valueName: "tracerLocation:" + card.name
                }
            }
        }
        Chevron {
            Layout.rightMargin: 16
        }
    }
}
