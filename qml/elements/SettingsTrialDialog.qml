pragma ComponentBehavior: Bound
import QtQuick
import Vantor

// A tried setting (a device's movement settings, or the app's own switch
// access settings) as the person sees it: while the trial runs, the
// dialog asks to keep the settings with the countdown (focus on "Keep
// Settings", so a person whose settings work proves it with their usual
// input; on "Revert Now" for switch access); while reverting and after a
// revert the device refused, it says so; afterwards "Previous settings
// restored." with what went back. A change tried long ago and never kept
// asks first: Revert or Keep. The countdown is announced to assistive
// technology at the start and every ten seconds, not every second.
Item {
    id: root
    required property SettingsTrial trial

    readonly property int _state: trial ? trial.state : SettingsTrial.Idle
    readonly property bool _showing: _state !== SettingsTrial.Idle

    on_ShowingChanged: {
        if (_showing)
            dialog.open()
        else
            dialog.close()
    }
    // The linter of Qt 6.4 takes Qt.callLater for a property of unknown kind.
    on_StateChanged: Qt.callLater(root._focusFirstAction) // qmllint disable

    // A change to switch access opens on "Revert Now": the first press,
    // made perhaps by a switch that no longer works as meant, never keeps it;
    // keeping needs a move to "Keep Settings" with the new settings.
    function _focusFirstAction() {
        if (!dialog.opened)
            return
        const first = dialog._firstButton(dialog.contentItem)
        const revert = root._state === SettingsTrial.Trying && root.trial.appSettings
                ? root._actionNamed(dialog.contentItem, TrialStrings.revertNow) : null
        if (revert || first)
            (revert || first).forceActiveFocus(Qt.TabFocusReason)
    }
    function _actionNamed(item, label) {
        if (!item)
            return null
        if (item.objectName === "dialogAction" && item.visible && item.text === label)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = _actionNamed(item.children[i], label)
            if (found)
                return found
        }
        return null
    }

    readonly property var _tryingActions: [
        { label: TrialStrings.keepSettings, onPressed: function(d) { root._keep() } },
        // Escape answers as "Revert Now": the way out of a change not wanted.
        { label: TrialStrings.revertNow, isCancel: true, onPressed: function(d) { root.trial.revertNow() } }
    ]
    readonly property var _staleActions: [
        { label: TrialStrings.revert, onPressed: function(d) { root.trial.revertNow() } },
        { label: TrialStrings.keep, onPressed: function(d) { root.trial.keep() } }
    ]
    readonly property var _failedActions: [
        { label: TrialStrings.tryAgain, onPressed: function(d) { root.trial.revertNow() } },
        { label: TrialStrings.keepSettings, onPressed: function(d) { root._keep() } }
    ]
    function _keep() {
        root.trial.keep()
        _announce(TrialStrings.kept)
    }

    SleekDialogPopup {
        id: dialog
        objectName: "settingsTrialDialog"
        title: root._state === SettingsTrial.Reverting ? TrialStrings.restoringTitle
             : root._state === SettingsTrial.RevertFailed ? TrialStrings.revertFailedTitle
             : root._state === SettingsTrial.StaleRecord ? TrialStrings.staleTitle
             : TrialStrings.keepTitle
        message: root._state === SettingsTrial.Reverting ? TrialStrings.restoringMessage
               : root._state === SettingsTrial.RevertFailed ? TrialStrings.revertFailedMessage(root.trial.secondsLeft)
               : root._state === SettingsTrial.StaleRecord
                 ? TrialStrings.staleMessage(root.trial.staleTriedAt.toLocaleDateString(Qt.locale(), Locale.ShortFormat))
               : root._countdown(root.trial ? root.trial.secondsLeft : 0)
        actions: root._state === SettingsTrial.Trying ? root._tryingActions
               : root._state === SettingsTrial.RevertFailed ? root._failedActions
               : root._state === SettingsTrial.StaleRecord ? root._staleActions : []
        onOpened: root._focusFirstAction()
    }

    // Each countdown step and outcome is spoken once, as a notification (an
    // alert changed in place is not voiced, and a stale one is reported as
    // an unfocused dialog whenever the window gets the focus back).
    Connections {
        target: root.trial
        function onAnnouncedSecondsChanged() {
            // The start is spoken with the dialog itself.
            if (root.trial.announcedSeconds !== root.trial.trialSeconds)
                root._announce(root._countdown(root.trial.announcedSeconds))
        }
        function onNoticeChanged() { root._showNotice() }
        function onStateChanged() {
            if (root.trial.state === SettingsTrial.RevertFailed)
                root._announce(TrialStrings.revertFailedMessage(root.trial.secondsLeft))
        }
    }
    function _announce(text) {
        Announcer.say(root, text)
    }

    function _countdown(seconds) {
        return trial && trial.appSettings ? TrialStrings.appCountdown(seconds) : TrialStrings.countdown(seconds)
    }

    // A notice from before the window (a trial reverted at start) shows too.
    Component.onCompleted: Qt.callLater(root._showNotice) // qmllint disable

    function _showNotice() {
        const notice = trial ? trial.notice : SettingsTrial.NoNotice
        if (notice === SettingsTrial.NoNotice)
            return
        const title = notice === SettingsTrial.RecordSetAside ? TrialStrings.recordSetAsideTitle : TrialStrings.restored
        const first = notice === SettingsTrial.RecordSetAside ? TrialStrings.recordSetAside(trial.setAsidePath)
                : notice === SettingsTrial.RestoredAfterInterruption
                  ? TrialStrings.restoredAfterInterruption(trial.deviceName || AppStrings.unknownDevice)
                : notice === SettingsTrial.RestoredAtStart ? TrialStrings.restoredAtStart : ""
        const wentBack = notice === SettingsTrial.RecordSetAside || trial.appSettings ? "" : root._whatWentBack()
        const message = root._lines(first, wentBack)
        SleekConfirmationDialog.show(root, [{
            label: AppStrings.ok,
            onPressed: function(d) {
                d.close()
                root.trial.clearNotice()
            }
        }], title, message, false, false)
    }

    // The fields a device's revert put back, and those it left as they were.
    function _whatWentBack() {
        const restored = ProfileFieldLabels.labels(trial.restoredFields)
        const left = ProfileFieldLabels.labels(trial.leftAloneFields)
        const back = restored.length > 0 ? TrialStrings.putBack(root._listText(restored))
                   : left.length > 0 ? TrialStrings.nothingPutBack : ""
        return root._lines(back, left.length > 0 ? TrialStrings.leftAlone(root._listText(left)) : "")
    }
    function _lines(first, second) {
        return first === "" ? second : second === "" ? first : first + "\n" + second
    }
    function _listText(list) {
        let text = ""
        for (let i = 0; i < list.length; ++i)
            text += (i > 0 ? ", " : "") + list[i]
        return text
    }
}
