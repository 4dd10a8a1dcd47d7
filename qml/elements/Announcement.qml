import QtQuick

// One spoken announcement: an invisible notification that screen readers
// read when it appears (Qt 6.4 has no announce call, and a changed name of a
// shown item is not spoken). Shown a moment after it is made, so it follows
// a focus change made at the same time, then removes itself.
Item {
    id: announcement
    objectName: "announcement"
    property string message
    width: 1
    height: 1
    visible: false
    Accessible.role: Accessible.Notification
    Accessible.name: message

    Timer {
        interval: 60
        running: true
        onTriggered: announcement.visible = true
    }
    Timer {
        interval: 4000
        running: true
        onTriggered: announcement.destroy()
    }
}
