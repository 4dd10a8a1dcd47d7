import QtQuick

// A section's header above a card, shown in upper case; read out as written.
Text {
    property string label
    text: label.toUpperCase()
    leftPadding: 16
    font.pixelSize: AppFonts.footnote
    font.letterSpacing: 0.5
    color: AppColors.textSecondary
    Accessible.role: Accessible.Heading
    Accessible.name: label
}
