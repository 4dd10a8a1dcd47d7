import QtQuick
import QtQuick.Layouts

// A selectable row: the label and, when selected, a check mark. Tinted when
// its selection differs from the saved one (changed), unless disabled; a
// disabled row ignores taps and shows the basic cursor.
Tappable {
    id: row
    property string label
    property bool selected: false
    property bool changed: false
    property bool disabled: false
    property bool roundTop: false
    property bool roundBottom: false

    text: label
    enabled: !disabled
    checkable: false
    Accessible.role: Accessible.RadioButton
    Accessible.checkable: true
    Accessible.checked: selected
    implicitHeight: Math.max(50, implicitContentHeight + 16)
    focusRingRadius: 4

    readonly property color backgroundColor: (changed && !disabled) ? AppColors.changedRow
                                             : (hovered && !disabled) ? AppColors.hoverWhite : AppColors.card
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
}
