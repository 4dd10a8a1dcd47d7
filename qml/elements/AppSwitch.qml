import QtQuick
import QtQuick.Templates as T

// An on/off switch: an accent-blue track with a white knob when on, grey when
// off. Space and Enter toggle it; it carries the focus ring of the other
// controls. The accessibility interface's toggle and press actions (what
// voice control and switch programs use) do what a click does: flip it and
// report toggled(), so the owner follows.
T.Switch {
    id: control
    implicitWidth: 52
    implicitHeight: 44
    padding: 0
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.onToggleAction: if (control.enabled) control._toggleByUser()
    Accessible.onPressAction: if (control.enabled) control._toggleByUser()

    Keys.onReturnPressed: function(event) { if (control.enabled) control._toggleByUser(); event.accepted = true }
    Keys.onEnterPressed: function(event) { if (control.enabled) control._toggleByUser(); event.accepted = true }
    // As a click or Space would: flip, then tell the owner.
    function _toggleByUser() {
        toggle()
        toggled()
    }

    indicator: Rectangle {
        x: (control.width - width) / 2
        y: (control.height - height) / 2
        width: 50
        height: 30
        radius: 15
        color: control.checked ? AppColors.accentBlue : AppColors.switchTrackOff
        Behavior on color { ColorAnimation { duration: 150 } }
        Rectangle {
            width: 26
            height: 26
            radius: 13
            y: 2
            x: control.checked ? parent.width - width - 2 : 2
            color: AppColors.switchKnob
            border.color: AppColors.switchKnobBorder
            Behavior on x { NumberAnimation { duration: 150 } }
        }
    }
    contentItem: Item { }

    HoverHandler { cursorShape: Qt.PointingHandCursor }
    FocusRing {
        target: control
        radius: 15
        visible: control.visualFocus
    }
}
