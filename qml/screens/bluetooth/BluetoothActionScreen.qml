pragma ComponentBehavior: Bound
import QtQuick
import Vantor
import QtQuick.Controls
import QtQuick.Layouts

// The action each gesture fires on one of the One's Bluetooth outputs (only
// the single gesture unless the behaviour is multi-switch), and the way to
// the output's durations. Rebuilt from the model; no state of its own.
AppScreen {
    id: screen
    objectName: "bluetoothActionScreen"
    // From the route.
    property int deviceNumber: 1
    property int outputIndex: 0
    property string advancedRoute
    property string gestureSelectionRoute: "/vone/gesture-select"

    OneBtActions {
        id: btActions
        model: AppContext.appState ? AppContext.appState.oneModel : null
        deviceIndex: screen.outputIndex
        selectionRoute: screen.gestureSelectionRoute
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
            spacing: 20

            AppText {
                Layout.fillWidth: true
                text: OneScreenStrings.assignGestureAction
                font.pixelSize: AppFonts.callout
                color: AppColors.textSecondary
            }
            NavigationGroupCard {
                Layout.fillWidth: true
                Repeater {
                    model: btActions.rows
                    NavigationRow {
                        required property var modelData
                        objectName: "gestureRow:" + modelData.route
                        flat: true
                        title: modelData.title
                        value: Vocabulary.text(modelData.action)
                        onClicked: AppContext.router.push(modelData.route)
                    }
                }
            }
            NavigationRow {
                objectName: "advancedSettingsRow"
                Layout.fillWidth: true
                title: OneScreenStrings.advancedSettings
                onClicked: AppContext.router.push(screen.advancedRoute)
            }
        }
    }
}
