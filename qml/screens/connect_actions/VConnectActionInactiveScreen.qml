import QtQuick
import Vantor
import QtQuick.Controls
import QtQuick.Layouts

// An action its tracer cannot produce now: what it is, and its delete.
AppScreen {
    id: screen
    objectName: "vConnectActionInactiveScreen"
    property string actionName
    property string deviceKey: "bt1"
    readonly property alias inactive: vm
    title: Vocabulary.text(actionName)

    ConnectActionInactive {
        id: vm
        appState: AppContext.appState
        deviceKey: screen.deviceKey
        actionName: screen.actionName
    }

    AppText {
        objectName: "actionNotFound"
        visible: !vm.found
        anchors.centerIn: parent
        text: ConnectActionStrings.actionNotFound
        font.pixelSize: AppFonts.body
        color: AppColors.textSecondary
    }

    AppFlickable {
        id: scroller
        visible: vm.found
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
            spacing: 20

            AppText {
                Layout.fillWidth: true
                describes: screen.titleBar.titleItem
                text: ConnectActionStrings.incompatibleHint
                font.pixelSize: AppFonts.callout
                color: AppColors.textSecondary
            }
            GroupCard {
                Layout.fillWidth: true
                InfoRow {
                    objectName: "tracerRow"
                    label: ConnectActionStrings.tracer
                    value: vm.tracerText
                }
                InfoRow {
                    objectName: "mappingRow"
                    label: ConnectActionStrings.mapping
                    value: Vocabulary.text(vm.mapping)
                }
            }
            TextActionButton {
                objectName: "deleteButton"
                Layout.fillWidth: true
                text: ConnectActionStrings.deleteAction
                destructive: true
                busy: vm.isDeleting
                showSpinner: vm.isDeleting
                onClicked: screen._confirmDelete()
            }
        }
    }

    function _confirmDelete() {
        if (vm.isDeleting)
            return
        SleekConfirmationDialog.show(screen, [
            { label: AppStrings.cancel, onPressed: function(dialog) { dialog.close() } },
            { label: ConnectActionStrings.deleteLabel, isDestructive: true, onPressed: function(dialog) {
                dialog.close()
                screen._delete()
            } }
        ], ConnectActionStrings.confirmDeleteTitle, ConnectActionStrings.confirmDeleteMessage, true, false)
    }

    function _delete() {
        const alive = life
        SaveFeedback.report(screen, vm.deleteAction(), ConnectActionStrings.actionDeleted).then(function(saved) {
            if (saved && alive.alive)
                AppContext.router.pop()
        })
    }
}
