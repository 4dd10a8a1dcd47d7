pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantor

// The largest tilt angles of one tracer that proportional control maps to
// the whole mouse range.
AppScreen {
    id: screen
    objectName: "vConnectTracerRomScreen"
    property string tracerName
    title: TracerStrings.rangeOfMotion
    readonly property alias form: form

    ConnectTracerRomForm {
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
            spacing: 20

            AppText {
                objectName: "romIntro"
                describes: screen.titleBar.titleItem
                Layout.fillWidth: true
                text: TracerStrings.romIntro
                // One sentence after the other, without the paragraph break.
                Accessible.name: text.replace(/\s+/g, " ")
                font.pixelSize: AppFonts.callout
                color: AppColors.textSecondary
            }
            Repeater {
                // The draft's value maps (QQmlPropertyMap) are not described
                // to the linter; their members are the fields declared in C++.
                model: [
                    { field: "tiltUp", label: TracerStrings.tiltUp },
                    { field: "tiltDown", label: TracerStrings.tiltDown },
                    { field: "tiltLeft", label: TracerStrings.tiltLeft },
                    { field: "tiltRight", label: TracerStrings.tiltRight }
                ]
                TracerStepSlider {
                    required property var modelData
                    Layout.fillWidth: true
                    name: modelData.field
                    label: modelData.label
                    value: form.values[modelData.field] // qmllint disable
                    valueText: form.angleTexts[modelData.field]
                    changed: form.unsaved[modelData.field] // qmllint disable
                    from: form.angleMin
                    to: form.angleMax
                    stepSize: 1
                    onStepped: function(direction) { form.step(modelData.field, direction) }
                    onMoved: function(value) { form.setFromSlider(modelData.field, value) }
                }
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
}
