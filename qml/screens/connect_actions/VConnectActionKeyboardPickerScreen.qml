pragma ComponentBehavior: Bound
import QtQuick
import Vantor
import QtQuick.Controls
import QtQuick.Layouts

// The key a switch sends, by section. Choosing one closes the picker with
// the key as its result: router.push(...).then(function(key) {...}).
AppScreen {
    id: screen
    objectName: "vConnectActionKeyboardPickerScreen"
    property string currentSelection
    // The key just chosen: its row stays checked while the screen closes, so
    // a screen reader hears it selected, not unchecked again.
    property string _chosen
    title: ConnectActionStrings.keyboardAction

    ConnectActionKeyboardPicker {
        id: picker
        currentSelection: screen.currentSelection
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
            spacing: 16

            Repeater {
                model: picker.sections
                CollapsibleSectionCard {
                    id: section
                    required property var modelData
                    required property int index
                    objectName: "keySection:" + section.modelData.title
                    Layout.fillWidth: true
                    Layout.preferredWidth: column.width
                    title: section.modelData.label
                    expanded: picker.expanded[section.index] ?? false
                    onToggled: {
                        picker.toggle(section.index)
                        section.focusHeader()
                    }
                    // The rows of a closed section are not made at all.
                    Repeater {
                        model: section.expanded ? section.modelData.keys : []
                        ActionItemRow {
                            id: keyRow
                            required property string modelData
                            objectName: "key:" + keyRow.modelData
                            visible: section.expanded
                            label: Vocabulary.text(keyRow.modelData)
                            selected: keyRow.modelData === (screen._chosen || screen.currentSelection)
                            onClicked: {
                                screen._chosen = keyRow.modelData
                                AppContext.router.pop(keyRow.modelData)
                            }
                        }
                    }
                }
            }
        }
    }
}
