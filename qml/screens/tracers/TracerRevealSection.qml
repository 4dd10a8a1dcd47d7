import QtQuick

// Content that opens and closes with a 200 ms size animation; closed, it
// takes no room and its controls are out of the keyboard's way.
Item {
    id: section
    property bool shown: false
    default property alias content: column.data
    property alias spacing: column.spacing

    // Only opening and closing animate; the content's own growth does not.
    property real openness: shown ? 1 : 0
    Behavior on openness { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
    implicitHeight: column.implicitHeight * openness
    clip: true
    // Visible from the moment it opens, so that its content is laid out to open into.
    visible: shown || openness > 0
    enabled: shown

    Column {
        id: column
        width: section.width
        spacing: 8
        onChildrenChanged: section._fitChildren()
        onWidthChanged: section._fitChildren()
    }
    function _fitChildren() {
        for (let i = 0; i < column.children.length; ++i)
            column.children[i].width = Qt.binding(function() { return column.width })
    }
}
