pragma Singleton
import QtQuick

// SaveToast.show(context, message, success): a toast above the current
// screen that does not block it; several may be shown at once.
QtObject {
    readonly property Component _bubble: Component { ToastBubble {} }

    // The top item of the window that holds `context` (toasts sit above the screens).
    function _host(context) {
        let item = context
        while (item && item.parent)
            item = item.parent
        return item
    }

    function show(context, message, success) {
        const host = _host(context)
        if (!host)
            return null
        return _bubble.createObject(host, { message: message, success: success === true })
    }
}
