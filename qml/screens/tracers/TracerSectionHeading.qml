import QtQuick

// A section's heading on the tracer screens: small grey capitals, exposed as
// a heading with its words as written.
Text {
    id: heading
    property string label
    // Names the card below it (GroupCard).
    readonly property bool sectionHeader: true
    text: label.toUpperCase()
    font.pixelSize: AppFonts.footnote
    font.letterSpacing: 0.5
    color: AppColors.textSecondary
    leftPadding: 16
    topPadding: 8
    wrapMode: Text.Wrap
    Accessible.role: Accessible.Heading
    Accessible.name: label
}
