import QtQuick

// "App Version " and the application's version, in small grey text; empty
// until the version has been looked up.
Text {
    id: versionText
    objectName: "appVersionText"
    font.pixelSize: AppFonts.caption
    color: AppColors.textSecondary
    horizontalAlignment: Text.AlignHCenter
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    // Asked once the text is shown, like the platform's asynchronous lookup.
    Timer {
        interval: 0
        running: true
        onTriggered: versionText.text = AppStrings.appVersionPrefix + Qt.application.version
    }
}
