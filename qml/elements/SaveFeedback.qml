pragma Singleton
import QtQuick

// The toast for the outcome of a view model's save (a SettingsDraft.SaveOutcome):
// "Settings saved successfully" for Saved, "Failed to save settings" for
// Failed, nothing for Refused (a save was already running). Shown only while
// the screen is still open.
QtObject {
    // Saves the draft; a promise of true only when it saved. Fits
    // UnsavedChangesGuard's `save` as is: save: function() { return SaveFeedback.save(screen, draft) }
    function save(screen, draft) {
        return report(screen, draft.save())
    }

    // The same for any call that resolves to a SaveOutcome (a reset, say).
    function report(screen, task) {
        const alive = screen.life
        return new Promise(function(resolve) {
            task.then(function(outcome) {
                if (alive.alive && outcome !== AppContext.saveRefused) {
                    const saved = outcome === AppContext.saveSaved
                    SaveToast.show(screen, saved ? AppStrings.settingsSaved : AppStrings.settingsSaveFailed, saved)
                }
                resolve(outcome === AppContext.saveSaved)
            })
        })
    }
}
