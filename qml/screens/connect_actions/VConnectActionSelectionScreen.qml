pragma ComponentBehavior: Bound
import QtQuick
import Vantor
import QtQuick.Controls
import QtQuick.Layouts

// The second step of adding an action: the output's unassigned actions that
// the chosen tracer's mode allows, by category.
AppScreen {
    id: screen
    objectName: "vConnectActionSelectionScreen"
    property string deviceKey
    property int tracerIndex: -1
    title: ConnectActionStrings.selectAction

    ConnectActionSelection {
        id: selection
        appState: AppContext.appState
        deviceKey: screen.deviceKey
        tracerIndex: screen.tracerIndex
    }
    readonly property var _categories: selection.categories
    readonly property var _rowCounts: _categories.map(function(category) { return category.actions.length })

    // The categories past about a screenful of rows are made just after the
    // first frame: the list is long, and its lower part is out of sight
    // when the screen opens.
    FirstFrameGate { id: firstFrame }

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
            spacing: 10

            Repeater {
                model: screen._categories
                ColumnLayout {
                    id: category
                    required property var modelData
                    required property int index
                    readonly property bool later: firstFrame.holdsBack(screen._rowCounts, index)
                    visible: !later
                    Layout.fillWidth: true
                    Layout.preferredWidth: column.width
                    Layout.bottomMargin: 10
                    spacing: 8
                    AppText {
                        visible: category.modelData.title.length > 0
                        Layout.fillWidth: true
                        Layout.leftMargin: 4
                        text: Vocabulary.text(category.modelData.title)
                        font.pixelSize: AppFonts.body
                        font.bold: true
                        color: AppColors.textPrimary
                        Accessible.role: Accessible.Heading
                    }
                    ActionGroupCard {
                        id: actionGroup
                        groupName: Vocabulary.text(category.modelData.title)
                        Layout.fillWidth: true
                        Layout.preferredWidth: category.width
                        Repeater {
                            model: category.later ? [] : category.modelData.actions
                            NavigationRow {
                                id: actionRow
                                required property var modelData
                                objectName: "actionChoice:" + actionRow.modelData.name
                                width: actionGroup.width
                                flat: true
                                title: Vocabulary.text(actionRow.modelData.name)
                                onClicked: AppContext.router.push(actionRow.modelData.route)
                            }
                        }
                    }
                }
            }
        }
    }
}
