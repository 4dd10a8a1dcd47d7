pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.impl as Impl
import QtQuick.Controls
import QtQuick.Layouts
import Vantor

// The start page: the product's devices known to the system (refreshed every
// second), "Vantor One" kinds before Connects; tapping one connects and opens
// its home screen.
AppScreen {
    id: home
    objectName: "homeScreen"
    showTitleBar: false
    backgroundColor: AppColors.homeBackground
    // The app's name as the page's heading, so the start is spoken; the first
    // device takes the focus from it once listed.
    initialFocusItem: logo

    property bool _isConnecting: false
    readonly property AppState appState: AppContext.appState
    readonly property var devices: appState ? appState.homeDevices : []
    // [title, advice] when Bluetooth could not be used; empty otherwise.
    readonly property var _bluetoothAdvice: {
        switch (appState ? appState.bluetoothIssue : AppState.NoIssue) {
        case AppState.NoIssue: return []
        case AppState.AccessDenied: return [AppStrings.bluetoothAccessDenied, AppStrings.bluetoothAccessDeniedHint]
        case AppState.ServiceUnavailable: return [AppStrings.bluetoothServiceMissing, AppStrings.bluetoothServiceMissingHint]
        case AppState.NoAdapter: return [AppStrings.bluetoothNoAdapter, AppStrings.bluetoothNoAdapterHint]
        case AppState.PoweredOff: return [AppStrings.bluetoothOff, AppStrings.bluetoothOffHint]
        default: return [AppStrings.bluetoothUnavailable, AppStrings.bluetoothUnavailableHint]
        }
    }

    Timer {
        id: refreshTimer
        objectName: "homeRefreshTimer"
        interval: 1000
        repeat: true
        // Only while the home screen is the one shown.
        running: home.visible
        onTriggered: {
            if (!home._isConnecting && home.appState)
                home.appState.refreshDevices()
        }
    }

    function _connectAndNavigate(name, isConnect) {
        if (_isConnecting)
            return
        _isConnecting = true
        const alive = life
        const state = appState
        const router = AppContext.router
        state.connectToDevice(name).then(function(connected) {
            if (!alive.alive)
                return
            home._isConnecting = false
            const reason = state.connectFailureReason()
            if (reason.length > 0) {
                // No link: stay here and say why; the next tap tries again.
                SleekConfirmationDialog.show(home, [{ label: AppStrings.ok }], AppStrings.connectionFailedTitle,
                                             AppStrings.connectionFailedMessage(name, reason), false, true)
                return
            }
            if (!connected)
                return
            router.push(isConnect ? "/vconnect/home" : "/vone/home").then(function() {
                if (alive.alive)
                    state.refreshDevices()
            })
        })
    }

    LoadingView {
        anchors.fill: parent
        visible: home._isConnecting
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 30
        anchors.rightMargin: 30
        visible: !home._isConnecting
        spacing: 0

        AppFlickable {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: width
            contentHeight: body.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: AppScrollBar { }

            ColumnLayout {
                id: body
                width: scroller.width
                spacing: 0

                Image {
                    id: logo
                    objectName: "logo"
                    readonly property real available: body.width
                    readonly property real margin: available * (available > 600 ? 0.30 : 0.25)
                    Layout.topMargin: 30
                    Layout.bottomMargin: 30
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: available - 2 * margin
                    Layout.preferredHeight: width * 140 / 700
                    source: AppAssets.logo
                    sourceSize.width: 2 * Layout.preferredWidth
                    fillMode: Image.PreserveAspectFit
                    Accessible.role: Accessible.Heading
                    Accessible.name: AppStrings.appTitle
                    Accessible.focusable: true
                }

                // Empty state.
                AppText {
                    objectName: "emptyTitle"
                    visible: home.devices.length === 0
                    Layout.fillWidth: true
                    text: home._bluetoothAdvice.length > 0 ? home._bluetoothAdvice[0] : AppStrings.noDevicesConnected
                    font.pixelSize: AppFonts.title2
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    color: AppColors.textPrimary
                }
                AppText {
                    objectName: "emptyHint"
                    visible: home.devices.length === 0
                    Layout.fillWidth: true
                    Layout.topMargin: 30
                    text: home._bluetoothAdvice.length > 0 ? home._bluetoothAdvice[1] : AppStrings.noDevicesHint
                    font.pixelSize: AppFonts.body
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    color: AppColors.textSecondary
                }

                // Device layout.
                ColumnLayout {
                    objectName: "deviceList"
                    visible: home.devices.length > 0
                    Layout.fillWidth: true
                    spacing: 15
                    Repeater {
                        id: deviceRepeater
                        model: home.devices
                        // The devices are listed a moment after the start: the
                        // first takes the focus unless the user moved it.
                        onItemAdded: function(index, item) {
                            if (index === 0 && home.visible && home._initialItem === home.Window.activeFocusItem)
                                item.forceActiveFocus(Qt.OtherFocusReason)
                        }
                        DeviceCard {
                            id: deviceCard
                            required property var modelData
                            objectName: "deviceCard:" + deviceCard.modelData.title
                            Layout.fillWidth: true
                            name: deviceCard.modelData.title
                            imageSource: deviceCard.modelData.isConnect ? AppAssets.vantorConnectIcon
                                                             : AppAssets.vantorOneIcon
                            onClicked: home._connectAndNavigate(deviceCard.modelData.title, deviceCard.modelData.isConnect)
                        }
                    }
                }
                Item { Layout.preferredHeight: 20 }
            }
        }

        // Footer.
        Tappable {
            id: refreshButton
            objectName: "refreshButton"
            Layout.fillWidth: true
            Layout.topMargin: 12
            implicitHeight: Math.max(44, Math.ceil(AppFonts.body * 1.4) + 12)
            text: AppStrings.refresh
            background: Rectangle {
                radius: 8
                color: refreshButton.hovered ? AppColors.darken(AppColors.refreshButton, 0.06) : AppColors.refreshButton
                Behavior on color { ColorAnimation { duration: 150 } }
            }
            contentItem: Item {
                Row {
                    anchors.centerIn: parent
                    spacing: 8
                    Impl.IconImage {
                        anchors.verticalCenter: parent.verticalCenter
                        source: AppAssets.refreshIcon
                        sourceSize.width: AppFonts.sized(18)
                        sourceSize.height: AppFonts.sized(18)
                        color: AppColors.textOnRefreshButton
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: refreshButton.text
                        font.pixelSize: AppFonts.body
                        color: AppColors.textOnRefreshButton
                    }
                }
            }
            // After Bluetooth could not be used, this is what tries again.
            onClicked: if (home.appState) home.appState.refreshDevicesOnRequest()
        }
        Tappable {
            id: displayButton
            objectName: "displaySettingsButton"
            Layout.fillWidth: true
            Layout.topMargin: 4
            implicitHeight: Math.max(44, implicitContentHeight + 12)
            text: TrialStrings.settings
            background: Rectangle {
                radius: 8
                color: displayButton.hovered ? AppColors.hoverWhite : AppColors.homeBackground
            }
            contentItem: Text {
                text: displayButton.text
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
                font.pixelSize: AppFonts.body
                color: AppColors.primaryBlue
            }
            onClicked: AppContext.router.push("/display-settings")
        }
        // The user guide, in the system's web browser.
        Tappable {
            id: helpButton
            objectName: "helpButton"
            Layout.fillWidth: true
            Layout.topMargin: 4
            implicitHeight: Math.max(44, implicitContentHeight + 12)
            text: GuideStrings.help
            Accessible.description: GuideStrings.helpDescription
            background: Rectangle {
                radius: 8
                color: helpButton.hovered ? AppColors.hoverWhite : AppColors.homeBackground
            }
            contentItem: Text {
                text: helpButton.text
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
                font.pixelSize: AppFonts.body
                color: AppColors.primaryBlue
            }
            onClicked: {
                const page = UserGuide.location()
                if (page.toString().length > 0)
                    Qt.openUrlExternally(page)
            }
        }
        AppVersionText {
            Layout.fillWidth: true
            Layout.topMargin: 10
        }
        Item { Layout.preferredHeight: 30 }
    }
}
