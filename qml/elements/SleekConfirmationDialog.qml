pragma Singleton
import QtQuick

// SleekConfirmationDialog.show(context, actions, title, message,
// horizontalActions, barrierDismissible): shows the modal dialog over the
// window of `context` and returns a promise settled when it closes.
QtObject {
    readonly property Component _popup: Component { SleekDialogPopup {} }

    function show(context, actions, title, message, horizontalActions, barrierDismissible) {
        return new Promise(function(resolve) {
            const popup = _popup.createObject(context, {
                actions: actions || [],
                title: title || "",
                message: message || "",
                horizontalActions: horizontalActions === true,
                barrierDismissible: barrierDismissible === true,
                destroyOnClose: true
            })
            if (!popup) {
                resolve()
                return
            }
            popup.closed.connect(function() { resolve() })
            popup.open()
        })
    }
}
