import QtQuick
import QtQuick.Layouts

// "Tracer Indicators" with a switch; tinted while changed.
Item {
    id: row
    property bool on: true
    property bool changed: false
    property bool roundTop: false
    property bool roundBottom: false
    signal toggledTo(bool value)

    implicitHeight: Math.max(52, rowLayout.implicitHeight + 16)
    implicitWidth: 300

    RowBackground {
        anchors.fill: parent
        roundTop: row.roundTop
        roundBottom: row.roundBottom
        color: row.changed ? AppColors.changedRow : AppColors.card
    }
    RowLayout {
        id: rowLayout
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 8
        AppText {
            Layout.fillWidth: true
            text: DeviceInfoStrings.tracerIndicators
            font.pixelSize: AppFonts.body
            color: AppColors.textPrimary
        }
        AppSwitch {
            id: toggle
            objectName: "feedbackSwitch"
            checked: row.on
            Accessible.name: DeviceInfoStrings.tracerIndicators
            onToggled: {
                row.toggledTo(checked)
                // The form decides; keep following it.
                checked = Qt.binding(function() { return row.on })
            }
        }
    }
}
