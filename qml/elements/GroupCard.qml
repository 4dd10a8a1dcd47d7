pragma ComponentBehavior: Bound
import QtQuick

// A white rounded card with the subtle shadow showing its rows one under the
// other, an inset hairline between visible neighbours (none after the last).
// Rows that have roundTop/roundBottom get the card's corners.
Item {
    id: card
    default property alias rows: column.children
    readonly property alias contentColumn: column
    property real radius: 12
    property real dividerInset: 16
    // Switch scanning takes the card's controls as one group.
    readonly property bool scanGroup: true
    // The card's title: what assistive technology says when the card takes
    // the focus as a scanned group. By default the section header just above it.
    property string title
    Accessible.role: Accessible.Grouping
    Accessible.name: title

    // The corners and the hairlines are worked out once the card is made,
    // not again for each row a repeater adds while it is being made: that was
    // quadratic in the rows, hairlines included.
    property bool _made: false
    // The rows shown, top to bottom: the column's visible children but for
    // repeaters, which make rows but are none (an empty item that took the
    // first row's corners and drew a hairline at the top of the card).
    property var _shownRows: []
    Component.onCompleted: {
        _made = true
        _updateCorners()
        if (title)
            return
        const header = _headerAbove()
        if (header)
            title = Qt.binding(function() { return header.label })
    }
    function _headerAbove() {
        const siblings = parent ? parent.children : []
        for (let i = 1; i < siblings.length; ++i) {
            if (siblings[i] === card) {
                const above = siblings[i - 1]
                return above && above.sectionHeader === true ? above : null
            }
        }
        return null
    }

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    CardShadow { radius: card.radius; outlined: false }
    Rectangle {
        anchors.fill: parent
        radius: card.radius
        color: AppColors.card
    }

    Column {
        id: column
        width: card.width
        onVisibleChildrenChanged: if (card._made) card._updateCorners()
        onChildrenChanged: if (card._made) card._updateCorners()
    }

    // The card's outline, drawn over its rows (only the high-contrast look has one).
    Rectangle {
        anchors.fill: parent
        z: 3
        radius: card.radius
        color: "transparent"
        border.color: AppColors.cardBorder
        visible: AppColors.cardBorder.a > 0
    }

    Repeater {
        model: Math.max(0, card._shownRows.length - 1)
        Rectangle {
            objectName: "groupHairline"
            required property int index
            readonly property Item above: card._shownRows[index] ?? null
            x: card.dividerInset
            width: card.width - card.dividerInset
            y: above ? above.y + above.height - height : 0
            height: 1
            z: 2
            color: AppColors.divider
        }
    }

    function _updateCorners() {
        const shown = []
        for (let i = 0; i < column.visibleChildren.length; ++i) {
            if (!(column.visibleChildren[i] instanceof Repeater))
                shown.push(column.visibleChildren[i])
        }
        _shownRows = shown
        for (let i = 0; i < column.children.length; ++i) {
            const row = column.children[i]
            if (row.roundTop !== undefined)
                row.roundTop = shown.length > 0 && row === shown[0]
            if (row.roundBottom !== undefined)
                row.roundBottom = shown.length > 0 && row === shown[shown.length - 1]
            if (row.width !== undefined && !row.anchors.fill)
                row.width = Qt.binding(function() { return card.width })
        }
    }
}
