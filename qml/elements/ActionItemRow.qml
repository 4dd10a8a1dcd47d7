import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T

// One choice of a group (an ActionGroupCard): the label and, when selected, a
// check mark. Tinted when its selection differs from the saved one (changed),
// unless disabled; a disabled row ignores taps, shows the basic cursor, is
// left out of the Tab order and says it is unavailable (Qt 6.4 does not pass
// a Quick item's disabled state to assistive technology). One that should
// still be heard (a choice coming later) sets `reachableWhenDisabled`: Tab
// and screen readers reach it, and nothing chooses it.
//
// It is a radio button for assistive technology, checked while selected (a
// radio button control, since Qt 6.4 replaces the role a plain button sets
// for itself). The owner decides the selection in onClicked: a tap, Space,
// Enter or the accessibility interface's press or toggle action only reports
// clicked(), and the checked state always follows `selected`.
T.RadioButton {
    id: row
    property string label
    property bool selected: false
    property bool changed: false
    property bool disabled: false
    property bool reachableWhenDisabled: false
    // A choice: after a save the screen gives the focus to the chosen one.
    readonly property bool isChoice: true
    property bool roundTop: false
    property bool roundBottom: false
    property real focusRingRadius: 4

    text: label
    enabled: !disabled || reachableWhenDisabled
    autoExclusive: false
    checked: selected
    // A tap checks a radio button by itself; the owner's choice decides, once
    // it has made it (clicked() comes after toggled()): put back at once, the
    // check would flip off and on again, each flip spoken by screen readers.
    onToggled: Qt.callLater(row._followSelection) // qmllint disable
    function _followSelection() {
        checked = Qt.binding(function() { return row.selected })
    }

    implicitWidth: Math.max(44, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(50, implicitContentHeight + 16)
    padding: 0
    hoverEnabled: !disabled
    focusPolicy: enabled ? Qt.StrongFocus : Qt.NoFocus

    Accessible.role: Accessible.RadioButton
    Accessible.name: disabled ? AppStrings.unavailable.arg(label) : label
    Accessible.onPressAction: if (!row.disabled) row.clicked()
    Accessible.onToggleAction: if (!row.disabled) row.clicked()
    Keys.onReturnPressed: function(event) { if (!row.disabled) row.clicked(); event.accepted = true }
    Keys.onEnterPressed: function(event) { if (!row.disabled) row.clicked(); event.accepted = true }
    // A reachable disabled row takes no Space either.
    Keys.onSpacePressed: function(event) { event.accepted = row.disabled }
    Keys.onReleased: function(event) { if (event.key === Qt.Key_Space && row.disabled) event.accepted = true }

    readonly property color backgroundColor: (changed && !disabled) ? AppColors.changedRow
                                             : (hovered && !disabled) ? AppColors.hoverWhite : AppColors.card
    indicator: null
    background: RowBackground {
        color: row.backgroundColor
        roundTop: row.roundTop
        roundBottom: row.roundBottom
    }
    contentItem: RowLayout {
        Text {
            Layout.leftMargin: 16
            Layout.fillWidth: true
            text: row.label
            font.pixelSize: AppFonts.body
            color: row.disabled ? AppColors.textSecondary : AppColors.textPrimary
            wrapMode: Text.Wrap
        }
        CheckMark {
            Layout.rightMargin: 16
            visible: row.selected
            color: row.disabled ? AppColors.disabledCheck : AppColors.primaryBlue
        }
    }

    HoverHandler {
        cursorShape: row.disabled ? Qt.ArrowCursor : Qt.PointingHandCursor
    }
    // Taps on a reachable disabled row end here.
    MouseArea {
        anchors.fill: parent
        enabled: row.disabled
        acceptedButtons: Qt.AllButtons
    }
    FocusRing {
        target: row
        radius: row.focusRingRadius
        visible: row.visualFocus
    }
}
