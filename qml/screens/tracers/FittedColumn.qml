import QtQuick

// A column whose rows take its whole width.
Column {
    id: column
    width: parent ? parent.width : 0
    spacing: 8
    onChildrenChanged: _fitChildren()
    onWidthChanged: _fitChildren()
    function _fitChildren() {
        for (let i = 0; i < column.children.length; ++i)
            column.children[i].width = Qt.binding(function() { return column.width })
    }
}
