import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// Covers the screen while settings are written group by group: the page
// dimmed, and a card with the title, a note, the group being written ("n of
// m") and the progress. A write cannot be stopped halfway, so there is no
// control; the card holds the keyboard focus (Tab stays on it) so nothing
// under it can be reached while it shows.
Rectangle {
    id: layer
    objectName: "settingsWriteLayer"
    property real progress: 0
    property string stepText

    color: Qt.rgba(0, 0, 0, 0.3)
    z: 100

    // Swallows pointer input meant for the page below.
    MouseArea { anchors.fill: parent; hoverEnabled: true; acceptedButtons: Qt.AllButtons; onWheel: function(w) { w.accepted = true } }
    onVisibleChanged: if (visible) card.forceActiveFocus(Qt.OtherFocusReason)
    Component.onCompleted: if (visible) card.forceActiveFocus(Qt.OtherFocusReason)

    Rectangle {
        id: card
        anchors.centerIn: parent
        width: Math.min(360, parent.width - 48)
        height: column.implicitHeight + 40
        radius: 14
        color: "white"
        focus: true
        activeFocusOnTab: true
        Accessible.role: Accessible.Dialog
        Accessible.name: TransferStrings.writingTitle
        Accessible.description: layer.stepText
        Keys.onPressed: function(event) {
            // Tab, Shift+Tab and every other key stay here while writing.
            event.accepted = true
        }

        ColumnLayout {
            id: column
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 20 }
            spacing: 12
            AppText {
                Layout.fillWidth: true
                text: TransferStrings.writingTitle
                font.pixelSize: AppFonts.title3
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignHCenter
                color: AppColors.textPrimary
            }
            AppText {
                Layout.fillWidth: true
                text: TransferStrings.writingMessage
                font.pixelSize: AppFonts.subhead
                horizontalAlignment: Text.AlignHCenter
                color: AppColors.textPrimary
            }
            ProgressBar {
                objectName: "settingsWriteBar"
                Layout.fillWidth: true
                from: 0
                to: 1
                value: layer.progress
                Accessible.name: TransferStrings.writingTitle
            }
            AppText {
                objectName: "settingsWriteStep"
                Layout.fillWidth: true
                visible: text.length > 0
                text: layer.stepText
                font.pixelSize: AppFonts.footnote
                horizontalAlignment: Text.AlignHCenter
                color: AppColors.textSecondary
            }
        }
    }
}
