pragma Singleton
import QtQuick

// Texts of the setup sheet and the support report on the Device screens.
QtObject {
    readonly property string printSetupSheet: qsTr("Print Setup Sheet")
    readonly property string saveSupportReport: qsTr("Save Support Report")
    readonly property string copySupportReport: qsTr("Copy Support Report")

    readonly property string sheetIntro: qsTr("What the device does, as the sheet shows it. Print it or save it as a PDF file.")
    readonly property string print: qsTr("Print…")
    readonly property string saveAsPdf: qsTr("Save as PDF…")
    readonly property string close: qsTr("Close")
    readonly property string sheetText: qsTr("Setup sheet")
    readonly property string saveSheetTitle: qsTr("Save Setup Sheet")
    readonly property string pdfFiles: qsTr("PDF files (*.pdf)")
    readonly property string sheetSaved: qsTr("Setup sheet saved")
    readonly property string sheetPrinted: qsTr("Setup sheet sent to the printer")

    readonly property string reportTitle: qsTr("Support Report")
    readonly property string reportIntro: qsTr("This is all the report holds. Host names, the full serial number, addresses and your home folder are left out.")
    readonly property string reportText: qsTr("Support report")
    readonly property string copy: qsTr("Copy")
    readonly property string save: qsTr("Save…")
    readonly property string saveReportTitle: qsTr("Save Support Report")
    readonly property string textFiles: qsTr("Text files (*.txt)")
    readonly property string reportCopied: qsTr("Support report copied")
    readonly property string reportSaved: qsTr("Support report saved")
    readonly property string saveFailedTitle: qsTr("Saving Failed")
}
