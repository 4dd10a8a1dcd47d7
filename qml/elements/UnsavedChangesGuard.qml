import QtQuick

// Put inside a screen: while hasChanges, a back request (back button, Alt+Left)
// shows the unsaved-changes dialog and closes the screen only on its yes.
Item {
    id: guard
    property bool hasChanges: false
    // The screen's save operation (see UnsavedChangesDialog).
    property var save: null
    readonly property var life: ({ alive: true })

    Component.onCompleted: if (AppContext.router) AppContext.router.setPopGuard(guard)
    Component.onDestruction: life.alive = false

    // Called by the router for a back request on this screen.
    function requestBack() {
        if (!hasChanges) {
            AppContext.router.pop()
            return
        }
        const alive = life
        UnsavedChangesDialog.show(guard, AppStrings.unsavedChangesGoBack, save).then(function(leave) {
            if (leave && alive.alive)
                AppContext.router.pop()
        })
    }

    // Before navigating forward from an edited screen.
    function confirmDiscardIfNeeded(changes, saveOperation) {
        return UnsavedChangesDialog.confirmDiscardIfNeeded(guard, changes, saveOperation)
    }
}
