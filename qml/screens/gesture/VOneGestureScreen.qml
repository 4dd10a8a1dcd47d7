pragma ComponentBehavior: Bound
import QtQuick
import Vantor
import QtQuick.Controls
import QtQuick.Layouts

// How the One recognises gestures: the gesture behaviour (where the firmware
// supports it) and the duration between gestures; leads to the advanced
// gesture settings.
AppScreen {
    id: screen
    objectName: "vOneGestureScreen"
    title: OneScreenStrings.configureGesture
    readonly property var model: AppContext.appState ? AppContext.appState.oneModel : null
    readonly property alias form: gestureForm
    // The behaviours as the user reads them (the model keeps the English names).
    readonly property var behaviorTexts: Vocabulary.texts(gestureForm.behaviorNames)

    OneGestureForm {
        id: gestureForm
        appState: AppContext.appState
    }
    UnsavedChangesGuard {
        id: guard
        hasChanges: gestureForm.hasChanges
        save: screen._save
    }

    AppFlickable {
        id: scroller
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: saveBar.top }
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: AppScrollBar { }

        ColumnLayout {
            id: column
            x: 20
            y: 20
            width: scroller.width - 40
            spacing: 8

            ColumnLayout {
                objectName: "behaviorSection"
                Layout.fillWidth: true
                Layout.bottomMargin: 16
                spacing: 8
                visible: screen.model ? screen.model.isMultiGestureSupported : false

                SectionHeader { label: OneScreenStrings.gestureBehavior }
                ActionGroupCard {
                    id: behaviorCard
                    groupName: OneScreenStrings.gestureBehavior
                    Layout.fillWidth: true
                    Repeater {
                        model: 2 // Simple and Multi-Switch; Press and Hold is not offered yet
                        ActionItemRow {
                            required property int index
                            objectName: "behaviorRow:" + index
                            label: screen.behaviorTexts[index]
                            selected: gestureForm.values.behavior === index // qmllint disable
                            changed: selected && gestureForm.unsaved.behavior // qmllint disable
                            onClicked: gestureForm.values.behavior = index // qmllint disable
                        }
                    }
                    ActionItemRow {
                        objectName: "behaviorRow:2"
                        label: screen.behaviorTexts[2] + " " + OneScreenStrings.comingSoon
                        disabled: true
                        reachableWhenDisabled: true
                    }
                }
                HintText {
                    Layout.fillWidth: true
                    describes: behaviorCard
                    text: OneScreenStrings.bold(screen.behaviorTexts[0], OneScreenStrings.simpleHint) + "<br>"
                          + OneScreenStrings.bold(screen.behaviorTexts[1], OneScreenStrings.multiSwitchHint) + "<br>"
                          + OneScreenStrings.bold(screen.behaviorTexts[2], OneScreenStrings.pressAndHoldHint)
                    plainText: screen.behaviorTexts[0] + OneScreenStrings.simpleHint + "\n"
                               + screen.behaviorTexts[1] + OneScreenStrings.multiSwitchHint + "\n"
                               + screen.behaviorTexts[2] + OneScreenStrings.pressAndHoldHint
                }
            }

            SectionHeader { label: OneScreenStrings.durationBetweenGestures }
            DurationSliderCard {
                id: speedCard
                objectName: "speedCard"
                Layout.fillWidth: true
                from: 25
                to: 2000
                stepSize: 25
                value: gestureForm.values.speed // qmllint disable
                valueText: gestureForm.speedText
                changed: gestureForm.unsaved.speed // qmllint disable
                accessibleName: OneScreenStrings.durationBetweenGestures
                onMoved: function(value) { gestureForm.values.speed = value } // qmllint disable
            }
            HintText {
                Layout.fillWidth: true
                describes: speedCard
                text: OneScreenStrings.durationBetweenGesturesHint
            }
            NavigationRow {
                objectName: "advancedSettingsRow"
                Layout.fillWidth: true
                Layout.topMargin: 16
                title: OneScreenStrings.advancedSettings
                onClicked: screen._openAdvancedSettings()
            }
        }
    }

    SaveButton {
        id: saveBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        hasChanges: gestureForm.hasChanges
        isSaving: gestureForm.isSaving
        onPressed: screen._save()
    }

    // A promise of true when saved; the toast says which.
    function _save() {
        return SaveFeedback.save(screen, gestureForm)
    }

    // Leaves only with the user's consent while edited; on return reads the
    // model again, since the advanced screen may have reset these settings.
    function _openAdvancedSettings() {
        const alive = life
        guard.confirmDiscardIfNeeded(gestureForm.hasChanges, screen._save).then(function(leave) {
            if (!leave || !alive.alive)
                return
            AppContext.router.push("/vone/gesture-advanced").then(function() {
                if (alive.alive)
                    gestureForm.reload()
            }, function() { })
        })
    }
}
