import QtQuick

// A group card of choices (ActionItemRow radio buttons). `groupName` names
// the group for assistive technology, which reads it with the choice that
// takes the focus ("Gesture Behavior, Simple, radio button, selected"):
// usually the section header's text above the card.
GroupCard {
    property string groupName
    Accessible.role: Accessible.Pane
    Accessible.name: groupName || title
}
