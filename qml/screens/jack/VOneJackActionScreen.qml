pragma ComponentBehavior: Bound
import QtQuick
import Vantor
import QtQuick.Controls
import QtQuick.Layouts

// The switch activation each gesture fires on the jack (only the single
// gesture unless the behaviour is multi-switch), and the way to the jack's
// durations.
AppScreen {
    id: screen
    objectName: "vOneJackActionScreen"
    title: OneScreenStrings.jack

    OneJackActions {
        id: jackActions
        model: AppContext.appState ? AppContext.appState.oneModel : null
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

            Text {
                Layout.fillWidth: true
                text: OneScreenStrings.assignSwitchAction
                font.pixelSize: AppFonts.callout
                wrapMode: Text.Wrap
                color: AppColors.textSecondary
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            NavigationGroupCard {
                Layout.fillWidth: true
                Repeater {
                    model: jackActions.rows
                    NavigationRow {
                        required property var modelData
                        objectName: "jackRow:" + modelData.route
                        flat: true
                        title: modelData.title
                        value: Vocabulary.text(modelData.activation)
                        onClicked: AppContext.router.push(modelData.route)
                    }
                }
            }
            NavigationRow {
                objectName: "advancedSettingsRow"
                Layout.fillWidth: true
                title: OneScreenStrings.advancedSettings
                onClicked: AppContext.router.push("/vone/jack-advanced")
            }
        }
    }
}
