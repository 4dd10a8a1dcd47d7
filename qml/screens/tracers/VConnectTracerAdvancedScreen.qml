pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantor

// A tracer's proportional deadzones (shared by the three Bluetooth outputs),
// its gesture motion type and sensitivity range, and its reset. The sections
// follow the tracer's mode as stored.
AppScreen {
    id: screen
    objectName: "vConnectTracerAdvancedScreen"
    property string tracerName
    title: TracerStrings.advancedSettings
    readonly property alias form: form
    readonly property string keyPrefix: form.tracerIndex >= 0 ? "DC.T" + form.tracerIndex : ""

    ConnectTracerAdvancedForm {
        id: form
        tracerName: screen.tracerName
        appState: AppContext.appState
    }
    UnsavedChangesGuard {
        hasChanges: form.hasChanges
        save: screen._save
    }

    AppFlickable {
        id: scroller
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: saveBar.top }
        contentWidth: width
        contentHeight: column.implicitHeight + 40
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: AppScrollBar { }

        ColumnLayout {
            id: column
            x: 20
            y: 20
            width: scroller.width - 40
            spacing: 24

            // Made only for a tracer whose mode has it.
            Repeater {
                model: form.showDeadzones ? 1 : 0
                delegate: Component {
                    ColumnLayout {
                        objectName: "deadzoneSection"
                        Layout.fillWidth: true
                        spacing: 12
                        TracerSectionHeading {
                            Layout.fillWidth: true
                            label: TracerStrings.proportionalControl
                        }
                        Repeater {
                            // The draft's value maps (QQmlPropertyMap) are not described
                            // to the linter; their members are the fields declared in C++.
                            model: [
                                { field: "tiltUpDz", label: TracerStrings.tiltUpDeadzone },
                                { field: "tiltDownDz", label: TracerStrings.tiltDownDeadzone },
                                { field: "tiltLeftDz", label: TracerStrings.tiltLeftDeadzone },
                                { field: "tiltRightDz", label: TracerStrings.tiltRightDeadzone },
                                { field: "upDownAxialDz", label: TracerStrings.upDownAxialDeadzone },
                                { field: "leftRightAxialDz", label: TracerStrings.leftRightAxialDeadzone }
                            ]
                            TracerStepSlider {
                                required property var modelData
                                Layout.fillWidth: true
                                name: modelData.field
                                label: modelData.label
                                value: form.values[modelData.field] // qmllint disable
                                valueText: form.percentTexts[modelData.field]
                                changed: form.unsaved[modelData.field] // qmllint disable
                                from: form.percentMin
                                to: form.percentMax
                                stepSize: 5
                                onStepped: function(direction) { form.step(modelData.field, direction) }
                                onMoved: function(value) { form.setFromSlider(modelData.field, value) }
                            }
                        }
                    }
                }
            }

            // Made only for a tracer whose mode has it.
            Repeater {
                model: form.showGesture ? 1 : 0
                delegate: Component {
                    ColumnLayout {
                        objectName: "gestureSection"
                        Layout.fillWidth: true
                        spacing: 8
                        TracerSectionHeading {
                            Layout.fillWidth: true
                            label: TracerStrings.gestureControl
                        }
                        AppText {
                            Layout.fillWidth: true
                            Layout.leftMargin: 16
                            Layout.topMargin: 4
                            text: TracerStrings.motionType
                            font.pixelSize: AppFonts.callout
                            font.weight: Font.DemiBold
                            color: AppColors.textPrimary
                        }
                        ActionGroupCard {
                            id: motionTypeCard
                            objectName: "motionTypeCard"
                            groupName: TracerStrings.motionType
                            Layout.fillWidth: true
                            TracerChoiceRow {
                                choice: 0
                                names: Vocabulary.texts(form.motionTypeNames)
                                current: form.values.motionType // qmllint disable
                                unsavedChoice: form.unsaved.motionType // qmllint disable
                                valueKey: screen.keyPrefix ? HarnessKeys.harnessValueKey(screen.keyPrefix + ".ST") : ""
                                rowPrefix: "motionTypeRow:"
                                onClicked: form.setValue("motionType", 0)
                            }
                            TracerChoiceRow {
                                choice: 1
                                names: Vocabulary.texts(form.motionTypeNames)
                                current: form.values.motionType // qmllint disable
                                unsavedChoice: form.unsaved.motionType // qmllint disable
                                valueKey: screen.keyPrefix ? HarnessKeys.harnessValueKey(screen.keyPrefix + ".ST") : ""
                                rowPrefix: "motionTypeRow:"
                                onClicked: form.setValue("motionType", 1)
                            }
                            TracerChoiceRow {
                                choice: 2
                                names: Vocabulary.texts(form.motionTypeNames)
                                current: form.values.motionType // qmllint disable
                                unsavedChoice: form.unsaved.motionType // qmllint disable
                                valueKey: screen.keyPrefix ? HarnessKeys.harnessValueKey(screen.keyPrefix + ".ST") : ""
                                rowPrefix: "motionTypeRow:"
                                onClicked: form.setValue("motionType", 2)
                            }
                        }
                        TracerFooter {
                            Layout.fillWidth: true
                            describes: motionTypeCard
                            lines: TracerStrings.motionTypeFooter(Vocabulary.texts(form.motionTypeNames))
                        }
                        AppText {
                            Layout.fillWidth: true
                            Layout.leftMargin: 16
                            Layout.topMargin: 12
                            text: TracerStrings.sensitivityRange
                            font.pixelSize: AppFonts.callout
                            font.weight: Font.DemiBold
                            color: AppColors.textPrimary
                        }
                        ActionGroupCard {
                            id: presetCard
                            objectName: "presetCard"
                            groupName: TracerStrings.sensitivityRange
                            Layout.fillWidth: true
                            TracerChoiceRow {
                                choice: 0
                                names: Vocabulary.texts(form.presetNames)
                                current: form.values.preset // qmllint disable
                                unsavedChoice: form.unsaved.preset // qmllint disable
                                valueKey: screen.keyPrefix ? HarnessKeys.harnessValueKey(screen.keyPrefix + ".SENS") : ""
                                rowPrefix: "presetRow:"
                                onClicked: form.setValue("preset", 0)
                            }
                            TracerChoiceRow {
                                choice: 1
                                names: Vocabulary.texts(form.presetNames)
                                current: form.values.preset // qmllint disable
                                unsavedChoice: form.unsaved.preset // qmllint disable
                                valueKey: screen.keyPrefix ? HarnessKeys.harnessValueKey(screen.keyPrefix + ".SENS") : ""
                                rowPrefix: "presetRow:"
                                onClicked: form.setValue("preset", 1)
                            }
                            TracerChoiceRow {
                                choice: 2
                                names: Vocabulary.texts(form.presetNames)
                                current: form.values.preset // qmllint disable
                                unsavedChoice: form.unsaved.preset // qmllint disable
                                valueKey: screen.keyPrefix ? HarnessKeys.harnessValueKey(screen.keyPrefix + ".SENS") : ""
                                rowPrefix: "presetRow:"
                                onClicked: form.setValue("preset", 2)
                            }
                        }
                        TracerFooter {
                            Layout.fillWidth: true
                            describes: presetCard
                            lines: TracerStrings.sensitivityRangeFooter(Vocabulary.texts(form.presetNames))
                        }
                    }
                }
            }

            TextActionButton {
                objectName: "capture_reset_button"
                Layout.fillWidth: true
                text: TracerStrings.resetTracerSettings
                destructive: true
                busy: form.isResetting
                showSpinner: form.isResetting
                onClicked: screen._confirmReset()
            }
        }
    }

    SaveButton {
        id: saveBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        hasChanges: form.hasChanges
        isSaving: form.isSaving
        onPressed: screen._save()
    }

    function _save() {
        return SaveFeedback.save(screen, form)
    }

    function _confirmReset() {
        if (form.isResetting)
            return
        SleekConfirmationDialog.show(screen, [
            { label: AppStrings.cancel, onPressed: function(dialog) { dialog.close() } },
            { label: TracerStrings.reset, isDestructive: true, onPressed: function(dialog) {
                dialog.close()
                screen._resetTracer()
            } }
        ], TracerStrings.confirmResetTitle, TracerStrings.confirmResetMessage, false, false)
    }

    // Back to the tracer editor once the reset went through.
    function _resetTracer() {
        const alive = life
        SaveFeedback.report(screen, form.resetTracer()).then(function(saved) {
            if (saved && alive.alive)
                AppContext.router.pop()
        })
    }

    // A reset whose backup cannot be saved does not start; this says why.
    BackupFailureAlert { screen: screen }
}
