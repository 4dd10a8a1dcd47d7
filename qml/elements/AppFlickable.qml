import QtQuick

// A vertical scroll area that keeps the keyboard-focused control in view:
// when focus moves to something inside it that is scrolled away (or hidden
// under a bar overlapping the area's edge), the area scrolls just enough to
// show it with a small margin.
Flickable {
    id: area
    // Room kept around the focused control (its focus ring included).
    property real focusMargin: 12
    // Followed only while shown: an area on a screen covered by another one
    // does no work when the focus moves there.
    readonly property Item _focused: visible ? Window.activeFocusItem : null

    // After the focus change has settled (a layout may still move the item),
    // and once more after the next frame's layouts: a control focused on a
    // screen that has just opened sits where its layout first put it until then.
    on_FocusedChanged: if (_focused) { followFocus.restart(); _followAfterLayout = true }
    property bool _followAfterLayout: false
    Connections {
        target: area.Window.window
        enabled: area._followAfterLayout
        function onAfterAnimating() {
            area._followAfterLayout = false
            area.ensureVisible(area._focused)
        }
    }
    // A control below the content's end as laid out so far (a screen that
    // makes its last part after its first frame) is shown once it grows.
    property bool _followPending: false
    onContentHeightChanged: if (_followPending) followFocus.restart()
    Timer {
        id: followFocus
        interval: 0
        onTriggered: area.ensureVisible(area._focused)
    }

    function ensureVisible(item) {
        _followPending = false
        if (!item || !_isInside(item))
            return
        const top = item.mapToItem(area.contentItem, 0, 0).y - focusMargin
        const bottom = top + item.height + 2 * focusMargin
        const maxY = Math.max(0, area.contentHeight - area.height)
        if (top < area.contentY)
            area.contentY = Math.max(0, top)
        else if (bottom > area.contentY + area.height) {
            area.contentY = Math.min(maxY, bottom - area.height)
            _followPending = bottom - area.height > maxY
        }
    }
    function _isInside(item) {
        for (let p = item; p; p = p.parent) {
            if (p === area.contentItem)
                return true
        }
        return false
    }
}
