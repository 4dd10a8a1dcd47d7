import QtQuick
import QtQuick.Layouts

// A full-width white row holding one text action (blue, or red when
// destructive); while busy the text is light grey and taps do nothing, and
// with `showSpinner` a small spinner stands at its right.
Tappable {
    id: button
    property bool destructive: false
    property bool busy: false
    property bool showSpinner: false
    property bool roundTop: true
    property bool roundBottom: true

    enabled: !busy
    implicitHeight: Math.max(52, implicitContentHeight + 16)
    focusRingRadius: 12
    Accessible.name: busy ? qsTr("%1, busy").arg(text) : text

    background: RowBackground {
        roundTop: button.roundTop
        roundBottom: button.roundBottom
        color: button.hovered ? AppColors.hoverWhite : AppColors.card
        // A button standing alone is outlined in the high-contrast look (in a card, the card is).
        Rectangle {
            visible: button.roundTop && button.roundBottom && AppColors.cardBorder.a > 0
            anchors.fill: parent
            anchors.margins: -1
            radius: 13
            color: "transparent"
            border.color: AppColors.cardBorder
        }
    }
    contentItem: RowLayout {
        spacing: 8
        FittedText {
            Layout.leftMargin: 16
            Layout.fillWidth: true
            text: button.text
            standardPixelSize: AppFonts.body
            color: button.busy ? AppColors.textBusy : (button.destructive ? AppColors.destructive : AppColors.dialogAction)
        }
        Spinner {
            objectName: "busySpinner"
            Layout.rightMargin: 16
            visible: button.showSpinner
            implicitWidth: 18
            implicitHeight: 18
        }
    }
}
