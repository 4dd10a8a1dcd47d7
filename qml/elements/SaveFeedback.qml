pragma Singleton
import QtQuick

// The toast for the outcome of a view model's save (a SettingsDraft.SaveOutcome):
// "Settings saved successfully" for Saved, "Failed to save settings" for
// Failed, nothing for Refused (a save was already running). Shown only while
// the screen is still open. A save that starts a trial says nothing yet: the
// trial's dialog speaks, and its end says whether the settings were kept.
QtObject {
    // Saves the draft; a promise of true only when it saved. Fits
    // UnsavedChangesGuard's `save` as is: save: function() { return SaveFeedback.save(screen, draft) }
    function save(screen, draft) {
        return report(screen, draft.save())
    }

    // The same for any call that resolves to a SaveOutcome (a reset, say);
    // `savedMessage` says what succeeded when it is not a save (a delete).
    function report(screen, task, savedMessage) {
        const alive = screen.life
        return new Promise(function(resolve) {
            task.then(function(outcome) {
                const saved = outcome === AppContext.saveSaved
                if (alive.alive && outcome !== AppContext.saveRefused && !(saved && _trialRunning())) {
                    SaveToast.show(screen, saved ? (savedMessage || AppStrings.settingsSaved) : AppStrings.settingsSaveFailed, saved)
                }
                resolve(saved)
            })
        })
    }

    // SettingsTrial.Trying: the module's own enums cannot be named here (an
    // import of the module into itself makes a cycle with AppContext).
    readonly property int _trialTrying: 1
    function _trialRunning() {
        const trial = AppContext.appState ? AppContext.appState.settingsTrial : null
        return trial !== null && trial.state === _trialTrying
    }
}
