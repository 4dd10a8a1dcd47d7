import QtQuick
import QtQuick.Layouts

// A section's header above a card, shown in upper case; read out as written.
// In a layout it takes the full width and wraps, so a long header at a large
// text size never widens the screen.
Text {
    property string label
    // Names the card below it (GroupCard).
    readonly property bool sectionHeader: true
    Layout.fillWidth: true
    wrapMode: Text.WordWrap
    // A word wider than the line shrinks the text instead of breaking.
    fontSizeMode: Text.Fit
    maximumLineCount: 3
    minimumPixelSize: Math.round(font.pixelSize / 2)
    text: label.toUpperCase()
    leftPadding: 16
    font.pixelSize: AppFonts.footnote
    font.letterSpacing: 0.5
    color: AppColors.textSecondary
    Accessible.role: Accessible.Heading
    Accessible.name: label
}
