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
    contentItem: RowLayout {
        spacing: 12
        ColumnLayout {
            Layout.leftMargin: 16
            Layout.fillWidth: true
            spacing: 6
            Text {
                Layout.fillWidth: true
                text: card.text
                font.pixelSize: AppFonts.headline
                font.bold: true
                color: AppColors.textPrimary
                wrapMode: Text.Wrap
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 16
                // Two equal halves, so the pairs line up from card to card.
                TracerLabelValue {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: TracerStrings.modeLabel
                    value: card.modeName
                    valueName: "tracerMode:" + card.name
                }
                TracerLabelValue {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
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
