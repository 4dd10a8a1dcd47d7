pragma ComponentBehavior: Bound
import QtQuick
import Vantor
import QtQuick.Controls
import QtQuick.Layouts

// The Connect's three Bluetooth outputs and its system output, with their
// pairing state and number of active actions; each card opens its list.
AppScreen {
    id: screen
    objectName: "vConnectActionSummaryScreen"
    title: ConnectActionStrings.summaryTitle

    ConnectActionSummary {
        id: summary
        model: AppContext.appState ? AppContext.appState.connectModel : null
    }

    AppFlickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: AppScrollBar { }

        ColumnLayout {
            id: column
            x: 20
            y: 16
            width: scroller.width - 40
            spacing: 14

            AppText {
                Layout.fillWidth: true
                Layout.bottomMargin: 6
                describes: screen.titleBar.titleItem
                text: ConnectActionStrings.summaryHint
                font.pixelSize: AppFonts.callout
                color: AppColors.textSecondary
            }
            Repeater {
                model: summary.cards
                ActionSummaryCard {
                    id: summaryCard
                    required property var modelData
                    objectName: "summaryCard:" + summaryCard.modelData.route
                    Layout.fillWidth: true
                    title: summaryCard.modelData.title
                    subtitle: summaryCard.modelData.status
                    subtitleColor: screen._statusColor(summaryCard.modelData.statusKind)
                    subtitleMarked: summaryCard.modelData.statusKind === ConnectActionSummary.Connected
                    detail: summaryCard.modelData.detail
                    count: summaryCard.modelData.count
                    onClicked: AppContext.router.push(summaryCard.modelData.route)
                }
            }
        }
    }

    function _statusColor(kind) {
        if (kind === ConnectActionSummary.Connected)
            return AppColors.success
        if (kind === ConnectActionSummary.Paired)
            return AppColors.paired
        return AppColors.textSecondary
    }
}
