import QtQuick
import QtQuick.Layouts

// The pause between gestures: "Short" and "Long" above a slider of 25 to
// 2000 ms in steps of 25, the value below it. A stored value outside the
// slider's range keeps its own text; the thumb rests at the nearer end until
// the user moves it.
Item {
    id: card
    property real value: 500
    property string valueText
    property string valueKey
    property bool changed: false
    // What the setting does (a HintText's `describes` sets it): read with the slider.
    property string hint
    signal moved(real value)

    implicitHeight: column.implicitHeight + 24
    implicitWidth: 300

    CardShadow { radius: 12 }
    RowBackground {
        anchors.fill: parent
        roundTop: true
        roundBottom: true
        color: card.changed ? AppColors.changedRow : AppColors.card
    }
    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
        spacing: 4
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 4
            Layout.rightMargin: 4
            AppText {
                Layout.fillWidth: true
                text: TracerStrings.shortLabel
                font.pixelSize: AppFonts.subhead
                color: AppColors.textSecondary
            }
            AppText {
                text: TracerStrings.longLabel
                font.pixelSize: AppFonts.subhead
                color: AppColors.textSecondary
                horizontalAlignment: Text.AlignRight
            }
        }
        AppSlider {
            id: slider
            objectName: "gestureSpeedSlider"
            Layout.fillWidth: true
            from: 25
            to: 2000
            stepSize: 25
            snapMode: AppSlider.SnapAlways
            value: card.value
            Accessible.name: TracerStrings.gestureSpeedSlider
            valueText: card.valueText
            hint: card.hint
            onMoved: {
                card.moved(slider.value)
                value = Qt.binding(function() { return card.value })
            }
        }
        AppText {
            objectName: card.valueKey
            Layout.fillWidth: true
            text: card.valueText
            font.pixelSize: AppFonts.callout
            color: AppColors.textPrimary
            horizontalAlignment: Text.AlignRight
        }
    }
}
