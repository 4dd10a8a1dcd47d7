pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQml.Models

// A row choosing one of a few names: the label (the row's text), the current
// name and an up-down mark; a tap, Space or Enter opens a menu 4 points below
// the row and as wide as it, one 48-point entry per name, the current one
// blue with a check mark. Arrows move in the menu, Enter chooses, Escape
// closes without a choice. Tinted while changed.
//
// objectName of the pieces, for tests: the value text is `valueKey`; the
// entries are `menuName + "Option:" + name`; the keyboard's focus ring in the
// menu is `menuName + "OptionFocus"`.
Tappable {
    id: row
    property var names: []
    property int current: 0
    property bool changed: false
    property bool roundTop: false
    property bool roundBottom: false
    property string valueKey
    property string menuName: "dropdown"
    property color valueColor: AppColors.textSecondary
    signal chosen(int index)
    // It edits a value: after a save the focus comes back here (AppScreen).
    readonly property bool editsValue: true

    Accessible.name: text + ", " + (names[current] || "")
    implicitHeight: Math.max(52, implicitContentHeight + 16)
    focusRingRadius: 12
    Keys.onSpacePressed: function(event) { row._showMenu(); event.accepted = true }

    background: RowBackground {
        roundTop: row.roundTop
        roundBottom: row.roundBottom
        color: row.changed ? AppColors.changedRow : (row.hovered ? AppColors.hoverWhite : AppColors.card)
    }
    // A word of the label with no room beside the current name (large text,
    // a long name): the name and its mark go on a line of their own under it.
    // (Measured here: the content's own items cannot be named from outside it.)
    readonly property bool stacked: bodyMetrics.widestWord(text) + bodyMetrics.lineWidth(names[current] || "")
                                    + arrowMetrics.lineWidth(_arrow) + 16 + 2 * 6 + 16 > availableWidth
    readonly property string _arrow: "\u21C5"
    WordMetrics {
        id: bodyMetrics
        font.pixelSize: AppFonts.body
    }
    WordMetrics {
        id: arrowMetrics
        font.pixelSize: AppFonts.callout
    }
    contentItem: GridLayout {
        columnSpacing: 6
        rowSpacing: 2
        FittedText {
            Layout.row: 0
            Layout.column: 0
            Layout.leftMargin: 16
            Layout.rightMargin: row.stacked ? 16 : 0
            Layout.fillWidth: true
            text: row.text
            standardPixelSize: AppFonts.body
            color: AppColors.textPrimary
        }
        RowLayout {
            Layout.row: row.stacked ? 1 : 0
            Layout.column: row.stacked ? 0 : 1
            Layout.leftMargin: row.stacked ? 16 : 0
            Layout.rightMargin: 16
            Layout.fillWidth: row.stacked
            spacing: 6
            Text {
                objectName: row.valueKey
                Layout.fillWidth: row.stacked
                wrapMode: Text.Wrap
                text: row.names[row.current] || ""
                font.pixelSize: AppFonts.body
                color: row.valueColor
            }
            Text {
                text: row._arrow
                font.pixelSize: AppFonts.callout
                color: row.valueColor
            }
        }
    }
    onClicked: _showMenu()

    // The menu is made when it first opens and then kept: a screen of many
    // rows makes none until one is asked for. (An instantiator owns it: a
    // loader cannot make a component bound to this file.)
    property bool _menuMade: false
    function _showMenu() {
        _menuMade = true
        const menu = menuMaker.object as Menu
        menu.popup(row, 0, row.height + 4)
        // The current value is the highlighted entry, so the keys start there.
        menu.currentIndex = row.current
    }

    Instantiator {
        id: menuMaker
        model: row._menuMade ? 1 : 0
        Menu {
            objectName: row.menuName + "Menu"
            width: row.width
            padding: 0
            enter: null
            exit: null
            background: Rectangle {
                implicitWidth: row.width
                radius: 10
                color: AppColors.card
                border.color: AppColors.menuBorder
            }
            Repeater {
                model: row.names
                MenuItem {
                    id: entry
                    required property string modelData
                    required property int index
                    objectName: row.menuName + "Option:" + modelData
                    implicitHeight: Math.max(48, implicitContentHeight + 12)
                    text: modelData
                    Accessible.name: entry.modelData + (entry.index === row.current ? AppStrings.selectedSuffix : "")
                    // Chosen through assistive technology as by a tap.
                    Accessible.onPressAction: entry.triggered()
                    // The keyboard's entry carries the app's focus ring; no
                    // style ripple or highlight disc.
                    background: Rectangle {
                        color: entry.hovered ? AppColors.hoverWhite : "transparent"
                        radius: 10
                        FocusRing {
                            objectName: row.menuName + "OptionFocus"
                            anchors.margins: 2
                            radius: 8
                            visible: entry.highlighted && entry.visualFocus
                        }
                    }
                    indicator: null
                    arrow: null
                    // Alt alone would close the menu, and the Left that follows
                    // would then take the screen back: the menu keeps Alt.
                    Keys.onPressed: function(event) { if (event.key === Qt.Key_Alt) event.accepted = true }
                    contentItem: RowLayout {
                        Text {
                            Layout.fillWidth: true
                            text: entry.text
                            wrapMode: Text.Wrap
                            font.pixelSize: AppFonts.body
                            color: entry.index === row.current ? AppColors.primaryBlue : AppColors.textPrimary
                            verticalAlignment: Text.AlignVCenter
                        }
                        // Made only for the current entry, never hidden: a
                        // shape made hidden in a menu made late could be
                        // drawn from freed path data once shown.
                        Repeater {
                            model: entry.index === row.current ? 1 : 0
                            CheckMark { color: AppColors.primaryBlue }
                        }
                    }
                    onTriggered: row.chosen(entry.index)
                }
            }
        }
    }
}
