import QtQuick

// A group card of navigation rows.
GroupCard {
    Accessible.role: Accessible.List
}
