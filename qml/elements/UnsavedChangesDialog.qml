pragma Singleton
import QtQuick

// The unsaved-changes dialog and confirmDiscardIfNeeded. `save` is the
// screen's save operation: a function returning true/false or a promise (or
// a QmlTask) of it.
QtObject {
    // Promise of the answer: true to leave (saved or discarded), false to stay.
    function show(context, message, save) {
        return new Promise(function(resolve) {
            let answer = false
            let saving = false
            let closed = false
            const actions = [
                { label: AppStrings.saveAndContinue, onPressed: function(dialog) {
                    if (saving)
                        return
                    saving = true
                    let outcome
                    try {
                        outcome = save ? save() : false
                    } catch (e) {
                        outcome = false
                    }
                    Promise.resolve(outcome).then(function(ok) {
                        if (closed)
                            return
                        answer = ok === true
                        dialog.close()
                    }, function() {
                        if (!closed)
                            dialog.close()
                    })
                } },
                { label: AppStrings.keepEditing, onPressed: function(dialog) { dialog.close() } },
                { label: AppStrings.discardChanges, isDestructive: true, onPressed: function(dialog) {
                    answer = true
                    dialog.close()
                } }
            ]
            SleekConfirmationDialog.show(context, actions, AppStrings.unsavedChangesTitle, message, false, true)
                .then(function() {
                    closed = true
                    resolve(answer)
                })
        })
    }

    function confirmDiscardIfNeeded(context, hasChanges, save) {
        if (!hasChanges)
            return Promise.resolve(true)
        return show(context, AppStrings.unsavedChangesContinue, save)
    }
}
