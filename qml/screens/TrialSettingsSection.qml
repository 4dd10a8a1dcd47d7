import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Vantor

// The settings screen's section on tried movement settings: on or off, and
// how long a change waits to be kept. Applies at once and is remembered.
ColumnLayout {
    id: section
    readonly property TrialSettings trial: TrialSettings
    spacing: 8

    SectionHeader {
        Layout.fillWidth: true
        Layout.topMargin: 16
        wrapMode: Text.Wrap
        label: TrialStrings.movementSettings
    }
    GroupCard {
        Layout.fillWidth: true
        Item {
            implicitHeight: Math.max(52, switchRow.implicitHeight + 16)
            RowLayout {
                id: switchRow
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 8
                // The switch carries this label: read apart, it was spoken
                // as a stray line whenever the focus came into the card.
                AppText {
                    Layout.fillWidth: true
                    text: TrialStrings.tryFirst
                    font.pixelSize: AppFonts.body
                    color: AppColors.textPrimary
                    Accessible.ignored: true
                }
                AppSwitch {
                    id: trialSwitch
                    objectName: "trialSwitch"
                    checked: section.trial.enabled
                    Accessible.name: TrialStrings.tryFirst
                    onToggled: {
                        section.trial.enabled = checked
                        checked = Qt.binding(function() { return section.trial.enabled })
                    }
                }
            }
        }
        Item {
            visible: section.trial.enabled
            implicitHeight: secondsColumn.implicitHeight + 16
            ColumnLayout {
                id: secondsColumn
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 0
                RowLayout {
                    Layout.fillWidth: true
                    // The slider carries this label and its value.
                    AppText {
                        Layout.fillWidth: true
                        text: TrialStrings.timeToKeep
                        font.pixelSize: AppFonts.body
                        color: AppColors.textPrimary
                        Accessible.ignored: true
                    }
                    AppText {
                        objectName: HarnessKeys.harnessValueKey("trialSeconds")
                        text: TrialStrings.seconds(section.trial.seconds)
                        font.pixelSize: AppFonts.body
                        color: AppColors.textSecondary
                    }
                }
                AppSlider {
                    id: slider
                    objectName: "trialSecondsSlider"
                    Layout.fillWidth: true
                    from: section.trial.minSeconds
                    to: section.trial.maxSeconds
                    stepSize: 5
                    snapMode: T.Slider.SnapAlways
                    value: section.trial.seconds
                    Accessible.name: TrialStrings.timeToKeep
                    valueText: TrialStrings.seconds(Math.round(slider.value))
                    onMoved: {
                        section.trial.seconds = Math.round(slider.value)
                        slider.value = Qt.binding(function() { return section.trial.seconds })
                    }
                }
            }
        }
    }
    HintText {
        Layout.fillWidth: true
        describes: trialSwitch
        text: TrialStrings.tryFirstHint
    }
}
