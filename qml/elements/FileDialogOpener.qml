pragma Singleton
import QtQuick
import QtQuick.Dialogs

// FileDialogOpener.open(dialog, context): opens a Qt Quick file dialog, or,
// when the dialog cannot load, says so instead. Where the desktop offers no
// file dialog of its own, Qt Quick Dialogs shows one written in QML that
// imports `requiredModule`; opened without it, the dialog crashed the app.
// That one saves only over a file picked from its list, so a save goes to the
// widgets save dialog where the app has it (a typed name works there); the
// Qt Quick dialog then hears of the chosen file as if it had been accepted.
QtObject {
    property string requiredModule: "Qt.labs.folderlistmodel"
    readonly property string unavailableTitle: qsTr("File Dialog Unavailable")
    readonly property string unavailableMessage:
        qsTr("The file dialog cannot be shown because a part of Vantor Setup is missing. Reinstall Vantor Setup and try again.")

    // The answer for requiredModule, found once.
    property string _checkedModule
    property bool _available: false

    function available(context) {
        if (_checkedModule !== requiredModule) {
            _checkedModule = requiredModule
            try {
                const probe = Qt.createQmlObject("import QtQml\nimport " + requiredModule + "\nQtObject {}",
                                                 context, "FileDialogOpenerProbe")
                probe.destroy()
                _available = true
            } catch (error) {
                _available = false
            }
        }
        return _available
    }

    // True when the dialog opened.
    function open(dialog, context) {
        const chooser = AppContext.saveFileChooser
        // The widgets dialog is a window of its own, out of the scan's reach:
        // with scanning on, the in-window dialog (a file picked from its list).
        if (dialog.fileMode === FileDialog.SaveFile && chooser.available && !AppContext.scanning) {
            chooser.choose(dialog.title, dialog.nameFilters, dialog.defaultSuffix, function(file) {
                dialog.selectedFile = file
                dialog.accepted()
            })
            return true
        }
        if (available(context)) {
            dialog.open()
            return true
        }
        SleekConfirmationDialog.show(context, [{ label: AppStrings.ok, onPressed: function(d) { d.close() } }],
                                     unavailableTitle, unavailableMessage, false, false)
        return false
    }
}
