import QtQuick
import QtQuick.Dialogs
import QtQuick.Layouts
import Vantor

// "Print Setup Sheet", "Save Support Report" and "Copy Support Report" of a
// Device screen. Each first shows the whole text in a dialog; only from
// there is it printed, saved or copied. Tests skip the file dialogs:
// saveSheetTo(path) and saveReportTo(path).
ColumnLayout {
    id: actions
    objectName: "deviceSharingActions"
    required property AppScreen screen
    property bool forConnect: false
    property bool busy: false
    // The dialog shown now, for tests.
    property var previewDialog: null
    // One stop for switch scanning, entered to choose among the three.
    readonly property bool scanGroup: true

    spacing: 20

    DeviceSharing {
        id: sharing
        appState: AppContext.appState
        forConnect: actions.forConnect
        onPrintFinished: function(printed) {
            if (printed)
                SaveToast.show(actions.screen, SharingStrings.sheetPrinted, true)
        }
    }

    TextActionButton {
        objectName: "printSetupSheetButton"
        Layout.fillWidth: true
        text: SharingStrings.printSetupSheet
        busy: actions.busy
        onClicked: actions.showSheet()
    }
    TextActionButton {
        objectName: "saveSupportReportButton"
        Layout.fillWidth: true
        text: SharingStrings.saveSupportReport
        busy: actions.busy
        onClicked: actions.showReport(false)
    }
    TextActionButton {
        objectName: "copySupportReportButton"
        Layout.fillWidth: true
        text: SharingStrings.copySupportReport
        busy: actions.busy
        onClicked: actions.showReport(true)
    }

    Component {
        id: previewComponent
        TextPreviewDialog {}
    }
    FileDialog {
        id: sheetFileDialog
        title: SharingStrings.saveSheetTitle
        fileMode: FileDialog.SaveFile
        defaultSuffix: "pdf"
        nameFilters: [SharingStrings.pdfFiles, TransferStrings.allFiles]
        onAccepted: actions.saveSheetTo(String(selectedFile))
    }
    FileDialog {
        id: reportFileDialog
        title: SharingStrings.saveReportTitle
        fileMode: FileDialog.SaveFile
        defaultSuffix: "txt"
        nameFilters: [SharingStrings.textFiles, TransferStrings.allFiles]
        onAccepted: actions.saveReportTo(String(selectedFile))
    }

    function showSheet() {
        sharing.prepareSheet()
        const print = { name: "print", label: SharingStrings.print, onPressed: function(dialog) {
            dialog.close()
            sharing.printSheet()
        } }
        const savePdf = { name: "savePdf", label: SharingStrings.saveAsPdf, onPressed: function(dialog) {
            dialog.close()
            FileDialogOpener.open(sheetFileDialog, actions.screen)
        } }
        const close = { name: "close", label: SharingStrings.close, isCancel: true,
                        onPressed: function(dialog) { dialog.close() } }
        // Printing needs the system's print dialog, which only the app itself shows.
        const list = sharing.canPrint ? [print, savePdf, close] : [savePdf, close]
        _show(sharing.sheetTitle, SharingStrings.sheetIntro, sharing.sheetText, SharingStrings.sheetText, list)
    }

    function showReport(forCopy) {
        sharing.prepareReport()
        const list = [
            forCopy ? { name: "copy", label: SharingStrings.copy, onPressed: function(dialog) {
                          dialog.close()
                          sharing.copyReport()
                          SaveToast.show(actions.screen, SharingStrings.reportCopied, true)
                      } }
                    : { name: "save", label: SharingStrings.save, onPressed: function(dialog) {
                          dialog.close()
                          FileDialogOpener.open(reportFileDialog, actions.screen)
                      } },
            { name: "cancel", label: AppStrings.cancel, isCancel: true, onPressed: function(dialog) { dialog.close() } }
        ]
        _show(SharingStrings.reportTitle, SharingStrings.reportIntro, sharing.reportText, SharingStrings.reportText, list)
    }

    // A path or a file URL.
    function saveSheetTo(file) {
        _reportSaved(sharing.saveSheetPdf(file), SharingStrings.sheetSaved)
    }
    function saveReportTo(file) {
        _reportSaved(sharing.saveReport(file), SharingStrings.reportSaved)
    }

    function _reportSaved(error, done) {
        if (error.length === 0) {
            SaveToast.show(screen, done, true)
            return
        }
        SleekConfirmationDialog.show(screen, [
            { label: AppStrings.ok, onPressed: function(dialog) { dialog.close() } }
        ], SharingStrings.saveFailedTitle, error, false, false)
    }

    function _show(title, message, text, textName, list) {
        const dialog = previewComponent.createObject(screen, {
            title: title, message: message, text: text, textName: textName, actions: list
        })
        if (!dialog)
            return
        previewDialog = dialog
        dialog.closed.connect(function() {
            if (actions.previewDialog === dialog)
                actions.previewDialog = null
            dialog.destroy()
        })
        dialog.open()
    }
}
