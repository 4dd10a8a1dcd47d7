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
    // A word of the texts with no room beside the count (large text, narrow
    // window): the count goes under the texts, which then take the card's width.
    // (Measured here: the content's own items cannot be named from outside it.)
    readonly property real _chevronWidth: 12
    readonly property real _besideWidth: card.width - 16 - 2 * 8 - countMetrics.lineWidth(countText) - _chevronWidth - 16
    readonly property bool stacked: Math.max(titleMetrics.widestWord(title), subheadMetrics.widestWord(subtitle),
                                             subheadMetrics.widestWord(detail)) > _besideWidth
    WordMetrics {
        id: titleMetrics
        font.pixelSize: AppFonts.headline
        font.weight: Font.DemiBold
    }
    WordMetrics {
        id: subheadMetrics
        font.pixelSize: AppFonts.subhead
    }
    WordMetrics {
        id: countMetrics
        font.pixelSize: AppFonts.callout
    }
    contentItem: GridLayout {
        columnSpacing: 8
        rowSpacing: 4
        ColumnLayout {
            Layout.row: 0
            Layout.column: 0
            Layout.leftMargin: 16
            Layout.fillWidth: true
            spacing: 0
            FittedText {
                Layout.fillWidth: true
                text: card.title
                standardPixelSize: AppFonts.headline
                font.weight: Font.DemiBold
                color: AppColors.textPrimary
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
                FittedText {
                    Layout.fillWidth: true
                    text: card.subtitle
                    standardPixelSize: AppFonts.subhead
                    color: card.subtitleColor
                }
            }
            FittedText {
                Layout.topMargin: 2
                Layout.fillWidth: true
                visible: card.detail.length > 0
                text: card.detail
                standardPixelSize: AppFonts.subhead
                color: AppColors.textSecondary
            }
        }
        Text {
            objectName: "actionCount"
            Layout.row: card.stacked ? 1 : 0
            Layout.column: card.stacked ? 0 : 1
            Layout.leftMargin: card.stacked ? 16 : 0
            text: card.countText
            font.pixelSize: AppFonts.callout
            color: AppColors.textSecondary
        }
        Chevron {
            Layout.row: 0
            Layout.column: card.stacked ? 1 : 2
            Layout.rowSpan: card.stacked ? 2 : 1
            Layout.rightMargin: 16
        }
    }
}
