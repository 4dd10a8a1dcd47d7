pragma ComponentBehavior: Bound
import QtQuick
import Vantor
import QtQuick.Controls
import QtQuick.Layouts

// The One's three Bluetooth outputs and its jack, with their state and the
// number of assigned actions; each card leads to its action screen.
AppScreen {
    id: screen
    objectName: "vOneActionSummaryScreen"
    title: DeviceInfoStrings.assignActionsTitle

    OneActionSummary {
        id: summary
        model: AppContext.appState ? AppContext.appState.oneModel : null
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
                objectName: "summaryHint"
                describes: screen.titleBar.titleItem
                Layout.fillWidth: true
                Layout.bottomMargin: 6
                text: DeviceInfoStrings.assignActionsHint
                font.pixelSize: AppFonts.callout
                wrapMode: Text.Wrap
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
                    subtitleColor: screen._statusColor(summaryCard.modelData)
                    subtitleMarked: summaryCard.modelData.live === true
                    detail: summaryCard.modelData.detail
                    count: summaryCard.modelData.count
                    onClicked: screen._pushAndRefresh(summaryCard.modelData.route)
                }
            }
        }
    }

    function _statusColor(card) {
        if (card.live)
            return AppColors.success
        if (card.paired)
            return AppColors.accentBlue
        return AppColors.textSecondary
    }

    // Opens the route and, once that screen closes and this one is still
    // shown, refreshes the device information (statuses, battery).
    function _pushAndRefresh(route) {
        const alive = life
        AppContext.router.push(route).then(function() {
            if (alive.alive)
                AppContext.appState.refreshVantorOneDeviceInfo()
        })
    }
}
