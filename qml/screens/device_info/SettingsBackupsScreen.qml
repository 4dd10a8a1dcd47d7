pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantor

// The device's backups, newest first, with date, time and reason. Choosing
// one opens the screen of the changes restoring it would make; when that
// screen wrote them, this one closes too, with true, so that the device
// information screen shows the toast.
AppScreen {
    id: screen
    objectName: "settingsBackupsScreen"
    property bool forConnect: false
    title: TransferStrings.backupsTitle
    readonly property alias transfer: transfer

    SettingsTransfer {
        id: transfer
        appState: AppContext.appState
        forConnect: screen.forConnect
    }
    Component.onCompleted: transfer.loadBackups()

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
                // The folder is read after the screen shows.
                visible: transfer.backupsListed
                describes: screen.titleBar.titleItem
                text: transfer.backups.length > 0 ? TransferStrings.backupsIntro : TransferStrings.noBackups
                font.pixelSize: AppFonts.callout
                color: AppColors.textPrimary
            }
            GroupCard {
                objectName: "backupsCard"
                Layout.fillWidth: true
                visible: transfer.backups.length > 0
                Repeater {
                    model: transfer.backups
                    NavigationRow {
                        required property var modelData
                        objectName: "backupRow"
                        width: parent ? parent.width : 0
                        flat: true
                        title: modelData.title
                        value: modelData.reason
                        onClicked: screen._open(modelData.file)
                    }
                }
            }
        }
    }

    function _open(file) {
        const alive = life
        const base = forConnect ? "/vconnect/" : "/vone/"
        AppContext.router.push(base + "settings-changes?backup=true&file=" + encodeURIComponent(file)).then(function(written) {
            if (!alive.alive)
                return
            if (written === true)
                AppContext.router.pop(true)
            else
                transfer.loadBackups()
        })
    }
}
