import QtQuick

// "‹ Back" in primary blue, 30 % lighter while hovered (not in high contrast). Asks the current
// screen to close in the way its unsaved-changes guard can intercept.
Tappable {
    id: button
    text: AppStrings.back
    // In high contrast it keeps its colour: the lighter blue is too faint to read.
    readonly property color tint: hovered && !AppContext.display.highContrast ? AppColors.lighten(AppColors.primaryBlue, 0.3)
                                                                              : AppColors.primaryBlue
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
