import QtQuick

// Opens once the window has shown a frame since it was made: a screen makes
// what is out of sight when it opens (the lower part of a long list or
// page) only then, so that its first frame comes at once. Invisible; place
// it anywhere in the screen.
Item {
    id: gate
    property bool open: false
    visible: false
    Connections {
        target: gate.open ? null : gate.Window.window
        // Not while the frame is being finished: from the event loop, next.
        function onFrameSwapped() { opener.start() }
    }
    Timer {
        id: opener
        interval: 0
        onTriggered: gate.open = true
    }
}
