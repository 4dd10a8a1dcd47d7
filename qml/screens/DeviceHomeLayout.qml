pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The shared body of the two device home screens: action cards of one size,
// 25 points apart, scrolling, with the version line below.
Item {
    id: layout
    // [{ title, icon, route, light }]
    property var cards: []
    property string sizingTitle

    AppFlickable {
        id: scroller
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: version.top }
        anchors.bottomMargin: 12
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: AppScrollBar { }

        ColumnLayout {
            id: column
            x: 24
            y: 24
            width: scroller.width - 48
            spacing: 25
            Repeater {
                model: layout.cards
                ActionCard {
                    id: card
                    required property var modelData
                    objectName: "actionCard:" + card.modelData.route
                    Layout.fillWidth: true
                    title: card.modelData.title
                    sizingTitle: layout.sizingTitle
                    iconSource: card.modelData.icon
                    backgroundColor: card.modelData.light ? AppColors.lightBlueCard : AppColors.primaryBlue
                    foregroundColor: card.modelData.light ? AppColors.textOnLightCard : AppColors.textOnAccent
                    onClicked: AppContext.router.push(card.modelData.route)
                }
            }
        }
    }
    AppVersionText {
        id: version
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: 24 }
    }
}
