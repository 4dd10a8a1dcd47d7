import QtQuick
import Vantor

// The firmware part of a device information screen: the check with its
// result dialogs, the start of the update, and the result alert shown once
// per pending alert. Everything about a running update lives in the manager,
// so a screen opened mid-update shows it again.
Item {
    id: controller
    // The screen: its liveness token and the context of the dialogs.
    required property AppScreen screen
    property bool forConnect: false
    // The One stacks the "Update Available" actions; the Connect puts them side by side.
    property bool horizontalUpdateActions: false

    property bool isCheckingForUpdate: false
    property bool updateAlertScheduled: false
    readonly property FirmwareUpdateManager manager: flow.manager
    readonly property bool isUpdating: manager ? manager.isUpdating : false
    readonly property real progress: manager ? manager.progress : 0
    readonly property alias transferRateText: flow.transferRateText
    readonly property alias timeLeftText: flow.timeLeftText

    FirmwareFlow {
        id: flow
        appState: AppContext.appState
        forConnect: controller.forConnect
    }

    Connections {
        target: controller.manager
        function onChanged() { controller._rebuild() }
    }
    Component.onCompleted: _rebuild()

    function _rebuild() {
        if (!manager || !manager.alertPending || updateAlertScheduled)
            return
        updateAlertScheduled = true
        const alive = screen.life
        // After the current frame, and only if the screen is still there.
        Qt.callLater(function() {
            if (alive.alive)
                controller._showUpdateAlert()
        })
    }

    function checkForUpdate() {
        if (isCheckingForUpdate || isUpdating)
            return
        isCheckingForUpdate = true
        const alive = screen.life
        flow.check().then(function(result) {
            if (!alive.alive)
                return
            controller.isCheckingForUpdate = false
            // After a failure the manager's own error alert is all the user sees.
            if (result !== FirmwareFlow.Failed)
                controller._showCheckResult(result === FirmwareFlow.UpdateAvailable)
        })
    }

    function cancelFirmwareUpdate() {
        if (manager)
            manager.cancelFirmwareUpdate()
    }

    function _showCheckResult(available) {
        if (available) {
            SleekConfirmationDialog.show(screen, [
                { label: AppStrings.cancel, isDestructive: true, onPressed: function(dialog) { dialog.close() } },
                { label: DeviceInfoStrings.update, onPressed: function(dialog) {
                    dialog.close()
                    controller._startUpdate()
                } }
            ], DeviceInfoStrings.updateAvailableTitle, DeviceInfoStrings.updateAvailableMessage, horizontalUpdateActions, false)
        } else {
            SleekConfirmationDialog.show(screen, [
                { label: AppStrings.ok, onPressed: function(dialog) { dialog.close() } }
            ], DeviceInfoStrings.upToDateTitle, DeviceInfoStrings.upToDateMessage, false, false)
        }
    }

    // The battery is read again first; an unknown level needs the user's
    // consent. A low one is refused by the manager with its own alert.
    function _startUpdate() {
        const alive = screen.life
        flow.prepareUpdate().then(function(battery) {
            if (!alive.alive)
                return
            if (battery === FirmwareFlow.BatteryUnknown)
                controller._confirmUnknownBattery()
            else
                flow.startUpdate(false)
        })
    }

    function _confirmUnknownBattery() {
        SleekConfirmationDialog.show(screen, [
            { label: AppStrings.cancel, isDestructive: true, onPressed: function(dialog) { dialog.close() } },
            { label: DeviceInfoStrings.update, onPressed: function(dialog) {
                dialog.close()
                flow.startUpdate(true)
            } }
        ], DeviceInfoStrings.unknownBatteryTitle, DeviceInfoStrings.unknownBatteryMessage, horizontalUpdateActions, false)
    }

    function _showUpdateAlert() {
        const m = manager
        const kind = m.alertKind
        const completed = kind === FirmwareUpdateManager.Completed
        const title = kind === FirmwareUpdateManager.Failed ? DeviceInfoStrings.updateErrorTitle
                    : completed ? DeviceInfoStrings.updateCompleteTitle
                                : DeviceInfoStrings.updateCanceledTitle
        // A failure's message is the manager's (translated); the other two are the screen's.
        const message = kind === FirmwareUpdateManager.Failed ? m.alertMessage
                      : completed ? DeviceInfoStrings.updateCompleteMessage
                                  : DeviceInfoStrings.updateCanceledMessage
        const alive = screen.life
        SleekConfirmationDialog.show(screen, [{
            label: completed ? AppStrings.back : AppStrings.ok,
            onPressed: function(dialog) {
                dialog.close()
                m.dismissAlert()
                if (!alive.alive)
                    return
                controller.updateAlertScheduled = false
                if (completed && AppContext.router.canPop)
                    AppContext.router.pop()
            }
        }], title, message, false, false)
    }
}
