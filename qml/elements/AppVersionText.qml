import QtQuick

// "App Version " and the application's version, in small grey text; empty
// until the version has been looked up.
Text {
    id: versionText
    objectName: "appVersionText"
    font.pixelSize: AppFonts.caption
    color: AppColors.textSecondary
    horizontalAlignment: Text.AlignHCenter
    // Exposed from the start with its words, so that filling the text in
    // later raises no text change that a screen reader would read out each
    // time a screen with it opens.
    Accessible.ignored: true
    Item {
        anchors.fill: parent
        Accessible.role: Accessible.StaticText
        Accessible.name: AppStrings.appVersionPrefix + Qt.application.version
    }
    // Asked once the text is shown, like the platform's asynchronous lookup.
    Timer {
        interval: 0
        running: true
        onTriggered: versionText.text = AppStrings.appVersionPrefix + Qt.application.version
    }
}
