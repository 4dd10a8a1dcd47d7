import QtQuick
import QtQuick.Templates as T

// The app's slider: accent track, the white thumb shape, a focus ring on
// keyboard focus. Without fine pointer control it still moves by its step:
// arrow keys, Page Up/Down, and the accessibility interface's increase and
// decrease actions (what switch-access tools use); each of these reports
// moved() like a drag does.
T.Slider {
    id: slider
    implicitWidth: 200
    implicitHeight: 44
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Slider
    Accessible.onIncreaseAction: slider.stepBy(1)
    Accessible.onDecreaseAction: slider.stepBy(-1)
    Keys.onPressed: function(event) {
        if (event.key === Qt.Key_PageUp) {
            slider.stepBy(1)
            event.accepted = true
        } else if (event.key === Qt.Key_PageDown) {
            slider.stepBy(-1)
            event.accepted = true
        }
    }

    // One step up (direction > 0) or down, as the arrow keys do; reports
    // moved() only when the value changed, so a step at either end does
    // nothing. increase() and decrease() keep a binding on value in place.
    function stepBy(direction) {
        const before = value
        if (direction > 0)
            increase()
        else
            decrease()
        if (value !== before)
            moved()
    }

    background: Item {
        x: slider.leftPadding
        y: slider.topPadding + slider.availableHeight / 2 - height / 2
        width: slider.availableWidth
        height: 4
        Rectangle {
            anchors.fill: parent
            radius: 2
            color: AppColors.divider
        }
        Rectangle {
            width: slider.visualPosition * parent.width
            height: parent.height
            radius: 2
            color: slider.enabled ? AppColors.accentBlue : AppColors.textSecondary
        }
    }
    handle: AppSliderThumbShape {
        x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
        y: slider.topPadding + slider.availableHeight / 2 - height / 2
        FocusRing {
            radius: 15
            visible: slider.visualFocus
        }
    }
    HoverHandler {
        cursorShape: slider.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
