import QtQuick
import QtQuick.Controls.impl as Impl

// A wide tile: a small tinted vector icon beside a centred, possibly
// multi-line title. When sizingTitle differs from title it is laid out
// invisibly in the same place, so tiles side by side come out the same size.
Tappable {
    id: tile
    property url iconSource
    property string title
    property color backgroundColor: AppColors.primaryBlue
    property color foregroundColor: AppColors.textOnAccent
    property string sizingTitle: title

    text: title.replace("\n", " ")
    focusRingRadius: 16
    implicitHeight: Math.max(110, row.implicitHeight + 40)

    background: Rectangle {
        radius: 16
        color: tile.hovered ? AppColors.lighten(tile.backgroundColor, 0.15) : tile.backgroundColor
        Behavior on color { ColorAnimation { duration: 150 } }
        CardShadow { radius: 16 }
    }
    // The content measures its title against the sizing title by id, which
    // makes it immediate instead of deferred; one small item, so that is fine.
    // qmllint disable deferred-property-id
    contentItem: Item {
        implicitWidth: row.implicitWidth + 40
        implicitHeight: row.implicitHeight
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 14
            Impl.IconImage {
                anchors.verticalCenter: parent.verticalCenter
                source: tile.iconSource
                sourceSize.width: 30
                sourceSize.height: 30
                color: tile.foregroundColor
            }
            Item {
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: Math.max(titleText.implicitWidth, sizingText.implicitWidth)
                implicitHeight: Math.max(titleText.implicitHeight, sizingText.implicitHeight)
                Text {
                    id: sizingText
                    anchors.centerIn: parent
                    opacity: 0
                    text: tile.sizingTitle
                    font: titleText.font
                    horizontalAlignment: Text.AlignHCenter
                    Accessible.ignored: true
                }
                Text {
                    id: titleText
                    anchors.centerIn: parent
                    text: tile.title
                    font.pixelSize: AppFonts.title2
                    font.weight: Font.DemiBold
                    horizontalAlignment: Text.AlignHCenter
                    color: tile.foregroundColor
                }
            }
        }
    }
}
