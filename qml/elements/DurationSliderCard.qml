import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T

// A card setting one duration: "Short" at the left and "Long" at the right of
// a slider, and the value text. Tinted while the value differs from the saved
// one. The slider moves by its step with the arrow keys, Page Up/Down and the
// accessibility interface's increase and decrease actions (switch access);
// every move reports the new value through moved(value).
Rectangle {
    id: card
    property real from: 0
    property real to: 100
    property real stepSize: 1
    property real value: 0
    property string valueText
    property bool changed: false
    // What the slider sets, for assistive tools: "Single Click duration".
    property string accessibleName
    readonly property alias slider: slider
    signal moved(real value)

    implicitHeight: row.implicitHeight + 24
    radius: 12
    color: AppColors.card
    CardShadow { radius: card.radius }
    Rectangle {
        anchors.fill: parent
        radius: card.radius
        color: AppColors.changedRow
        visible: card.changed
    }

    RowLayout {
        id: row
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter
                  leftMargin: 16; rightMargin: 16 }
        spacing: 10
        Text {
            text: OneScreenStrings.short_
            font.pixelSize: 14
            color: AppColors.textSecondary
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        AppSlider {
            id: slider
            objectName: "durationSlider"
            Layout.fillWidth: true
            from: card.from
            to: card.to
            stepSize: card.stepSize
            snapMode: T.Slider.SnapAlways
            value: card.value
            Accessible.name: card.accessibleName
            Accessible.description: card.valueText
            Accessible.onIncreaseAction: card._step(1)
            Accessible.onDecreaseAction: card._step(-1)
            Keys.onPressed: function(event) {
                if (event.key === Qt.Key_PageUp) {
                    card._step(1)
                    event.accepted = true
                } else if (event.key === Qt.Key_PageDown) {
                    card._step(-1)
                    event.accepted = true
                }
            }
            onMoved: card.moved(value)
        }
        Text {
            text: OneScreenStrings.long_
            font.pixelSize: 14
            color: AppColors.textSecondary
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            objectName: "durationValue"
            Layout.minimumWidth: 72
            horizontalAlignment: Text.AlignRight
            text: card.valueText
            font.pixelSize: 15
            color: AppColors.textPrimary
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    function _step(direction) {
        const next = Math.min(to, Math.max(from, slider.value + direction * stepSize))
        if (next !== slider.value)
            card.moved(next)
    }
}
