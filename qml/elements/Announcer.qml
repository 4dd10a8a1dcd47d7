pragma Singleton
import QtQuick

// Announcer.say(context, message): screen readers speak `message` once, as a
// notification, without moving the focus (a save's outcome, a slider's value
// with its unit, a countdown).
QtObject {
    readonly property Component _announcement: Component { Announcement {} }

    function say(context, message) {
        let host = context
        while (host && host.parent)
            host = host.parent
        if (!host || !message)
            return null
        return _announcement.createObject(host, { message: message })
    }
}
