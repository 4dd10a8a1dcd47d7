import QtQuick
import QtQuick.Templates as T

// The app's slider: accent track, the white thumb shape, arrow keys step it,
// a focus ring on keyboard focus.
T.Slider {
    id: slider
    implicitWidth: 200
    implicitHeight: 44
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Slider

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
