pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantor

// The Connect's tracers with their mode and location; a card opens the
// tracer's editor.
AppScreen {
    id: screen
    objectName: "vConnectTracerSummaryScreen"
    title: TracerStrings.configureTracers

    ConnectTracerSummary {
        id: summary
        appState: AppContext.appState
    }

    AppFlickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 40
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: AppScrollBar { }

        ColumnLayout {
            id: column
            x: 20
            y: 20
            width: scroller.width - 40
            spacing: 12

            AppText {
                objectName: "tracerSummaryHint"
                Layout.fillWidth: true
                text: TracerStrings.summaryHint
                font.pixelSize: AppFonts.callout
                color: AppColors.textSecondary
            }
            Repeater {
                model: summary.cards
                ColumnLayout {
                    id: entry
                    required property var modelData
                    required property int index
                    readonly property bool last: index === summary.cards.length - 1
                    Layout.fillWidth: true
                    spacing: 12
                    // The controller comes last, with its note before it.
                    AppText {
                        objectName: "controllerNote"
                        visible: entry.last
                        Accessible.ignored: !entry.last
                        describes: entry.last ? controllerCard : null
                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        text: TracerStrings.controllerNote
                        font.pixelSize: AppFonts.footnote
                        color: AppColors.textSecondary
                    }
                    TracerCard {
                        id: controllerCard
                        objectName: "tracerCard:" + entry.modelData.name
                        Layout.fillWidth: true
                        name: entry.modelData.name
                        modeName: Vocabulary.text(entry.modelData.modeName)
                        locationName: Vocabulary.text(entry.modelData.locationName)
                        onClicked: AppContext.router.push(entry.modelData.route)
                    }
                }
            }
        }
    }
}
