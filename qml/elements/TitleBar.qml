import QtQuick

// A screen's title bar: the back button on the left and the title centred.
// A title too long for the centre takes the width beside the back button; a
// longer one wraps between words onto a second line (the bar grows), and a
// word wider than the line shrinks the title instead of breaking. The title can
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
    implicitHeight: Math.max(56, titleText.implicitHeight + 20)
    // Switch scanning takes the bar's controls as one group.
    readonly property bool scanGroup: true

    AppBackButton {
        id: back
        visible: bar.showBackButton
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
    }
    TextMetrics {
        id: titleLine
        font: titleText.font
        text: bar.title
    }
    readonly property real _centredWidth: Math.max(0, width - 2 * ((back.visible ? back.width : 0) + 16))
    readonly property bool _centred: titleLine.advanceWidth <= _centredWidth
    Text {
        id: titleText
        objectName: "screenTitle"
        anchors.verticalCenter: parent.verticalCenter
        x: bar._centred ? (parent.width - width) / 2 : (back.visible ? back.x + back.width + 8 : 16)
        width: bar._centred ? bar._centredWidth : Math.max(0, parent.width - x - 16)
        horizontalAlignment: bar._centred ? Text.AlignHCenter : Text.AlignLeft
        text: bar.title
        font.pixelSize: AppFonts.title3
        font.weight: Font.DemiBold
        color: AppColors.textPrimary
        wrapMode: Text.WordWrap
        fontSizeMode: Text.Fit
        maximumLineCount: 2
        minimumPixelSize: Math.round(AppFonts.title3 / 2)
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
