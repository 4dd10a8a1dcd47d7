pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantor

// The action test pad: while it is open, the keys, clicks and wheel turns
// the window receives are shown here (and reach no other control); the
// pointer leaves a trail with its speed. It closes on "Stop Testing", on
// Escape held for 2 seconds and after 60 seconds without input; there is
// no back button, so a gesture cannot leave it by accident.
AppScreen {
    id: screen
    objectName: "actionTestPadScreen"
    title: TestPadStrings.title
    showBackButton: false
    readonly property ActionTestPad pad: padModel
    // Switch scanning goes on here without pausing (the pad ends by itself
    // after a minute without input), so one press always acts.
    Scan.pauses: false

    ActionTestPad {
        id: padModel
        onAnnounce: function(text) { Announcer.say(screen, text) }
        // Later: the input that ended it is still being delivered through this screen.
        onFinished: Qt.callLater(screen._close) // qmllint disable
    }
    ActionInputCapture {
        pad: padModel
        window: screen.Window.window // qmllint disable
        passThrough: stopButton // qmllint disable
    }
    Component.onCompleted: padModel.start()

    function _close() {
        Announcer.say(screen, padModel.stopReason === ActionTestPad.NoInput
                      ? TestPadStrings.stoppedIdle(Math.round(padModel.idleTimeout / 1000)) : TestPadStrings.stopped)
        if (AppContext.router && life.alive)
            AppContext.router.pop()
    }

    AppFlickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: AppScrollBar { }

        // The pad takes the wheel, Page Down and drags, so with large text the
        // view itself brings in what the input shows: the pointer area when
        // the pointer moves, the list when an event arrives.
        function reveal(item) {
            const top = item.mapToItem(scroller.contentItem, 0, 0).y
            const bottom = top + Math.min(item.height, scroller.height)
            if (top >= scroller.contentY && bottom <= scroller.contentY + scroller.height)
                return
            const wanted = top < scroller.contentY ? top - 8 : bottom - scroller.height + 8
            scroller.contentY = Math.max(0, Math.min(wanted, scroller.contentHeight - scroller.height))
        }
        Connections {
            target: padModel
            function onPointerChanged() { scroller.reveal(pointerPad) }
            function onEventsChanged() {
                if (padModel.eventCount > 0)
                    revealList.restart()
            }
        }
        // Again once the list has laid out the new entry.
        Timer {
            id: revealList
            interval: 0
            onTriggered: scroller.reveal(eventList)
        }
        Connections {
            target: eventList
            function onHeightChanged() { if (eventList.visible) scroller.reveal(eventList) }
            function onYChanged() { if (eventList.visible) scroller.reveal(eventList) }
        }
        // The view grows only once the layout has placed the list: reveal it
        // then too, else its lower part stays out of reach of the clamp above.
        onContentHeightChanged: if (eventList.visible) scroller.reveal(eventList)

        ColumnLayout {
            id: column
            x: 24
            y: 24
            width: scroller.width - 48
            spacing: 16

            // The way out first, where it is seen at any text size.
            Tappable {
                id: stopButton
                objectName: "stopTestingButton"
                Layout.fillWidth: true
                implicitHeight: Math.max(56, implicitContentHeight + 20)
                text: TestPadStrings.stopTesting
                background: Rectangle {
                    radius: 12
                    color: stopButton.hovered ? AppColors.lighten(AppColors.primaryBlue, 0.15) : AppColors.primaryBlue
                }
                contentItem: Text {
                    text: stopButton.text
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.Wrap
                    font.pixelSize: AppFonts.title2
                    font.weight: Font.DemiBold
                    color: AppColors.textOnAccent
                }
                onClicked: padModel.stop()
            }
            AppText {
                objectName: "escapeHint"
                Layout.fillWidth: true
                text: padModel.escapeDown ? TestPadStrings.keepHolding : TestPadStrings.escapeHint
                font.pixelSize: AppFonts.footnote
                color: AppColors.textValue
                describes: stopButton
            }

            // What the pad does and what it cannot show, read with the title.
            AppText {
                objectName: "padIntro"
                Layout.fillWidth: true
                text: TestPadStrings.intro + " " + TestPadStrings.howToLeave + "\n\n" + TestPadStrings.systemShortcuts
                font.pixelSize: AppFonts.body
                color: AppColors.textPrimary
                describes: screen.titleBar.titleItem
            }

            SectionHeader {
                label: TestPadStrings.pointer
            }
            Rectangle {
                id: pointerPad
                objectName: "pointerPad"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.max(120, speedText.implicitHeight + 24)
                radius: 12
                color: AppColors.card
                border.color: AppColors.divider
                border.width: 1

                Canvas {
                    id: trailCanvas
                    anchors.fill: parent
                    Accessible.ignored: true
                    onPaint: {
                        const ctx = getContext("2d")
                        ctx.reset()
                        const points = padModel.trail
                        if (points.length < 2)
                            return
                        ctx.lineWidth = 4
                        ctx.lineCap = "round"
                        ctx.lineJoin = "round"
                        ctx.strokeStyle = AppColors.accentBlue
                        ctx.beginPath()
                        for (let i = 0; i < points.length; ++i) {
                            const p = trailCanvas.mapFromItem(null, points[i].x, points[i].y)
                            if (i === 0)
                                ctx.moveTo(p.x, p.y)
                            else
                                ctx.lineTo(p.x, p.y)
                        }
                        ctx.stroke()
                    }
                    Connections {
                        target: padModel
                        function onPointerChanged() { trailCanvas.requestPaint() }
                    }
                }
                AppText {
                    id: speedText
                    objectName: "pointerSpeed"
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 12 }
                    text: TestPadStrings.speed(padModel.speedText)
                    font.pixelSize: AppFonts.headline
                    color: AppColors.textPrimary
                }
            }

            SectionHeader {
                label: TestPadStrings.received
            }
            // Where the scan highlight rests between its visits to "Stop
            // Testing": a press of the switch there is only listed.
            ColumnLayout {
                id: tryArea
                objectName: "tryYourSwitch"
                Layout.fillWidth: true
                spacing: column.spacing
                Scan.stop: true
                Accessible.role: Accessible.Grouping
                Accessible.name: TestPadStrings.tryYourSwitch

                AppText {
                    objectName: "nothingReceived"
                    visible: padModel.eventCount === 0
                    Layout.fillWidth: true
                    text: TestPadStrings.nothingYet
                    font.pixelSize: AppFonts.body
                    color: AppColors.textValue
                }
                // Newest first; each entry is one list item for assistive technology.
                Rectangle {
                    id: eventList
                    objectName: "eventList"
                    visible: padModel.eventCount > 0
                    Layout.fillWidth: true
                    implicitHeight: events.implicitHeight + 16
                    radius: 12
                    color: AppColors.card
                    Accessible.role: Accessible.List
                    Accessible.name: TestPadStrings.received

                    Column {
                        id: events
                        x: 16
                        y: 8
                        width: parent.width - 32
                        // The times count from the start of testing, not back from now.
                        RowLayout {
                            objectName: "eventListHeading"
                            width: events.width
                            spacing: 12
                            AppText {
                                Layout.fillWidth: true
                                text: TestPadStrings.newestFirst
                                font.pixelSize: AppFonts.footnote
                                color: AppColors.textValue
                            }
                            AppText {
                                objectName: "eventTimeHeading"
                                Layout.maximumWidth: events.width / 2
                                horizontalAlignment: Text.AlignRight
                                text: TestPadStrings.sinceStart
                                font.pixelSize: AppFonts.footnote
                                color: AppColors.textValue
                            }
                        }
                        Repeater {
                            model: padModel.events
                            delegate: Item {
                                id: entry
                                required property var modelData
                                required property int index
                                objectName: "event:" + entry.index
                                width: events.width
                                implicitHeight: Math.max(44, entryRow.implicitHeight + 12)
                                Accessible.role: Accessible.ListItem
                                Accessible.name: entry.modelData.spoken
                                RowLayout {
                                    id: entryRow
                                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
                                    spacing: 12
                                    AppText {
                                        objectName: "eventText"
                                        Layout.fillWidth: true
                                        text: entry.modelData.text
                                        font.pixelSize: entry.index === 0 ? AppFonts.title1 : AppFonts.title3
                                        font.weight: entry.index === 0 ? Font.DemiBold : Font.Normal
                                        color: AppColors.textPrimary
                                    }
                                    AppText {
                                        text: entry.modelData.time
                                        font.pixelSize: AppFonts.body
                                        color: AppColors.textValue
                                        wrapMode: Text.NoWrap
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
