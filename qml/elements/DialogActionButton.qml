import QtQuick

// One action of the confirmation dialog: the label centred, blue, or red when
// destructive; light grey while hovered; a tap runs the action's onPressed.
Tappable {
    id: button
    objectName: "dialogAction"
    property var dialogAction: ({})
    property var ownerDialog: null
    property bool roundBottom: false

    text: dialogAction.label || ""
    implicitHeight: Math.max(44, implicitContentHeight + 16)
    focusRingRadius: 4

    background: Rectangle {
        color: button.hovered ? AppColors.dialogActionHover : "transparent"
        radius: button.roundBottom ? 14 : 0
        Behavior on color { ColorAnimation { duration: 150 } }
        Rectangle {
            visible: button.roundBottom
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: parent.radius
            color: parent.color
        }
    }
    contentItem: FittedText {
        text: button.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        standardPixelSize: AppFonts.headline
        color: button.dialogAction.isDestructive ? AppColors.destructive : AppColors.dialogAction
    }
    onClicked: {
        if (typeof dialogAction.onPressed === "function")
            dialogAction.onPressed(ownerDialog)
        else if (ownerDialog)
            ownerDialog.close()
    }
}
