pragma Singleton
import QtQuick

// The picture files, as absolute URLs usable from any screen.
QtObject {
    readonly property url logo: Qt.resolvedUrl("assets/images/vantor_logo.svg")
    readonly property url vantorOneIcon: Qt.resolvedUrl("assets/images/vantor_one_icon.svg")
    readonly property url vantorConnectIcon: Qt.resolvedUrl("assets/images/vantor_connect_icon.svg")
    readonly property url actionMappingIcon: Qt.resolvedUrl("assets/icons/action_mapping_icon.svg")
    readonly property url copyIcon: Qt.resolvedUrl("assets/icons/copy_icon.svg")
    readonly property url gestureConfigIcon: Qt.resolvedUrl("assets/icons/gesture_config_icon.svg")
    readonly property url infoIcon: Qt.resolvedUrl("assets/icons/info_icon.svg")
    readonly property url refreshIcon: Qt.resolvedUrl("assets/icons/refresh_icon.svg")
    readonly property url testActionsIcon: Qt.resolvedUrl("assets/icons/test_actions_icon.svg")
}
