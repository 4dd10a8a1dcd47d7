pragma ComponentBehavior: Bound
import QtQuick
import Vantor

// A tried setting (a device's movement settings, or the app's own switch
// access settings) as the person sees it: while the trial runs, the
// dialog asks to keep the settings with the countdown (focus on "Keep
// Settings", so a person whose settings work proves it with their usual
// input; on "Revert Now" for switch access); while reverting and after a revert the device refused, it says so;
// afterwards "Previous settings restored." The countdown is announced to
// assistive technology at the start and every ten seconds, not every second.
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
        { label: TrialStrings.keepSettings, onPressed: function(d) { root.trial.keep() } },
        { label: TrialStrings.revertNow, onPressed: function(d) { root.trial.revertNow() } }
    ]
    readonly property var _failedActions: [
        { label: TrialStrings.tryAgain, onPressed: function(d) { root.trial.revertNow() } },
        { label: TrialStrings.keepSettings, onPressed: function(d) { root.trial.keep() } }
    ]

    SleekDialogPopup {
        id: dialog
        objectName: "settingsTrialDialog"
        title: root._state === SettingsTrial.Reverting ? TrialStrings.restoringTitle
             : root._state === SettingsTrial.RevertFailed ? TrialStrings.revertFailedTitle
             : TrialStrings.keepTitle
        message: root._state === SettingsTrial.Reverting ? TrialStrings.restoringMessage
               : root._state === SettingsTrial.RevertFailed ? TrialStrings.revertFailedMessage(root.trial.secondsLeft)
               : root._countdown(root.trial ? root.trial.secondsLeft : 0)
        actions: root._state === SettingsTrial.Trying ? root._tryingActions
               : root._state === SettingsTrial.RevertFailed ? root._failedActions : []
        onOpened: root._focusFirstAction()
    }

    // A fresh alert per announcement: assistive technology speaks an alert
    // when it appears.
    Connections {
        target: root.trial
        function onAnnouncedSecondsChanged() { root._announce(root._countdown(root.trial.announcedSeconds)) }
        function onNoticeChanged() { root._showNotice() }
        function onStateChanged() {
            if (root.trial.state === SettingsTrial.RevertFailed)
                root._announce(TrialStrings.revertFailedMessage(root.trial.secondsLeft))
        }
    }
    Component {
        id: alertComponent
        Item {
            property string text
            objectName: "settingsTrialAnnouncement"
            width: 1
            height: 1
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
    }
    property Item _alert: null
    function _announce(text) {
        if (_alert)
            _alert.destroy()
        _alert = alertComponent.createObject(root, { text: text })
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
        const message = notice === SettingsTrial.RestoredAfterInterruption
                ? TrialStrings.restoredAfterInterruption(trial.deviceName || AppStrings.unknownDevice)
                : notice === SettingsTrial.RestoredAtStart ? TrialStrings.restoredAtStart : ""
        SleekConfirmationDialog.show(root, [{
            label: AppStrings.ok,
            onPressed: function(d) {
                d.close()
                root.trial.clearNotice()
            }
        }], TrialStrings.restored, message, false, false)
    }
}
