import QtQuick
import QtQuick.Layouts

// A label and a switch in a card; tinted while its value differs from the
// stored one. The switch carries the label as its accessible name.
Item {
    id: row
    property string label
    property bool on: false
    property bool changed: false
    // objectName of the switch, for checks.
    property string switchName
    // What the switch does (a HintText's `describes` sets it): its accessible description.
    property string hint
    signal toggledTo(bool value)

    implicitHeight: Math.max(52, rowLayout.implicitHeight + 16)
    implicitWidth: 300

    CardShadow { radius: 12 }
    RowBackground {
        anchors.fill: parent
        roundTop: true
        roundBottom: true
        color: row.changed ? AppColors.changedRow : AppColors.card
    }
    RowLayout {
        id: rowLayout
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 8
        AppText {
            Layout.fillWidth: true
            text: row.label
            font.pixelSize: AppFonts.body
            color: AppColors.textPrimary
        }
        AppSwitch {
            objectName: row.switchName
            checked: row.on
            Accessible.name: row.label
            Accessible.description: row.hint
            onToggled: {
                row.toggledTo(checked)
                // The view model decides; keep following it.
                checked = Qt.binding(function() { return row.on })
            }
        }
    }
}
