import QtQuick

// A screen's title bar: the back button on the left and the title centred.
// A long title wraps between words (the bar grows) instead of being cut off,
// and a word wider than the line shrinks the title instead of breaking. Where a
// word of the title has no room beside the back button (large text in a narrow
// window) the title takes a line of its own under it. The title can
// take the keyboard focus (not in the Tab order), so a screen that opens can
// hand it to an accessible element that announces the screen.
Item {
    id: bar
    property string title
    property bool showBackButton: true
    readonly property alias titleItem: titleText
    // Tab on the title: the screen's first control takes the focus (the
    // back button stays a Shift+Tab away), so the title is followed by what
    // the screen is about.
    signal tabFromTitle()
    readonly property real _besideWidth: Math.max(0, width - 2 * (back.width + 16))
    readonly property bool stacked: showBackButton && titleText.widestWordWidth > _besideWidth
    implicitHeight: stacked ? back.height + titleText.implicitHeight + 16
                            : Math.max(56, titleText.implicitHeight + 20)
    // Switch scanning takes the bar's controls as one group.
    readonly property bool scanGroup: true
    // Its Back stays on the top level of the scan however long the screen.
    readonly property bool scanPinned: true

    AppBackButton {
        id: back
        visible: bar.showBackButton
        anchors.left: parent.left
        anchors.leftMargin: 8
        y: bar.stacked ? 4 : (bar.height - height) / 2
    }
    FittedText {
        id: titleText
        objectName: "screenTitle"
        x: (bar.width - width) / 2
        y: bar.stacked ? back.y + back.height + 4 : (bar.height - height) / 2
        width: bar.stacked ? Math.max(0, bar.width - 32) : bar._besideWidth
        horizontalAlignment: Text.AlignHCenter
        text: bar.title
        standardPixelSize: AppFonts.title3
        font.weight: Font.DemiBold
        color: AppColors.textPrimary
        Accessible.role: Accessible.Heading
        Accessible.name: bar.title
        Accessible.focusable: true
        Accessible.ignored: bar.title.length === 0
        Keys.onTabPressed: function(event) {
            event.accepted = true
            bar.tabFromTitle()
        }
    }
}
