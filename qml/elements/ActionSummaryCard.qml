import QtQuick
import QtQuick.Layouts

// A card with a title, an optional coloured subtitle, an optional detail line,
// and on the right the action count ("1 Action", "2 Actions") and a chevron.
Tappable {
    id: card
    property string title
    property string subtitle
    property color subtitleColor: AppColors.textSecondary
    // The subtitle says the input is linked: in high contrast a check mark
    // says so too, so the status does not rest on its colour.
    property bool subtitleMarked: false
    property string detail
    property int count: 0
    readonly property string countText: AppStrings.actionCount(count)

    text: title
    Accessible.name: title + (subtitle.length > 0 ? ", " + subtitle : "") + (detail.length > 0 ? ", " + detail : "")
                     + ", " + countText
    focusRingRadius: 12
    implicitHeight: Math.max(72, contentItem.implicitHeight + 28)

    background: Item {
        CardShadow { radius: 12; outlined: false }
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: card.hovered ? AppColors.hoverWhite : AppColors.card
            border.color: AppColors.cardBorder
            Behavior on color { ColorAnimation { duration: 150 } }
        }
    }
    contentItem: RowLayout {
        spacing: 8
        ColumnLayout {
            Layout.leftMargin: 16
            Layout.fillWidth: true
            spacing: 0
            Text {
                Layout.fillWidth: true
                text: card.title
                font.pixelSize: AppFonts.headline
                font.weight: Font.DemiBold
                color: AppColors.textPrimary
                wrapMode: Text.Wrap
            }
            RowLayout {
                Layout.topMargin: 4
                Layout.fillWidth: true
                visible: card.subtitle.length > 0
                spacing: 4
                CheckMark {
                    objectName: "statusMark"
                    visible: card.subtitleMarked && AppContext.display.highContrast
                    implicitWidth: AppFonts.subhead
                    implicitHeight: AppFonts.subhead
                    color: card.subtitleColor
                }
                Text {
                    Layout.fillWidth: true
                    text: card.subtitle
                    font.pixelSize: AppFonts.subhead
                    color: card.subtitleColor
                    wrapMode: Text.Wrap
                }
            }
            Text {
                Layout.topMargin: 2
                Layout.fillWidth: true
                visible: card.detail.length > 0
                text: card.detail
                font.pixelSize: AppFonts.subhead
                color: AppColors.textSecondary
                wrapMode: Text.Wrap
            }
        }
        Text {
            objectName: "actionCount"
            text: card.countText
            font.pixelSize: AppFonts.callout
            color: AppColors.textSecondary
        }
        Chevron {
            Layout.rightMargin: 16
        }
    }
}
