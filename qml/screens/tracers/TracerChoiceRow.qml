import QtQuick

// One of a few choices in a group card: the name at `choice` of `names`,
// checked when it is the `current` one. The checked row carries `valueKey`
// as its objectName (others rowPrefix + name) and is tinted while the choice
// is unsaved.
ActionItemRow {
    id: row
    property int choice: 0
    property var names: []
    property int current: -1
    property bool unsavedChoice: false
    property string valueKey
    property string rowPrefix
    readonly property bool isCurrent: choice === current

    objectName: isCurrent && valueKey.length > 0 ? valueKey : rowPrefix + label
    label: names[choice] || ""
    selected: isCurrent
    changed: isCurrent && unsavedChoice
}
