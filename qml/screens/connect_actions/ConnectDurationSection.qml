import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T

// A header, then a card with a duration slider between "Short" and "Long" and
// its value in ms (the text carrying the value key). Tinted while changed.
ColumnLayout {
    id: section
    property string header
    property real from: 25
    property real to: 500
    property real stepSize: 25
    property real value: 100
    property bool changed: false
    property string valueText
    property string valueKey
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
        implicitHeight: inner.implicitHeight + 20
        radius: 12
        color: section.changed ? AppColors.changedRow : AppColors.card
        CardShadow { radius: 12 }
        ColumnLayout {
            id: inner
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 2
            AppText {
                objectName: section.valueKey
                Layout.alignment: Qt.AlignHCenter
                text: section.valueText
                font.pixelSize: AppFonts.body
                color: AppColors.primaryBlue
            }
            AppSlider {
                id: slider
                objectName: "slider:" + section.header
                Layout.fillWidth: true
                from: section.from
                to: section.to
                stepSize: section.stepSize
                snapMode: T.Slider.SnapAlways
                value: section.value
                Accessible.name: section.header
                valueText: section.valueText
                hint: section.hint
                onMoved: {
                    section.moved(slider.value)
                    slider.value = Qt.binding(function() { return section.value })
                }
            }
            RowLayout {
                Layout.fillWidth: true
                AppText { text: ConnectActionStrings.short_; font.pixelSize: AppFonts.footnote; color: AppColors.textSecondary }
                Item { Layout.fillWidth: true }
                AppText { text: ConnectActionStrings.long_; font.pixelSize: AppFonts.footnote; color: AppColors.textSecondary }
            }
        }
    }
}
