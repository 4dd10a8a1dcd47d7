import QtQuick

// The first screen of a connected Connect: tracers, actions, the action test pad, device information.
AppScreen {
    objectName: "vConnectDeviceHomeScreen"
    readonly property string deviceName: AppContext.appState ? AppContext.appState.connectedDeviceName : ""
    title: deviceName.length > 0 ? deviceName : AppStrings.vantorConnect

    DeviceHomeLayout {
        anchors.fill: parent
        sizingTitle: AppStrings.configureTracers
        cards: [
            { title: AppStrings.configureTracers, icon: AppAssets.gestureConfigIcon, route: "/vconnect/tracer-summary" },
            { title: AppStrings.assignActions, icon: AppAssets.actionMappingIcon, route: "/vconnect/action-summary" },
            { title: TestPadStrings.testActionsCard, icon: AppAssets.testActionsIcon, route: "/test-actions", light: true },
            { title: AppStrings.deviceInfo, icon: AppAssets.infoIcon, route: "/vconnect/device-info", light: true }
        ]
    }
}
