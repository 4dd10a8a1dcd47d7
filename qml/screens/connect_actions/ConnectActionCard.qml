import QtQuick
import QtQuick.Layouts
import Vantor

// One action of an output's list: its name, then the labelled values
// "Tracer", "Mapping" and, for a switch with a key, "Key"; a chevron. Grey
// texts for an inactive action.
Tappable {
    id: card
    property var entry: ({})
    readonly property bool active: entry.active === true
    readonly property color valueColor: active ? AppColors.textValue : AppColors.textSecondary

    text: Vocabulary.text(entry.actionName || "")
    Accessible.name: text + ", " + ConnectActionStrings.tracer + " " + Vocabulary.text(entry.tracer || "") + ", "
                     + ConnectActionStrings.mapping + " " + Vocabulary.text(entry.mapping || "")
                     + ((entry.key || "").length > 0 ? ", " + ConnectActionStrings.key + " " + Vocabulary.text(entry.key) : "")
    focusRingRadius: 12
    implicitHeight: Math.max(72, contentItem.implicitHeight + 24)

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
        spacing: 8
        ColumnLayout {
            Layout.leftMargin: 16
            Layout.fillWidth: true
            spacing: 6
            Text {
                Layout.fillWidth: true
                text: card.text
                font.pixelSize: AppFonts.body
                font.bold: true
                color: card.active ? AppColors.textPrimary : AppColors.textValue
                wrapMode: Text.Wrap
            }
            RowLayout {
                spacing: 12
                ColumnLayout {
                    Layout.preferredWidth: 90
                    spacing: 0
                    Text { text: ConnectActionStrings.tracer; font.pixelSize: AppFonts.caption; color: AppColors.textSecondary }
                    Text { text: Vocabulary.text(card.entry.tracer || ""); font.pixelSize: AppFonts.subhead; color: card.valueColor }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Text { text: ConnectActionStrings.mapping; font.pixelSize: AppFonts.caption; color: AppColors.textSecondary }
                    Text {
                        Layout.fillWidth: true
                        text: Vocabulary.text(card.entry.mapping || "")
                        font.pixelSize: AppFonts.subhead
                        color: card.valueColor
                        wrapMode: Text.Wrap
                    }
                }
                ColumnLayout {
                    visible: (card.entry.key || "").length > 0
                    spacing: 0
                    Text { text: ConnectActionStrings.key; font.pixelSize: AppFonts.caption; color: AppColors.textSecondary }
                    Text { text: Vocabulary.text(card.entry.key || ""); font.pixelSize: AppFonts.subhead; color: card.valueColor }
                }
            }
        }
        Chevron {
            Layout.rightMargin: 16
        }
    }
}
