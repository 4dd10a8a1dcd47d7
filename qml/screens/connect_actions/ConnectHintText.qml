import QtQuick
import QtQuick.Layouts

// The grey explanation under a row of the action editors.
AppText {
    Layout.fillWidth: true
    Layout.leftMargin: 4
    Layout.bottomMargin: 8
    font.pixelSize: AppFonts.footnote
    color: AppColors.textSecondary
}
