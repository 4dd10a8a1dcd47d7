pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vantor

// The "Switch Access" settings: the scanning mode, its timing and the
// switches. Every change is a trial that goes back by itself unless kept in
// the dialog that follows it, which scanning reaches with the new settings.
ColumnLayout {
    id: section
    objectName: "switchAccessSection"
    spacing: 8
    readonly property SwitchAccessSettings settings: SwitchAccessSettings
    readonly property alias trial: trial

    ScanSettingsTrial {
        id: trial
        onRunningChanged: if (running) keepDialog.open(); else keepDialog.close()
    }
    SwitchAccessForm { id: form }

    component ChoiceRow: DropdownRow {
        id: choiceRow
        required property var values
        required property int value
        property bool counts: false
        signal picked(int value)
        Layout.fillWidth: true
        names: counts ? form.countNames(values) : form.durationNames(values)
        current: form.indexOf(values, value)
        onChosen: function(index) { choiceRow.picked(choiceRow.values[index]) }
    }

    SectionHeader {
        Layout.fillWidth: true
        Layout.topMargin: 16
        wrapMode: Text.Wrap
        label: SwitchAccessStrings.switchAccess
    }
    GroupCard {
        Layout.fillWidth: true
        DropdownRow {
            id: scanModeRow
            objectName: "scanModeRow"
            text: SwitchAccessStrings.scanning
            menuName: "scanMode"
            names: form.modeNames
            current: section.settings.mode
            onChosen: function(index) { trial.tryMode(index) }
        }
        ChoiceRow {
            objectName: "scanIntervalRow"
            text: SwitchAccessStrings.scanInterval
            menuName: "scanInterval"
            values: form.intervals
            value: section.settings.interval
            onPicked: function(value) { trial.tryInterval(value) }
        }
        ChoiceRow {
            objectName: "scanLoopsRow"
            text: SwitchAccessStrings.loops
            menuName: "scanLoops"
            counts: true
            values: form.loopCounts
            value: section.settings.loops
            onPicked: function(value) { trial.tryLoops(value) }
        }
        ChoiceRow {
            objectName: "scanFirstItemRow"
            text: SwitchAccessStrings.firstItemExtra
            menuName: "scanFirstItem"
            values: form.firstItemExtras
            value: section.settings.firstItemExtra
            onPicked: function(value) { trial.tryFirstItemExtra(value) }
        }
        ChoiceRow {
            objectName: "scanHoldRow"
            text: SwitchAccessStrings.holdTime
            menuName: "scanHold"
            values: form.holds
            value: section.settings.hold
            onPicked: function(value) { trial.tryHold(value) }
        }
        ChoiceRow {
            objectName: "scanIgnoreRepeatRow"
            text: SwitchAccessStrings.ignoreRepeats
            menuName: "scanIgnoreRepeat"
            values: form.ignoreRepeats
            value: section.settings.ignoreRepeat
            onPicked: function(value) { trial.tryIgnoreRepeat(value) }
        }
    }
    GroupCard {
        Layout.fillWidth: true
        NavigationRow {
            objectName: "selectSwitchRow"
            flat: true
            title: SwitchAccessStrings.selectSwitch
            value: section.settings.capturing === 0 ? SwitchAccessStrings.pressYourSwitchNow : section.settings.selectSwitchName
            onClicked: trial.captureSwitch(0)
        }
        NavigationRow {
            objectName: "moveSwitchRow"
            flat: true
            title: SwitchAccessStrings.moveSwitch
            value: section.settings.capturing === 1 ? SwitchAccessStrings.pressYourSwitchNow : section.settings.moveSwitchName
            onClicked: trial.captureSwitch(1)
        }
    }
    HintText {
        Layout.fillWidth: true
        describes: scanModeRow
        text: SwitchAccessStrings.switchAccessHint
    }

    SleekDialogPopup {
        id: keepDialog
        objectName: "scanKeepDialog"
        title: SwitchAccessStrings.keepTitle
        message: SwitchAccessStrings.revertsIn(trial.secondsLeft)
        horizontalActions: true
        actions: [
            { label: SwitchAccessStrings.revert, isCancel: true, onPressed: function(dialog) { trial.revert() } },
            { label: SwitchAccessStrings.keep, onPressed: function(dialog) { trial.keep() } }
        ]
    }
}
