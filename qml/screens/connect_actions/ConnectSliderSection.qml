import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T

// A header, then a card with a whole-step slider between two end labels;
// tinted while changed. The slider's accessible name says what it sets.
ColumnLayout {
    id: section
    property string header
    property real from: 1
    property real to: 15
    property real value: 1
    property bool changed: false
    property string lowLabel
    property string highLabel
    // What the setting does: read with the slider.
    property string hint
    signal moved(real value)

    spacing: 8
    AppText {
        Layout.fillWidth: true
        Layout.leftMargin: 4
        text: section.header
        font.pixelSize: AppFonts.body
        font.weight: Font.DemiBold
        color: AppColors.textPrimary
        Accessible.role: Accessible.Heading
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: inner.implicitHeight + 16
        radius: 12
        color: section.changed ? AppColors.changedRow : AppColors.card
        CardShadow { radius: 12 }
        ColumnLayout {
            id: inner
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 0
            AppSlider {
                id: slider
                objectName: "slider:" + section.header
                Layout.fillWidth: true
                from: section.from
                to: section.to
                stepSize: 1
                snapMode: T.Slider.SnapAlways
                value: section.value
                Accessible.name: section.header
                // A plain count: the number is the value as shown.
                valueText: String(Math.round(section.value))
                hint: section.hint
                onMoved: {
                    section.moved(slider.value)
                    slider.value = Qt.binding(function() { return section.value })
                }
            }
            RowLayout {
                Layout.fillWidth: true
                AppText { text: section.lowLabel; font.pixelSize: AppFonts.footnote; color: AppColors.textSecondary }
                Item { Layout.fillWidth: true }
                AppText { text: section.highLabel; font.pixelSize: AppFonts.footnote; color: AppColors.textSecondary }
            }
        }
    }
}
