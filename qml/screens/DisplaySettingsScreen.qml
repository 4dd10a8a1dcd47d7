pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantor

// The app's settings, by section: the display (high contrast, the text size)
// and tried movement settings. A choice applies at once and is remembered for
// the next start.
AppScreen {
    id: screen
    objectName: "displaySettingsScreen"
    title: TrialStrings.settings
    readonly property DisplaySettings display: DisplaySettings

    // One offered text size.
    component TextScaleRow: ActionItemRow {
        required property int scale
        objectName: "textScale:" + scale
        label: DisplayStrings.percent(scale)
        selected: AppContext.display.textScale === scale
        onClicked: AppContext.display.textScale = scale
    }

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
            spacing: 8

            SectionHeader {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                label: TrialStrings.display
            }
            GroupCard {
                Layout.fillWidth: true
                Item {
                    implicitHeight: Math.max(52, contrastRow.implicitHeight + 16)
                    RowLayout {
                        id: contrastRow
                        anchors.fill: parent
                        anchors.leftMargin: 16
                        anchors.rightMargin: 8
                        AppText {
                            Layout.fillWidth: true
                            text: DisplayStrings.highContrast
                            font.pixelSize: AppFonts.body
                            color: AppColors.textPrimary
                        }
                        AppSwitch {
                            id: highContrastSwitch
                            objectName: "highContrastSwitch"
                            checked: screen.display.highContrast
                            Accessible.name: DisplayStrings.highContrast
                            onToggled: {
                                screen.display.highContrast = checked
                                checked = Qt.binding(function() { return screen.display.highContrast })
                            }
                        }
                    }
                }
            }
            HintText {
                Layout.fillWidth: true
                describes: highContrastSwitch
                text: DisplayStrings.highContrastHint
            }

            SectionHeader {
                Layout.fillWidth: true
                Layout.topMargin: 16
                wrapMode: Text.Wrap
                label: DisplayStrings.textSize
            }
            ActionGroupCard {
                id: textScaleCard
                objectName: "textScaleCard"
                groupName: DisplayStrings.textSize
                Layout.fillWidth: true
                TextScaleRow { scale: 100 }
                TextScaleRow { scale: 125 }
                TextScaleRow { scale: 150 }
                TextScaleRow { scale: 200 }
            }
            HintText {
                Layout.fillWidth: true
                describes: textScaleCard
                text: DisplayStrings.textSizeHint
            }
            SwitchAccessSection {
                Layout.fillWidth: true
            }

            // Last on the page, out of sight when it opens. (A repeater: a
            // loader cannot make a component bound to this file.)
            FirstFrameGate { id: firstFrame }
            Repeater {
                model: firstFrame.open ? 1 : 0
                TrialSettingsSection {
                    Layout.fillWidth: true
                }
            }
        }
    }
}
