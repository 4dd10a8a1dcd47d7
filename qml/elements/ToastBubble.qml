import QtQuick
import QtQuick.Shapes

// One save toast: a dark translucent box 60 points above the bottom with a
// success or error icon and the message. It lives `lifetime` ms: fades in over
// the first 10 %, stays 60 %, fades out over the last 30 %, then removes itself.
// Screen readers speak it once as a notification when it appears, a moment
// after it is made (after the focus change a save makes at the same time).
Item {
    id: toast
    objectName: "saveToast"
    property string message
    property bool success: true
    property int lifetime: 2000

    z: 1000
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.bottomMargin: 60
    width: box.width
    height: box.height
    opacity: 0
    visible: false
    Accessible.role: Accessible.Notification
    Accessible.name: message
    Timer {
        interval: 60
        running: true
        onTriggered: toast.visible = true
    }

    Rectangle {
        id: box
        width: Math.min(row.implicitWidth + 32, toast.parent ? toast.parent.width - 40 : 400)
        height: row.implicitHeight + 24
        radius: 14
        color: AppColors.toastBackground
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 10
            Item {
                width: 22
                height: 22
                anchors.verticalCenter: parent.verticalCenter
                Rectangle {
                    anchors.fill: parent
                    radius: 11
                    color: toast.success ? AppColors.success : "transparent"
                }
                Shape {
                    anchors.fill: parent
                    visible: toast.success
                    ShapePath {
                        strokeColor: AppColors.textOnToast; strokeWidth: 2.4; fillColor: "transparent"
                        capStyle: ShapePath.RoundCap; joinStyle: ShapePath.RoundJoin
                        startX: 6; startY: 11.5
                        PathLine { x: 9.5; y: 15 }
                        PathLine { x: 16; y: 7.5 }
                    }
                }
                // A red warning sign for a failure.
                Shape {
                    anchors.fill: parent
                    visible: !toast.success
                    ShapePath {
                        strokeColor: AppColors.error; fillColor: AppColors.error; strokeWidth: 1
                        joinStyle: ShapePath.RoundJoin
                        startX: 11; startY: 1
                        PathLine { x: 21.5; y: 20 }
                        PathLine { x: 0.5; y: 20 }
                        PathLine { x: 11; y: 1 }
                    }
                    ShapePath {
                        strokeColor: AppColors.textOnToast; strokeWidth: 2.2; capStyle: ShapePath.RoundCap
                        startX: 11; startY: 7.5
                        PathLine { x: 11; y: 13 }
                    }
                    ShapePath {
                        strokeColor: AppColors.textOnToast; strokeWidth: 2.4; capStyle: ShapePath.RoundCap
                        startX: 11; startY: 16.5
                        PathLine { x: 11; y: 16.6 }
                    }
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: toast.message
                color: AppColors.textOnToast
                font.pixelSize: AppFonts.callout
                wrapMode: Text.Wrap
                width: Math.min(implicitWidth, (toast.parent ? toast.parent.width : 400) - 110)
            }
        }
    }

    SequentialAnimation {
        running: true
        NumberAnimation { target: toast; property: "opacity"; from: 0; to: 1; duration: toast.lifetime * 0.1 }
        PauseAnimation { duration: toast.lifetime * 0.6 }
        NumberAnimation { target: toast; property: "opacity"; from: 1; to: 0; duration: toast.lifetime * 0.3 }
        ScriptAction { script: toast.destroy() }
    }
}
