pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantor

// The device's change history, newest first, one line per change in plain
// language. Choosing one opens it with all its settings; when that screen
// wrote something, the list is read again and the toast shows here.
AppScreen {
    id: screen
    objectName: "changeHistoryScreen"
    property bool forConnect: false
    title: HistoryStrings.changeHistory
    readonly property alias history: history

    ChangeHistoryList {
        id: history
        appState: AppContext.appState
        forConnect: screen.forConnect
    }
    Component.onCompleted: history.load()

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
            y: 20
            width: scroller.width - 40
            spacing: 16

            AppText {
                Layout.fillWidth: true
                visible: history.loaded
                describes: screen.titleBar.titleItem
                text: history.entries.length > 0 ? HistoryStrings.intro : HistoryStrings.noEntries
                font.pixelSize: AppFonts.callout
                color: AppColors.textPrimary
            }
            AppText {
                objectName: "historyProblem"
                Layout.fillWidth: true
                visible: history.problem.length > 0
                text: history.problem
                font.pixelSize: AppFonts.callout
                color: AppColors.destructive
            }
            GroupCard {
                objectName: "historyCard"
                Layout.fillWidth: true
                visible: history.entries.length > 0
                Repeater {
                    model: history.entries
                    NavigationRow {
                        required property var modelData
                        objectName: "historyRow"
                        width: parent ? parent.width : 0
                        flat: true
                        title: modelData.text
                        onClicked: screen._open(modelData.id)
                    }
                }
            }
        }
    }

    function _open(id) {
        const alive = life
        const base = forConnect ? "/vconnect/" : "/vone/"
        AppContext.router.push(base + "history-entry?id=" + id).then(function(written) {
            if (!alive.alive)
                return
            history.load()
            if (written === true)
                SaveToast.show(screen, AppStrings.settingsSaved, true)
        })
    }
}
