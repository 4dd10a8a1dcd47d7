pragma Singleton
import QtQuick
import Vantor

// What every screen of a window reaches: the one AppState and the router.
// The shell fills it in when it starts.
QtObject {
    property AppState appState: null
    // A Router (element tests stand in an object with the same calls).
    property var router: null
    // High contrast and the text size (AppColors and AppFonts follow it).
    readonly property DisplaySettings display: DisplaySettings
    // The widgets save dialog, for FileDialogOpener (a singleton too).
    readonly property SaveFileChooser saveFileChooser: SaveFileChooser
    // Switch scanning runs in the window (the shell keeps it current): the
    // scan reaches only what is in the window, so dialogs stay there.
    property bool scanning: false
    // The outcomes of a save that SaveFeedback tells apart (SettingsDraft.SaveOutcome):
    // it sees them here, as a singleton that imports its own module would
    // make a cycle with this one.
    readonly property int saveSaved: SettingsDraft.Saved
    readonly property int saveRefused: SettingsDraft.Refused
}
