pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantor

// The application shell: the window, the theme, the screen stack of the
// router, and the return home with an alert when a linked device is lost.
ApplicationWindow {
    id: app
    objectName: "myApp"
    // The one AppState and the router, both made by main.
    required property AppState appState
    required property Router router
    // Demo mode: the devices are simulated; a marker says so.
    property bool simulated: false

    title: AppStrings.appTitle
    width: 480
    height: 860
    minimumWidth: 360
    minimumHeight: 560
    visible: true
    color: AppColors.screenBackground

    Material.theme: Material.Light
    Material.primary: AppColors.seed
    Material.accent: AppColors.accentBlue

    property bool _isShowingDisconnectAlert: false
    property bool _subscribed: false

    Component.onCompleted: {
        AppContext.appState = appState
        AppContext.router = router
        AppContext.scanning = Qt.binding(function() { return scanLayer.scanner.active })
        router.go("/")
    }

    // Subscribe after the first frame, as the screens are up by then; a link
    // lost before that is handled at once.
    onFrameSwapped: if (!_subscribed) {
        _subscribed = true
        _onAppStateChanged()
    }

    // The alert follows the link; nothing else here needs to re-run.
    Connections {
        target: app.appState
        enabled: app._subscribed
        function onLinkChanged() { app._onAppStateChanged() }
    }

    function _onAppStateChanged() {
        if (!appState.showDisconnectAlert || _isShowingDisconnectAlert)
            return
        if (!router.canPop) {
            appState.clearDisconnectAlert()
            return
        }
        _isShowingDisconnectAlert = true
        router.go("/")
        appState.refreshDevices()
        _afterNextFrame(_showDisconnectAlert)
    }

    function _afterNextFrame(action) {
        const once = function() {
            app.frameSwapped.disconnect(once)
            action()
        }
        app.frameSwapped.connect(once)
        app.contentItem.update()
    }

    function _showDisconnectAlert() {
        const label = appState.disconnectedDeviceIsConnect ? AppStrings.vantorConnect : AppStrings.vantorOne
        SleekConfirmationDialog.show(app.contentItem, [{
            label: AppStrings.ok,
            onPressed: function(dialog) {
                dialog.close()
                app.appState.clearDisconnectAlert()
                app._isShowingDisconnectAlert = false
            }
        }], AppStrings.deviceDisconnectedTitle, AppStrings.deviceDisconnectedMessage(label), false, false)
    }

    // Every screen of the stack stays alive; only the top one is shown. In
    // demo mode the marker has a strip of its own below them, so it covers
    // no control and no text.
    Item {
        id: captureBoundary
        objectName: "captureBoundary"
        anchors.fill: parent
        anchors.bottomMargin: simulatedMarker.visible ? simulatedMarker.height + 2 * simulatedMarker.anchors.margins : 0

        Repeater {
            model: app.router
            delegate: Loader {
                id: page
                required property int index
                required property var model
                readonly property bool isTop: index === app.router.depth - 1
                objectName: "page:" + model.location
                anchors.fill: parent
                visible: isTop
                enabled: isTop
                focus: isTop
                Component.onCompleted: setSource(model.source, model.properties)
                onStatusChanged: if (status === Loader.Error) console.warn("Screen failed to load:", model.location)
            }
        }
    }

    // Switch scanning (off unless chosen): over everything, dialogs included.
    SwitchScanLayer {
        id: scanLayer
        parent: app.contentItem.parent
        anchors.fill: parent
        z: 2000000
        window: app // qmllint disable
    }

    // A tried movement setting: keep it or get the previous settings back.
    SettingsTrialDialog {
        id: trialDialog
        trial: app.appState.settingsTrial
    }

    // Closing while a setting is tried asks first.
    property bool _closeConfirmed: false
    onClosing: function(close) {
        const trial = appState.settingsTrial
        if (_closeConfirmed || trial.state === SettingsTrial.Idle)
            return
        close.accepted = false
        SleekConfirmationDialog.show(app.contentItem, [{
            label: TrialStrings.keepAndClose,
            onPressed: function(dialog) {
                dialog.close()
                trial.keep()
                app._closeNow()
            }
        }, {
            label: TrialStrings.revertAndClose,
            onPressed: function(dialog) {
                dialog.close()
                trial.revertNow().then(function() { app._closeNow() })
            }
        }, {
            label: AppStrings.cancel,
            onPressed: function(dialog) { dialog.close() }
        }], TrialStrings.closeTitle, trial.appSettings ? TrialStrings.closeMessageApp : TrialStrings.closeMessage,
           false, false)
    }
    function _closeNow() {
        _closeConfirmed = true
        app.close()
    }

    Rectangle {
        id: simulatedMarker
        objectName: "simulatedMarker"
        visible: app.simulated
        z: 500
        anchors { right: parent.right; bottom: parent.bottom; margins: 4 }
        width: markerText.implicitWidth + 16
        height: markerText.implicitHeight + 8
        radius: height / 2
        color: AppColors.markerBackground
        border.color: AppColors.markerBorder
        Text {
            id: markerText
            anchors.centerIn: parent
            text: AppStrings.simulatedDevices
            font.pixelSize: AppFonts.tiny
            color: AppColors.markerText
        }
        Accessible.role: Accessible.StaticText
        Accessible.name: AppStrings.simulatedDevices
    }
}
