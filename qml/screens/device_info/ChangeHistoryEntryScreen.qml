pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantor

// One change of the device's history: when, from where, and every setting
// it changed, before → after, by screen. "Undo This Change" and "Go Back to
// This Point" open the screen of the changes, which shows what would be
// written and writes it (tried first where it could stop the pointer);
// when it wrote, this screen closes with true.
AppScreen {
    id: screen
    objectName: "changeHistoryEntryScreen"
    property bool forConnect: false
    property real entryId: 0
    title: HistoryStrings.entryTitle
    readonly property alias history: history

    ChangeHistoryList {
        id: history
        appState: AppContext.appState
        forConnect: screen.forConnect
    }
    Component.onCompleted: history.openEntry(entryId)

    AppFlickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: AppScrollBar { }

        ColumnLayout {
            id: column
            x: 20
            y: 20
            width: scroller.width - 40
            spacing: 16

            AppText {
                objectName: "entryHeading"
                Layout.fillWidth: true
                describes: screen.titleBar.titleItem
                text: history.hasEntry ? history.entryTitle : HistoryStrings.entryMissing
                font.pixelSize: AppFonts.callout
                font.bold: true
                color: AppColors.textPrimary
            }
            Repeater {
                model: history.entrySections
                ColumnLayout {
                    id: section
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 8
                    SectionHeader {
                        label: section.modelData.title
                    }
                    GroupCard {
                        objectName: "entrySection"
                        Layout.fillWidth: true
                        Repeater {
                            model: section.modelData.lines
                            AppText {
                                required property string modelData
                                objectName: "entryLine"
                                // One of the change's settings: read as an item of its list.
                                Accessible.role: Accessible.ListItem
                                width: parent ? parent.width : 0
                                leftPadding: 16
                                rightPadding: 16
                                topPadding: 12
                                bottomPadding: 12
                                text: modelData
                                font.pixelSize: AppFonts.callout
                                color: AppColors.textPrimary
                            }
                        }
                    }
                }
            }
            TextActionButton {
                id: undoButton
                objectName: "undoChangeButton"
                Layout.fillWidth: true
                visible: history.hasEntry
                text: HistoryStrings.undoChange
                onClicked: screen._write("undo")
            }
            AppText {
                Layout.fillWidth: true
                visible: history.hasEntry
                describes: undoButton
                text: HistoryStrings.undoNote
                font.pixelSize: AppFonts.footnote
                color: AppColors.textSecondary
            }
            TextActionButton {
                id: goBackButton
                objectName: "goBackButton"
                Layout.fillWidth: true
                visible: history.hasEntry
                text: HistoryStrings.goBack
                onClicked: screen._write("backTo")
            }
            AppText {
                Layout.fillWidth: true
                visible: history.hasEntry
                describes: goBackButton
                text: HistoryStrings.goBackNote
                font.pixelSize: AppFonts.footnote
                color: AppColors.textSecondary
            }
        }
    }

    // `how`: "undo" or "backTo", the query of the screen of the changes.
    function _write(how) {
        const alive = life
        const base = forConnect ? "/vconnect/" : "/vone/"
        AppContext.router.push(base + "settings-changes?" + how + "=" + entryId).then(function(written) {
            if (alive.alive && written === true)
                AppContext.router.pop(true)
        })
    }
}
