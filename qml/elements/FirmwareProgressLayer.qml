import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// Covers the screen while a firmware update runs: the page dimmed, and a card
// with the texts, the manager's progress, the transfer rate and time left,
// and a "Cancel" link. Modal for the keyboard too: it takes the focus, and
// Tab and Shift+Tab cycle only through its own controls, so nothing under it
// (such as "Reset Device Settings") can be reached while it shows.
Rectangle {
    id: layer
    objectName: "progressLayer"
    property real progress: 0
    property string rateText
    property string timeLeftText
    signal cancelRequested()

    // The progress is spoken every 10 % and at least every 10 s while it
    // moves (a changed value alone is not voiced while the focus is on "Cancel").
    property int _spokenPercent: 0
    property double _spokenAt: Date.now()
    onProgressChanged: _speakProgress()
    function _speakProgress() {
        const percent = Math.floor(progress * 100)
        if (!visible || percent <= _spokenPercent || percent >= 100)
            return
        const nextStep = (Math.floor(_spokenPercent / 10) + 1) * 10
        if (percent < nextStep && Date.now() - _spokenAt < 10000)
            return
        _spokenPercent = percent
        _spokenAt = Date.now()
        Announcer.say(layer, DeviceInfoStrings.updateProgress(percent))
    }

    color: AppColors.progressScrim
    z: 100

    // Swallows pointer input meant for the page below.
    MouseArea { anchors.fill: parent; hoverEnabled: true; acceptedButtons: Qt.AllButtons; onWheel: function(w) { w.accepted = true } }
    onVisibleChanged: {
        if (!visible)
            return
        _spokenPercent = 0
        _spokenAt = Date.now()
        cancelLink.forceActiveFocus(Qt.TabFocusReason)
    }
    Component.onCompleted: if (visible) cancelLink.forceActiveFocus(Qt.TabFocusReason)

    // Focus that lands elsewhere on the covered screen (a click, the screen
    // placing its own) comes back; dialogs above the screen keep theirs.
    readonly property Item _focused: visible ? Window.activeFocusItem : null
    // The linter of Qt 6.4 takes Qt.callLater for a property of unknown kind.
    on_FocusedChanged: if (visible && _focused && _covers(_focused) && !_holds(_focused)) Qt.callLater(_reclaimFocus) // qmllint disable
    function _reclaimFocus() {
        const item = Window.activeFocusItem
        if (visible && item && _covers(item) && !_holds(item))
            cancelLink.forceActiveFocus(Qt.TabFocusReason)
    }
    function _covers(item) {
        for (let p = item; p; p = p.parent) {
            if (p === layer.parent)
                return true
        }
        return false
    }
    function _cycle(forward) {
        let next = Window.activeFocusItem ? Window.activeFocusItem.nextItemInFocusChain(forward) : null
        if (!next || !_holds(next))
            next = cancelLink
        // The focus chain hands back items typed as QObject to the linter.
        next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason) // qmllint disable
    }
    function _holds(item) {
        for (let p = item; p; p = p.parent) {
            if (p === layer)
                return true
        }
        return false
    }

    Rectangle {
        anchors.centerIn: parent
        width: Math.min(360, parent.width - 48)
        height: column.implicitHeight + 40
        radius: 14
        color: AppColors.progressCard
        Accessible.role: Accessible.Dialog
        Accessible.name: DeviceInfoStrings.updateInProgress

        ColumnLayout {
            id: column
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 20 }
            spacing: 12
            AppText {
                Layout.fillWidth: true
                text: DeviceInfoStrings.updateInProgress
                font.pixelSize: AppFonts.title3
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignHCenter
                color: AppColors.textPrimary
            }
            AppText {
                objectName: "progressMessage"
                Layout.fillWidth: true
                text: DeviceInfoStrings.updateInProgressMessage
                font.pixelSize: AppFonts.subhead
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: AppColors.textPrimary
            }
            ProgressBar {
                objectName: "progressBar"
                Layout.fillWidth: true
                // In percent, so where-am-I and progress reports give the value.
                from: 0
                to: 100
                value: layer.progress * 100
                Accessible.name: DeviceInfoStrings.updateInProgress
            }
            RowLayout {
                Layout.fillWidth: true
                visible: layer.rateText.length > 0
                AppText {
                    objectName: "transferRate"
                    text: layer.rateText
                    font.pixelSize: AppFonts.footnote
                    color: AppColors.textSecondary
                }
                Item { Layout.fillWidth: true }
                AppText {
                    objectName: "timeLeft"
                    text: layer.timeLeftText
                    font.pixelSize: AppFonts.footnote
                    color: AppColors.textSecondary
                }
            }
            Tappable {
                id: cancelLink
                objectName: "progressCancel"
                Layout.alignment: Qt.AlignHCenter
                text: AppStrings.cancel
                leftPadding: 12
                rightPadding: 12
                contentItem: Text {
                    text: cancelLink.text
                    font.pixelSize: AppFonts.body
                    font.underline: cancelLink.hovered
                    color: AppColors.dialogAction
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: layer.cancelRequested()
                // A control takes Tab itself before its parents see it: each
                // control of the layer passes it to the layer's own cycle.
                Keys.onTabPressed: function(event) { layer._cycle(true); event.accepted = true }
                Keys.onBacktabPressed: function(event) { layer._cycle(false); event.accepted = true }
            }
        }
    }
}
