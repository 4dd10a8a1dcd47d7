import QtQuick
import QtQuick.Templates as T
import Vantor

// The app's slider: accent track, the white thumb shape, a focus ring on
// keyboard focus. Without fine pointer control it still moves by its step:
// arrow keys (Left/Down lower, Right/Up raise), Page Up/Down, Home and End
// (to either end), and the accessibility interface's increase and decrease
// actions (what switch-access tools use); each of these reports moved() like
// a drag does.
//
// For screen readers the value is what the screen shows, with its unit
// (`valueText`, "275 ms"): it is the slider's description, with its range
// and the `hint` that explains the setting, and is spoken once after every
// move. The value interface of Qt 6.4 only carries the bare number, so its
// value events (spoken as "275") are stopped; it still reports the value and
// range when asked.
T.Slider {
    id: slider
    property string valueText
    property string hint
    // "from 25 ms to 2000 ms": the ends in the unit of valueText, unless the
    // owner says it otherwise.
    property string rangeText: AppStrings.sliderRange.arg(_withUnit(from)).arg(_withUnit(to))
    // The range as Qt 6.4's accessibility interface reads it (by these names).
    readonly property real minimumValue: from
    readonly property real maximumValue: to
    implicitWidth: 200
    implicitHeight: 44
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Slider
    Accessible.description: _joined(_joined(valueText, rangeText), hint)
    Component.onCompleted: AccessibleValueEvents.silence(slider)
    Accessible.onIncreaseAction: slider.stepBy(1)
    Accessible.onDecreaseAction: slider.stepBy(-1)
    Keys.onPressed: function(event) {
        const raise = event.key === Qt.Key_PageUp || event.key === Qt.Key_Up
        const lower = event.key === Qt.Key_PageDown || event.key === Qt.Key_Down
        if (raise || lower) {
            slider.stepBy(raise ? 1 : -1)
            event.accepted = true
        } else if (event.key === Qt.Key_Home || event.key === Qt.Key_End) {
            slider.stepToEnd(event.key === Qt.Key_End ? 1 : -1)
            event.accepted = true
        }
    }
    // Every move by the user: the new value as shown, once the screen has
    // worked it out.
    onMoved: Qt.callLater(slider._speakValue) // qmllint disable
    function _speakValue() {
        if (slider.activeFocus && slider.valueText.length > 0)
            Announcer.say(slider, slider.valueText)
    }

    function _joined(first, second) {
        return first.length > 0 && second.length > 0 ? first + ". " + second : first + second
    }
    // An end of the range as valueText would show it: the number, then
    // whatever follows the number in valueText (" ms", " %", " seconds").
    function _withUnit(end) {
        const decimals = stepSize > 0 && stepSize < 1 ? Math.min(3, Math.ceil(-Math.log10(stepSize))) : 0
        const number = Number(end).toFixed(decimals).replace(".", Qt.locale().decimalPoint)
        const unit = valueText.replace(/^[-+]?[\d.,\s]*\d/, "")
        return unit === valueText ? number : number + unit
    }

    // To the lowest (direction < 0) or highest value, step by step so that a
    // binding on value stays in place; one moved() for the whole way.
    function stepToEnd(direction) {
        const before = value
        for (let i = 0; i < 10000; ++i) {
            const last = value
            if (direction > 0)
                increase()
            else
                decrease()
            if (value === last)
                break
        }
        if (value !== before)
            moved()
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
