import QtQuick

// A screen's title bar: the back button on the left and the title centred.
Item {
    id: bar
    property string title
    property bool showBackButton: true
    implicitHeight: 56

    AppBackButton {
        id: back
        visible: bar.showBackButton
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
    }
    Text {
        objectName: "screenTitle"
        anchors.centerIn: parent
        width: Math.max(0, parent.width - 2 * (back.width + 16))
        horizontalAlignment: Text.AlignHCenter
        text: bar.title
        font.pixelSize: 18
        font.weight: Font.DemiBold
        color: AppColors.textPrimary
        elide: Text.ElideRight
        Accessible.role: Accessible.Heading
        Accessible.name: bar.title
    }
}
