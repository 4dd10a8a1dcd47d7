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

    implicitHeight: 52
    implicitWidth: 300

    RowBackground {
        anchors.fill: parent
        roundTop: row.roundTop
        roundBottom: row.roundBottom
        color: row.changed ? AppColors.changedRow : AppColors.card
    }
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 8
        AppText {
            Layout.fillWidth: true
            text: DeviceInfoStrings.tracerIndicators
            font.pixelSize: 16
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
