import QtQuick

// An explanatory text under a card, small and grey. `text` may hold <b> for
// the names it explains; `plainText` is what assistive tools read.
Text {
    property string plainText: text
    leftPadding: 16
    rightPadding: 16
    wrapMode: Text.Wrap
    textFormat: Text.StyledText
    font.pixelSize: AppFonts.footnote
    lineHeight: 1.2
    color: AppColors.textSecondary
    Accessible.role: Accessible.StaticText
    Accessible.name: plainText
}
