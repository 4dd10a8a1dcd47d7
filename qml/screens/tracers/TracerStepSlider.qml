import QtQuick
import QtQuick.Layouts

// A headed value with a minus step button, a slider and a plus step button;
// tinted while it differs from the stored value. The slider and both buttons
// are named after what they set ("Tilt Up", "Decrease Tilt Up"). The slider
// shows the value within its range; the text shows the value itself.
Item {
    id: card
    property string label
    property string valueText
    property string valueKey
    property real value
    property real from: 0
    property real to: 100
    property real stepSize: 1
    property bool changed: false
    // What the setting does (a HintText's `describes` sets it): read with the slider.
    property string hint
    // objectName prefix of the card and its pieces: name + "Card", "Value", "Slider", "Minus", "Plus".
    property string name
    signal stepped(int direction)
    signal moved(real value)

    objectName: name + "Card"

    // A step button's press: the value it leads to is spoken (at an end, the
    // value it stays at), once the screen has worked out its text.
    function _step(button, direction) {
        stepped(direction)
        Qt.callLater(function() { if (button.activeFocus) Announcer.say(button, card.valueText) }) // qmllint disable
    }
    implicitHeight: column.implicitHeight + 24
    implicitWidth: 300

    CardShadow { radius: 12 }
    RowBackground {
        anchors.fill: parent
        roundTop: true
        roundBottom: true
        color: card.changed ? AppColors.changedRow : AppColors.card
    }
    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
        spacing: 2
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 4
            Layout.rightMargin: 4
            AppText {
                Layout.fillWidth: true
                text: card.label
                font.pixelSize: AppFonts.body
                font.weight: Font.DemiBold
                color: AppColors.textPrimary
            }
            AppText {
                objectName: card.valueKey || card.name + "Value"
                text: card.valueText
                font.pixelSize: AppFonts.callout
                color: AppColors.textPrimary
                horizontalAlignment: Text.AlignRight
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            AppStepButton {
                id: minusButton
                objectName: card.name + "Minus"
                symbol: "minus"
                text: qsTr("Decrease %1").arg(card.label)
                onClicked: card._step(minusButton, -1)
            }
            AppSlider {
                id: slider
                objectName: card.name + "Slider"
                Layout.fillWidth: true
                from: card.from
                to: card.to
                stepSize: card.stepSize
                snapMode: AppSlider.SnapAlways
                value: card.value
                Accessible.name: card.label
                valueText: card.valueText
                hint: card.hint
                onMoved: {
                    card.moved(slider.value)
                    value = Qt.binding(function() { return card.value })
                }
            }
            AppStepButton {
                id: plusButton
                objectName: card.name + "Plus"
                symbol: "plus"
                text: qsTr("Increase %1").arg(card.label)
                onClicked: card._step(plusButton, 1)
            }
        }
    }
}
