import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantor

// Every shared element once, for a reviewer's screenshot.
ApplicationWindow {
    id: gallery
    width: 900
    height: 900
    visible: true
    color: AppColors.screenBackground

    function showDialogs() {
        SleekConfirmationDialog.show(gallery.contentItem, [
            { label: "Cancel" },
            { label: "Reset", isDestructive: true }
        ], "Confirm Reset", "All device settings will be reset to default values.", true, false)
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 20

        ColumnLayout {
            Layout.preferredWidth: 420
            Layout.alignment: Qt.AlignTop
            spacing: 14
            TitleBar { Layout.fillWidth: true; title: "Title Bar" }
            NavigationRow { Layout.fillWidth: true; title: "Standalone row"; value: "Medium"; valueKey: "hv:H.VL" }
            NavigationGroupCard {
                Layout.fillWidth: true
                NavigationRow { flat: true; title: "Tracer A"; value: "Head" }
                NavigationRow { flat: true; title: "Tracer B"; value: "Off" }
                NavigationRow { flat: true; title: "Controller" }
            }
            ActionGroupCard {
                Layout.fillWidth: true
                ActionItemRow { label: "Left Click"; selected: true }
                ActionItemRow { label: "Right Click (changed)"; changed: true }
                ActionItemRow { label: "Disabled and selected"; selected: true; disabled: true }
            }
            CollapsibleSectionCard {
                Layout.fillWidth: true
                title: "Mouse Actions"
                expanded: true
                ActionItemRow { label: "Scroll Up" }
                ActionItemRow { label: "Scroll Down"; selected: true }
            }
            CollapsibleSectionCard { Layout.fillWidth: true; title: "Keyboard (collapsed)" }
            GroupCard {
                Layout.fillWidth: true
                InfoRow { label: "Device Name"; value: "Vantor One" }
                InfoRow { label: "Serial Number"; value: "100100000-a-very-long-serial-value-that-shrinks" }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 14
            ActionSummaryCard {
                Layout.fillWidth: true
                title: "Bluetooth Device 1"; subtitle: "Connected"; subtitleColor: "#34C759"; detail: "(Office PC)"; count: 1
            }
            ActionSummaryCard { Layout.fillWidth: true; title: "Jack"; subtitle: "Unplugged"; count: 2 }
            ActionCard {
                Layout.fillWidth: true
                title: "Assign\nActions"; sizingTitle: "Configure\nGesture"; iconSource: AppAssets.actionMappingIcon
            }
            ActionCard {
                Layout.fillWidth: true
                title: "Device\nInfo"; sizingTitle: "Configure\nGesture"; iconSource: AppAssets.infoIcon
                backgroundColor: AppColors.lightBlueCard; foregroundColor: "black"
            }
            DeviceCard { Layout.fillWidth: true; name: "Vantor Connect"; imageSource: AppAssets.vantorConnectIcon }
            RowLayout {
                AppStepButton { symbol: "minus" }
                AppSlider { Layout.fillWidth: true; from: 0; to: 10; value: 4 }
                AppStepButton { symbol: "plus" }
            }
            RowLayout {
                AppBackButton { }
                Item { Layout.fillWidth: true }
                Image { source: AppAssets.copyIcon; sourceSize: Qt.size(32, 32) }
                Image { source: AppAssets.gestureConfigIcon; sourceSize: Qt.size(32, 32) }
                Image { source: AppAssets.refreshIcon; sourceSize: Qt.size(32, 32) }
            }
            AppVersionText { Layout.fillWidth: true }
            Item { Layout.fillWidth: true; Layout.preferredHeight: 80
                SaveButton { anchors.left: parent.left; anchors.right: parent.right; hasChanges: true }
            }
            Item { Layout.fillWidth: true; Layout.preferredHeight: 80
                SaveButton { anchors.left: parent.left; anchors.right: parent.right; hasChanges: true; isSaving: true }
            }
            Image { Layout.preferredWidth: 300; Layout.preferredHeight: 60; source: AppAssets.logo; sourceSize.width: 600; fillMode: Image.PreserveAspectFit }
        }
    }
    Component.onCompleted: {
        SaveToast.show(gallery.contentItem, "Settings saved successfully", true)
    }
}
