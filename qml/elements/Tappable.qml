import QtQuick
import QtQuick.Templates as T

// Base of every tappable element: at least 44 x 44, reachable with Tab,
// operable with Space and Enter, a focus ring for keyboard focus, a hover flag
// and the click cursor, and an accessible button role named after its text.
T.AbstractButton {
    id: control

    property real focusRingRadius: 8

    implicitWidth: Math.max(44, implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(44, implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 0
    hoverEnabled: enabled
    focusPolicy: Qt.StrongFocus

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: if (control.enabled) control.clicked()

    Keys.onReturnPressed: function(event) { if (control.enabled) control.clicked(); event.accepted = true }
    Keys.onEnterPressed: function(event) { if (control.enabled) control.clicked(); event.accepted = true }

    HoverHandler {
        cursorShape: control.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
    }

    FocusRing {
        target: control
        radius: control.focusRingRadius
        visible: control.visualFocus
    }
}
