pragma ComponentBehavior: Bound
import QtQuick
import Vantor
import QtQuick.Controls
import QtQuick.Controls.impl as Impl
import QtQuick.Layouts

// The actions of one output: the active ones by category, the inactive ones
// in a collapsible section, "Add Action", and for a Bluetooth output its
// advanced settings and the copy from another Bluetooth output.
AppScreen {
    id: screen
    objectName: "vConnectActionListScreen"
    property string deviceKey
    readonly property alias list: actionList
    title: actionList.title

    ConnectActionList {
        id: actionList
        appState: AppContext.appState
        deviceKey: screen.deviceKey
    }

    // The copy button at the right end of the title bar.
    Tappable {
        id: copyButton
        objectName: "copyButton"
        parent: screen.titleBar
        visible: actionList.isBluetooth
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: ConnectActionStrings.copyActions
        enabled: actionList.canCopy
        ToolTip.visible: hovered
        ToolTip.text: ConnectActionStrings.copyActions
        contentItem: Item {
            implicitWidth: 44
            implicitHeight: 44
            Impl.IconImage {
                anchors.centerIn: parent
                source: AppAssets.copyIcon
                sourceSize.width: 24
                sourceSize.height: 24
                color: actionList.canCopy ? AppColors.accentBlue : AppColors.textSecondary
            }
        }
        onClicked: screen._chooseCopySource()
    }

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
            y: 16
            width: scroller.width - 40
            spacing: 12

            Repeater {
                model: actionList.groups
                ColumnLayout {
                    id: group
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 10
                    AppText {
                        Layout.fillWidth: true
                        Layout.topMargin: 6
                        Layout.leftMargin: 4
                        text: Vocabulary.text(group.modelData.header)
                        font.pixelSize: AppFonts.footnote
                        font.letterSpacing: 0.5
                        color: AppColors.textSecondary
                        Accessible.role: Accessible.Heading
                    }
                    Repeater {
                        model: group.modelData.actions
                        ConnectActionCard {
                            id: activeCard
                            required property var modelData
                            objectName: "actionCard:" + activeCard.modelData.actionName
                            Layout.fillWidth: true
                            entry: activeCard.modelData
                            onClicked: AppContext.router.push(activeCard.modelData.route)
                        }
                    }
                }
            }

            Tappable {
                id: inactiveHeader
                objectName: "inactiveHeader"
                visible: actionList.inactiveActions.length > 0
                Layout.fillWidth: true
                Layout.topMargin: 6
                text: actionList.inactiveHeaderText
                Accessible.name: text + (actionList.inactiveExpanded ? AppStrings.expandedSuffix : AppStrings.collapsedSuffix)
                focusRingRadius: 12
                implicitHeight: Math.max(52, implicitContentHeight + 16)
                background: Rectangle {
                    radius: 12
                    color: inactiveHeader.hovered ? AppColors.hoverWhite : AppColors.card
                    CardShadow { radius: 12 }
                }
                contentItem: RowLayout {
                    Text {
                        Layout.leftMargin: 16
                        Layout.fillWidth: true
                        text: inactiveHeader.text
                        wrapMode: Text.Wrap
                        font.pixelSize: AppFonts.body
                        color: AppColors.textSecondary
                    }
                    Chevron {
                        Layout.rightMargin: 16
                        direction: actionList.inactiveExpanded ? "up" : "down"
                    }
                }
                onClicked: actionList.toggleInactive()
            }
            Repeater {
                model: actionList.inactiveExpanded ? actionList.inactiveActions : []
                ConnectActionCard {
                    id: inactiveCard
                    required property var modelData
                    objectName: "inactiveCard:" + inactiveCard.modelData.actionName
                    Layout.fillWidth: true
                    entry: inactiveCard.modelData
                    onClicked: AppContext.router.push(inactiveCard.modelData.route)
                }
            }

            Tappable {
                id: addButton
                objectName: "addActionButton"
                Layout.fillWidth: true
                Layout.topMargin: 6
                text: ConnectActionStrings.addAction
                focusRingRadius: 12
                implicitHeight: Math.max(52, implicitContentHeight + 16)
                background: Rectangle {
                    radius: 12
                    color: addButton.hovered ? AppColors.hoverWhite : AppColors.card
                    CardShadow { radius: 12 }
                }
                contentItem: RowLayout {
                    spacing: 8
                    Item { Layout.fillWidth: true }
                    Text {
                        text: "+"
                        font.pixelSize: AppFonts.title1
                        color: AppColors.primaryBlue
                    }
                    Text {
                        Layout.maximumWidth: addButton.width - 80
                        wrapMode: Text.Wrap
                        text: addButton.text
                        font.pixelSize: AppFonts.body
                        font.weight: Font.DemiBold
                        color: AppColors.primaryBlue
                    }
                    Item { Layout.fillWidth: true }
                }
                onClicked: AppContext.router.push("/vconnect/tracer-selection/" + screen.deviceKey)
            }

            NavigationRow {
                objectName: "advancedSettingsRow"
                visible: actionList.isBluetooth
                Layout.fillWidth: true
                title: ConnectActionStrings.advancedSettings
                onClicked: AppContext.router.push("/vconnect/action-advanced?deviceKey=" + screen.deviceKey)
            }
        }
    }

    function _chooseCopySource() {
        const sources = actionList.copySources
        const actions = []
        for (let i = 0; i < sources.length; ++i) {
            const number = sources[i]
            actions.push({ label: ConnectActionStrings.copySourceLabel(number), onPressed: function(dialog) {
                dialog.close()
                screen._confirmCopy(number)
            } })
        }
        SleekConfirmationDialog.show(screen, actions, ConnectActionStrings.copyActionsFrom, "", false, true)
    }

    function _confirmCopy(number) {
        if (actionList.isCopying)
            return
        SleekConfirmationDialog.show(screen, [
            { label: AppStrings.cancel, onPressed: function(dialog) { dialog.close() } },
            { label: ConnectActionStrings.copy, onPressed: function(dialog) {
                dialog.close()
                SaveFeedback.report(screen, actionList.copyFrom(number))
            } }
        ], ConnectActionStrings.replaceActionsTitle, AppStrings.copyActionsConfirmation(number), true, false)
    }
}
