pragma ComponentBehavior: Bound
import QtQuick
import Vantor
import QtQuick.Controls
import QtQuick.Layouts

// The first step of adding an action: the tracer that will perform it.
AppScreen {
    id: screen
    objectName: "vConnectTracerSelectionScreen"
    property string deviceKey
    title: ConnectActionStrings.selectTracer

    ConnectActionSelection {
        id: selection
        appState: AppContext.appState
        deviceKey: screen.deviceKey
    }

    AppFlickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: card.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: AppScrollBar { }

        NavigationGroupCard {
            id: card
            title: ConnectActionStrings.selectTracer
            x: 20
            y: 16
            width: scroller.width - 40
            Repeater {
                model: selection.tracerRows
                Tappable {
                    id: row
                    required property var modelData
                    property bool roundTop: false
                    property bool roundBottom: false
                    objectName: "tracerRow:" + row.modelData.label
                    text: row.modelData.label
                    // Qt 6.4 reports every Quick item as enabled: a tracer that
                    // cannot be chosen says so.
                    Accessible.name: row.modelData.enabled ? text : AppStrings.unavailable.arg(text)
                    enabled: row.modelData.enabled
                    focusPolicy: row.modelData.enabled ? Qt.StrongFocus : Qt.NoFocus
                    implicitHeight: Math.max(52, implicitContentHeight + 16)
                    focusRingRadius: 4
                    background: RowBackground {
                        roundTop: row.roundTop
                        roundBottom: row.roundBottom
                        color: row.hovered ? AppColors.hoverWhite : AppColors.card
                    }
                    contentItem: RowLayout {
                        Text {
                            Layout.leftMargin: 16
                            Layout.fillWidth: true
                            text: row.text
                            font.pixelSize: AppFonts.body
                            color: row.enabled ? AppColors.textPrimary : AppColors.textSecondary
                            wrapMode: Text.Wrap
                        }
                        Chevron {
                            Layout.rightMargin: 16
                            visible: row.enabled
                        }
                    }
                    onClicked: AppContext.router.push(row.modelData.route)
                }
            }
        }
    }
}
