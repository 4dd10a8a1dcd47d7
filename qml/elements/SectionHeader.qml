import QtQuick
import QtQuick.Layouts

// A section's header above a card, shown in upper case; read out as written.
// In a layout it takes the full width and wraps, so a long header at a large
// text size never widens the screen.
FittedText {
    property string label
    // Names the card below it (GroupCard).
    readonly property bool sectionHeader: true
    Layout.fillWidth: true
    text: label.toUpperCase()
    leftPadding: 16
    standardPixelSize: AppFonts.footnote
    font.letterSpacing: 0.5
    color: AppColors.textSecondary
    Accessible.role: Accessible.Heading
    Accessible.name: label
}
