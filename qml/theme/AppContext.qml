pragma Singleton
import QtQuick
import Vantor

// What every screen of a window reaches: the one AppState and the router.
// The shell fills it in when it starts.
QtObject {
    property AppState appState: null
    property Router router: null
}
