import QtQuick

// A group card of selectable action rows.
GroupCard {
    Accessible.role: Accessible.List
}
