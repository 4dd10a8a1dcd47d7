import QtQuick
import QtQuick.Layouts

// A row with a title, an optional value (carrying valueKey as its objectName)
// and a chevron. Flat rows sit inside a group card; otherwise the row is a
// rounded card of its own with the subtle shadow.
Tappable {
    id: row
    property string title
    property string value
    property string valueKey
    property bool flat: false
    property bool roundTop: !flat
    property bool roundBottom: !flat

    text: title
    Accessible.name: value.length > 0 ? title + ", " + value : title
    implicitHeight: Math.max(52, implicitContentHeight + 16)
    focusRingRadius: flat ? 4 : 12

    background: Item {
        // A flat row (inside a group card) has no shadow to make.
        Loader {
            anchors.fill: parent
            active: !row.flat
            sourceComponent: CardShadow { radius: 12 }
        }
        RowBackground {
            anchors.fill: parent
            color: row.hovered ? AppColors.hoverWhite : AppColors.card
            roundTop: row.roundTop
            roundBottom: row.roundBottom
        }
    }
    contentItem: RowLayout {
        spacing: 8
        FittedText {
            Layout.leftMargin: 16
            Layout.fillWidth: true
            text: row.title
            standardPixelSize: AppFonts.body
            color: AppColors.textPrimary
        }
        Text {
            objectName: row.valueKey
            visible: row.value.length > 0
            // At most half the row: a long value (large text) wraps instead of pushing past the edge.
            Layout.maximumWidth: row.width / 2
            text: row.value
            font.pixelSize: AppFonts.callout
            color: AppColors.textSecondary
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignRight
        }
        Chevron {
            Layout.rightMargin: 16
        }
    }
}
