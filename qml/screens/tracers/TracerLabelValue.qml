import QtQuick

// "Mode:" and its value, as on a tracer card. The value goes under its label
// where a word of it has no room beside the label.
Grid {
    id: pair
    property string label
    property string value
    // objectName of the value text, for checks.
    property string valueName
    // The width the card gives the pair.
    property real room: 0
    width: room
    // Side by side while the label and the value's widest word fit.
    columns: room >= labelText.implicitWidth + columnSpacing + valueText.widestWordWidth ? 2 : 1
    columnSpacing: 4
    Text {
        id: labelText
        text: pair.label
        font.pixelSize: AppFonts.subhead
        color: AppColors.textSecondary
    }
    FittedText {
        id: valueText
        objectName: pair.valueName
        width: pair.columns === 2 ? Math.max(0, pair.room - labelText.implicitWidth - pair.columnSpacing) : pair.room
        text: pair.value
        standardPixelSize: AppFonts.subhead
        font.weight: Font.Medium
        color: AppColors.textPrimary
    }
}
