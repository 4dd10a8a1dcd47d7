import QtQuick
import QtQuick.Layouts

// "Tracer Indicators" with a switch; tinted while changed. While the hub has
// not said whether they are on (`on` is neither true nor false) the switch
// stands off and the row says "Unknown".
Item {
    id: row
    property var on: true
    readonly property bool known: on === true || on === false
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
        AppText {
            objectName: "feedbackUnknown"
            visible: !row.known
            text: DeviceInfoStrings.indicatorsUnknown
            font.pixelSize: AppFonts.body
            color: AppColors.textSecondary
        }
        AppSwitch {
            id: toggle
            objectName: "feedbackSwitch"
            checked: row.on === true
            Accessible.name: row.known ? DeviceInfoStrings.tracerIndicators : DeviceInfoStrings.tracerIndicatorsUnknown
            onToggled: {
                row.toggledTo(checked)
                // The form decides; keep following it.
                checked = Qt.binding(function() { return row.on === true })
            }
        }
    }
}
