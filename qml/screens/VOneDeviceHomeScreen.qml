import QtQuick

// The first screen of a connected One: gesture, actions, the action test pad, device information.
AppScreen {
    objectName: "vOneDeviceHomeScreen"
    readonly property string deviceName: AppContext.appState ? AppContext.appState.connectedDeviceName : ""
    title: deviceName.length > 0 ? deviceName : AppStrings.vantorOne

    DeviceHomeLayout {
        anchors.fill: parent
        sizingTitle: AppStrings.configureGesture
        cards: [
            { title: AppStrings.configureGesture, icon: AppAssets.gestureConfigIcon, route: "/vone/gesture" },
            { title: AppStrings.assignActions, icon: AppAssets.actionMappingIcon, route: "/vone/action-summary" },
            { title: TestPadStrings.testActionsCard, icon: AppAssets.testActionsIcon, route: "/test-actions", light: true },
            { title: AppStrings.deviceInfo, icon: AppAssets.infoIcon, route: "/vone/device-info", light: true }
        ]
    }
}
