import QtQuick

// "‹ Back" in primary blue, 30 % lighter while hovered (darker in high
// contrast, where a lighter blue drops below 4.5:1 on the light title bar).
// Asks the current screen to close in the way its unsaved-changes guard can
// intercept.
Tappable {
    id: button
    text: AppStrings.back
    readonly property color tint: !hovered ? AppColors.primaryBlue
                                           : AppContext.display.highContrast ? AppColors.darken(AppColors.primaryBlue, 0.3)
                                                                             : AppColors.lighten(AppColors.primaryBlue, 0.3)
    leftPadding: 8
    rightPadding: 10

    contentItem: Row {
        spacing: 4
        Chevron {
            anchors.verticalCenter: parent.verticalCenter
            direction: "left"
            color: button.tint
            lineWidth: 2.4
            width: 14
            height: 16
            Behavior on color { ColorAnimation { duration: 150 } }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            font.pixelSize: AppFonts.headline
            color: button.tint
            Behavior on color { ColorAnimation { duration: 150 } }
        }
    }
    onClicked: {
        if (AppContext.router)
            AppContext.router.maybePop()
    }
}
