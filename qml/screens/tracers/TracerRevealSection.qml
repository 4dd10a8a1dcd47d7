import QtQuick

// Content that opens and closes with a 200 ms size animation; closed, it
// takes no room and its controls are out of the keyboard's way. The content
// (a Component, usually a FittedColumn) is made the first time the section
// opens, so a screen whose sections are closed does not make their rows; once
// made it stays, closed or open.
Item {
    id: section
    property bool shown: false
    property Component content

    // Only opening and closing animate; the content's own growth does not.
    property real openness: shown ? 1 : 0
    Behavior on openness { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
    implicitHeight: body.implicitHeight * openness
    clip: true
    // Visible from the moment it opens, so that its content is laid out to open into.
    visible: shown || openness > 0
    enabled: shown

    property bool _made: false
    onShownChanged: if (shown) _made = true
    Component.onCompleted: if (shown) _made = true

    Column {
        id: body
        width: section.width
        Repeater {
            model: section._made ? 1 : 0
            delegate: section.content
        }
    }
}
