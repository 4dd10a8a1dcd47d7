pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantor

// One tracer: where it is worn, proportional and gesture control (the
// controller: body reference), the gesture sensitivity, behaviour and speed;
// the way to its range of motion and advanced settings.
AppScreen {
    id: screen
    objectName: "vConnectTracerDetailScreen"
    property string tracerName
    title: Vocabulary.text(tracerName)
    readonly property alias form: form
    readonly property string keyPrefix: form.tracerIndex >= 0 ? "T" + form.tracerIndex : ""

    // The draft's value maps (QQmlPropertyMap) are not described to the
    // linter; their members are the fields declared in C++.
    ConnectTracerDetailForm {
        id: form
        tracerName: screen.tracerName
        appState: AppContext.appState
    }
    UnsavedChangesGuard {
        id: guard
        hasChanges: form.hasChanges
        save: screen._save
    }

    AppText {
        objectName: "tracerNotFound"
        visible: !form.tracerExists
        anchors.centerIn: parent
        text: TracerStrings.tracerNotFound
        font.pixelSize: AppFonts.headline
        color: AppColors.textSecondary
    }

    AppFlickable {
        id: scroller
        visible: form.tracerExists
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
            spacing: 8

            GroupCard {
                Layout.fillWidth: true
                DropdownRow {
                    id: locationRow
                    objectName: "locationRow"
                    text: TracerStrings.tracerLocation
                    valueKey: screen.keyPrefix ? HarnessKeys.harnessValueKey("M." + screen.keyPrefix + ".TL") : ""
                    menuName: "location"
                    valueColor: AppColors.primaryBlue
                    names: Vocabulary.texts(form.locationNames)
                    current: form.values.location // qmllint disable
                    changed: form.unsaved.location // qmllint disable
                    onChosen: function(index) { form.values.location = index }
                }
            }
            TracerNote {
                Layout.fillWidth: true
                describes: locationRow
                text: TracerStrings.tracerLocationHint
            }

            // The controller: body reference only.
            ColumnLayout {
                visible: form.isController
                Layout.fillWidth: true
                Layout.topMargin: 12
                spacing: 8
                TracerSectionHeading {
                    Layout.fillWidth: true
                    label: TracerStrings.bodyReference
                }
                TracerToggleRow {
                    id: bodyReferenceRow
                    objectName: "bodyReferenceRow"
                    Layout.fillWidth: true
                    label: TracerStrings.enableBodyReference
                    switchName: "bodyReferenceSwitch"
                    on: form.values.bodyReference // qmllint disable
                    changed: form.unsaved.bodyReference // qmllint disable
                    onToggledTo: function(value) { form.values.bodyReference = value }
                }
                TracerNote {
                    Layout.fillWidth: true
                    describes: bodyReferenceRow
                    text: TracerStrings.bodyReferenceHint
                }
            }

            // Any other tracer: proportional and gesture control.
            ColumnLayout {
                visible: !form.isController
                Layout.fillWidth: true
                Layout.topMargin: 12
                spacing: 8
                TracerSectionHeading {
                    Layout.fillWidth: true
                    label: TracerStrings.proportionalControl
                }
                TracerToggleRow {
                    id: proportionalRow
                    objectName: "proportionalRow"
                    Layout.fillWidth: true
                    label: TracerStrings.enableProportional
                    switchName: "proportionalSwitch"
                    on: form.values.proportional // qmllint disable
                    changed: form.unsaved.proportional // qmllint disable
                    onToggledTo: function(value) { form.setProportionalEnabled(value) }
                }
                TracerNote {
                    Layout.fillWidth: true
                    describes: proportionalRow
                    text: TracerStrings.proportionalHint
                }
                TracerRevealSection {
                    objectName: "proportionalSection"
                    Layout.fillWidth: true
                    shown: form.values.proportional // qmllint disable
                    content: Component {
                        FittedColumn {
                            TracerRomRow {
                                id: romRow
                                objectName: "romRow"
                                texts: form.romTexts
                                narrow: screen.width < 600
                                onClicked: screen._openSubScreen("/vconnect/tracer-rom/" + screen.tracerName)
                            }
                            TracerNote {
                                describes: romRow
                                text: TracerStrings.romHint
                            }
                        }
                    }
                }

                TracerSectionHeading {
                    Layout.fillWidth: true
                    Layout.topMargin: 12
                    label: TracerStrings.gestureControl
                }
                TracerToggleRow {
                    id: gestureRow
                    objectName: "gestureRow"
                    Layout.fillWidth: true
                    label: TracerStrings.enableGesture
                    switchName: "gestureSwitch"
                    on: form.values.gesture // qmllint disable
                    changed: form.unsaved.gesture // qmllint disable
                    onToggledTo: function(value) { form.setGestureEnabled(value) }
                }
                TracerNote {
                    Layout.fillWidth: true
                    describes: gestureRow
                    text: TracerStrings.gestureHint
                }
                TracerRevealSection {
                    objectName: "gestureSection"
                    Layout.fillWidth: true
                    shown: form.values.gesture // qmllint disable
                    content: Component {
                        FittedColumn {
                            GroupCard {
                                DropdownRow {
                                    id: sensitivityRow
                                    objectName: "sensitivityRow"
                                    text: TracerStrings.sensitivityLevel
                                    valueKey: screen.keyPrefix ? HarnessKeys.harnessValueKey("DC." + screen.keyPrefix + ".SL") : ""
                                    menuName: "sensitivity"
                                    valueColor: AppColors.primaryBlue
                                    names: Vocabulary.texts(form.sensitivityNames)
                                    current: form.values.sensitivity // qmllint disable
                                    changed: form.unsaved.sensitivity // qmllint disable
                                    onChosen: function(index) { form.values.sensitivity = index }
                                }
                            }
                            TracerNote {
                                describes: sensitivityRow
                                text: TracerStrings.sensitivityHint
                            }
                            TracerSectionHeading {
                                topPadding: 16
                                label: TracerStrings.gestureBehavior
                            }
                            ActionGroupCard {
                                id: processingCard
                                objectName: "processingCard"
                                groupName: TracerStrings.gestureBehavior
                                TracerChoiceRow {
                                    choice: 0
                                    names: Vocabulary.texts(form.processingNames)
                                    current: form.values.gestureProcessing // qmllint disable
                                    unsavedChoice: form.unsaved.gestureProcessing // qmllint disable
                                    valueKey: screen.keyPrefix ? HarnessKeys.harnessValueKey("DC." + screen.keyPrefix + ".GP") : ""
                                    rowPrefix: "processingRow:"
                                    // Both controls on: only Multi-Switch.
                                    disabled: form.processingLocked
                                    onClicked: form.chooseGestureProcessing(0)
                                }
                                TracerChoiceRow {
                                    choice: 1
                                    names: Vocabulary.texts(form.processingNames)
                                    current: form.values.gestureProcessing // qmllint disable
                                    unsavedChoice: form.unsaved.gestureProcessing // qmllint disable
                                    valueKey: screen.keyPrefix ? HarnessKeys.harnessValueKey("DC." + screen.keyPrefix + ".GP") : ""
                                    rowPrefix: "processingRow:"
                                    onClicked: form.chooseGestureProcessing(1)
                                }
                                TracerChoiceRow {
                                    choice: 2
                                    names: Vocabulary.texts(form.processingNames)
                                    current: form.values.gestureProcessing // qmllint disable
                                    unsavedChoice: form.unsaved.gestureProcessing // qmllint disable
                                    valueKey: screen.keyPrefix ? HarnessKeys.harnessValueKey("DC." + screen.keyPrefix + ".GP") : ""
                                    rowPrefix: "processingRow:"
                                    // Both controls on: only Multi-Switch.
                                    disabled: form.processingLocked
                                    onClicked: form.chooseGestureProcessing(2)
                                }
                            }
                            TracerFooter {
                                describes: processingCard
                                lines: TracerStrings.behaviorFooter(Vocabulary.texts(form.processingNames))
                            }
                            TracerSectionHeading {
                                topPadding: 16
                                label: TracerStrings.durationBetweenGestures
                            }
                            GestureSpeedCard {
                                id: gestureSpeedCard
                                objectName: "gestureSpeedCard"
                                value: form.values.gestureSpeed // qmllint disable
                                valueText: form.gestureSpeedText
                                valueKey: screen.keyPrefix ? HarnessKeys.harnessValueKey("DC." + screen.keyPrefix + ".TM") : ""
                                changed: form.unsaved.gestureSpeed // qmllint disable
                                onMoved: function(value) { form.values.gestureSpeed = value }
                            }
                            TracerNote {
                                describes: gestureSpeedCard
                                text: TracerStrings.durationHint
                            }
                        }
                    }
                }

                NavigationRow {
                    objectName: "advancedRow"
                    Layout.fillWidth: true
                    Layout.topMargin: 12
                    title: TracerStrings.advancedSettings
                    onClicked: screen._openSubScreen("/vconnect/tracer-advanced/" + screen.tracerName)
                }
            }
        }
    }

    SaveButton {
        id: saveBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        hasChanges: form.hasChanges && form.tracerExists
        isSaving: form.isSaving
        onPressed: screen._save()
    }

    // A promise of true when saved; the toast says which.
    function _save() {
        return SaveFeedback.save(screen, form)
    }

    // Unsaved changes are saved or dropped first; coming back, the screen
    // shows what the model holds.
    function _openSubScreen(route) {
        const alive = life
        guard.confirmDiscardIfNeeded(form.hasChanges, screen._save).then(function(go) {
            if (!go || !alive.alive)
                return
            AppContext.router.push(route).then(function() {
                if (alive.alive)
                    form.reload()
            })
        })
    }
}
