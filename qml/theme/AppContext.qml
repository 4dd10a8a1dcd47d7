pragma Singleton
import QtQuick

// What every screen of a window reaches: the one AppState and the router.
// The shell fills it in when it starts.
QtObject {
    property QtObject appState: null
    property QtObject router: null
}
