import QtQuick

// A full screen with a title bar holding only the back button, and centred
// below it "Loading" above a grey spinner.
Rectangle {
    id: view
    objectName: "loadingView"
    color: AppColors.homeBackground

    TitleBar {
        id: titleBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
    }
    Column {
        anchors.centerIn: parent
        spacing: 16
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: AppStrings.loading
            font.pixelSize: AppFonts.title2
            color: AppColors.primaryBlue
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Spinner {
            anchors.horizontalCenter: parent.horizontalCenter
            color: AppColors.textSecondary
        }
    }
}
