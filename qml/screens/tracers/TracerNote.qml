import QtQuick

// The small grey explanation under a row of the tracer screens.
AppText {
    font.pixelSize: AppFonts.footnote
    color: AppColors.textSecondary
    leftPadding: 16
    rightPadding: 16
}
