import QtQuick

// Opens once the window has shown a frame since it was made: a screen makes
// what is out of sight when it opens (the lower part of a long list or
// page) only then, so that its first frame comes at once. Invisible; place
// it anywhere in the screen.
Item {
    id: gate
    property bool open: false
    // About a screenful of rows.
    property int rowsAtOnce: 12
    visible: false

    // For a list in groups: whether the group at `index` waits for the gate,
    // given the row counts of all groups. The first group never waits, nor
    // do those that end within the first screenful.
    function holdsBack(rowCounts, index) {
        if (gate.open || index === 0)
            return false
        let rows = 0
        for (let i = 0; i <= index; ++i)
            rows += rowCounts[i]
        return rows > gate.rowsAtOnce
    }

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
