import QtQuick
import QtQuick.Layouts

// A group card with a header (title and an arrow, down when expanded, right
// when collapsed). Tapping the header calls toggled(); the owner decides the
// expansion. The rows below the header show only while expanded. The card is
// a group named after its title (its rows are often choices).
GroupCard {
    id: section
    property bool expanded: false
    signal toggled()
    Accessible.role: Accessible.Pane

    Tappable {
        id: header
        property bool roundTop: true
        property bool roundBottom: true
        text: section.title
        Accessible.name: section.title + (section.expanded ? AppStrings.expandedSuffix : AppStrings.collapsedSuffix)
        implicitHeight: Math.max(52, implicitContentHeight + 16)
        background: RowBackground {
            color: header.hovered ? AppColors.hoverWhite : AppColors.card
            roundTop: header.roundTop
            roundBottom: header.roundBottom
        }
        contentItem: RowLayout {
            Text {
                Layout.leftMargin: 16
                Layout.fillWidth: true
                text: section.title
                font.pixelSize: AppFonts.body
                font.weight: Font.DemiBold
                color: AppColors.textPrimary
                wrapMode: Text.Wrap
            }
            Chevron {
                Layout.rightMargin: 16
                direction: section.expanded ? "down" : "right"
                color: header.hovered ? AppColors.primaryBlue : AppColors.textSecondary
                Behavior on color { ColorAnimation { duration: 150 } }
            }
        }
        onClicked: section.toggled()
    }

    function focusHeader() { header.forceActiveFocus(Qt.TabFocusReason) }

    // Its new state is spoken where the person toggled it (a changed name
    // of the focused control is not).
    onExpandedChanged: {
        _applyExpansion()
        if (header.activeFocus)
            Announcer.say(section, section.expanded ? AppStrings.expandedState : AppStrings.collapsedState)
    }
    Component.onCompleted: _applyExpansion()
    function _applyExpansion() {
        const children = section.contentColumn.children
        for (let i = 0; i < children.length; ++i) {
            if (children[i] !== header)
                children[i].visible = section.expanded
        }
    }
}
