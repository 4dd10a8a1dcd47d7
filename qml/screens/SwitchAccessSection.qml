pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vantor

// The "Switch Access" settings: the scanning mode, its timing and the
// switches. Every change is tried like a device's movement settings: it goes
// back by itself unless kept in the trial dialog, which the scanning then in
// force reaches.
ColumnLayout {
    id: section
    objectName: "switchAccessSection"
    spacing: 8
    readonly property SwitchAccessSettings settings: SwitchAccessSettings
    readonly property SwitchAccessTrial trial: SwitchAccessTrial
    // "Press your switch now" ends with the screen.
    Component.onDestruction: SwitchAccessSettings.cancelCapture()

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
            onChosen: function(index) { section.trial.tryMode(index) }
        }
        ChoiceRow {
            objectName: "scanIntervalRow"
            text: SwitchAccessStrings.scanInterval
            menuName: "scanInterval"
            values: form.intervals
            value: section.settings.interval
            onPicked: function(value) { section.trial.tryInterval(value) }
        }
        ChoiceRow {
            objectName: "scanLoopsRow"
            text: SwitchAccessStrings.loops
            menuName: "scanLoops"
            counts: true
            values: form.loopCounts
            value: section.settings.loops
            onPicked: function(value) { section.trial.tryLoops(value) }
        }
        ChoiceRow {
            objectName: "scanFirstItemRow"
            text: SwitchAccessStrings.firstItemExtra
            menuName: "scanFirstItem"
            values: form.firstItemExtras
            value: section.settings.firstItemExtra
            onPicked: function(value) { section.trial.tryFirstItemExtra(value) }
        }
        ChoiceRow {
            objectName: "scanHoldRow"
            text: SwitchAccessStrings.holdTime
            menuName: "scanHold"
            values: form.holds
            value: section.settings.hold
            onPicked: function(value) { section.trial.tryHold(value) }
        }
        ChoiceRow {
            objectName: "scanIgnoreRepeatRow"
            text: SwitchAccessStrings.ignoreRepeats
            menuName: "scanIgnoreRepeat"
            values: form.ignoreRepeats
            value: section.settings.ignoreRepeat
            onPicked: function(value) { section.trial.tryIgnoreRepeat(value) }
        }
    }
    // The switches' card and the hint end the section, below the first
    // screenful of the settings screen: made just after its first frame.
    FirstFrameGate { id: firstFrame }
    Repeater {
        model: firstFrame.open ? 1 : 0
        ColumnLayout {
            Layout.fillWidth: true
            spacing: section.spacing
            GroupCard {
                Layout.fillWidth: true
                NavigationRow {
                    objectName: "selectSwitchRow"
                    flat: true
                    title: SwitchAccessStrings.selectSwitch
                    value: section.settings.capturing === 0 ? SwitchAccessStrings.pressYourSwitchNow : section.settings.selectSwitchName
                    onClicked: section.trial.captureSwitch(0)
                }
                NavigationRow {
                    objectName: "moveSwitchRow"
                    flat: true
                    title: SwitchAccessStrings.moveSwitch
                    value: section.settings.capturing === 1 ? SwitchAccessStrings.pressYourSwitchNow : section.settings.moveSwitchName
                    onClicked: section.trial.captureSwitch(1)
                }
            }
            HintText {
                Layout.fillWidth: true
                describes: scanModeRow
                text: SwitchAccessStrings.switchAccessHint
            }
        }
    }
}
