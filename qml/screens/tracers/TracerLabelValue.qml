import QtQuick
import QtQuick.Layouts

// "Mode:" and its value, as on a tracer card.
RowLayout {
    id: pair
    property string label
    property string value
    // objectName of the value text, for checks.
    property string valueName
    spacing: 4
    Text {
        text: pair.label
        font.pixelSize: AppFonts.subhead
        color: AppColors.textSecondary
    }
    Text {
        objectName: pair.valueName
        Layout.fillWidth: true
        text: pair.value
        font.pixelSize: AppFonts.subhead
        font.weight: Font.Medium
        color: AppColors.textPrimary
        wrapMode: Text.Wrap
    }
}
