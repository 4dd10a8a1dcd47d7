import QtQuick

// The bottom save bar. Without changes it shows nothing and takes no space;
// while saving the button is dimmed, shows a spinner and ignores presses.
// Screen readers hear when it appears ("Save Changes available"); when it
// goes away while it had the focus (saved), the screen gives the focus to the
// control edited last instead of leaving it nowhere.
Item {
    id: bar
    property bool hasChanges: false
    property bool isSaving: false
    property string label: AppStrings.saveChanges
    signal pressed()
    // Stays on the top level of the scan however long the screen.
    readonly property bool scanPinned: true

    property bool _hadFocus: false
    onHasChangesChanged: if (hasChanges) Announcer.say(bar, AppStrings.saveAvailable.arg(label))
    onVisibleChanged: {
        // A hidden button keeps no focus to be given back to (a closing
        // dialog would hand it to the button that is gone).
        if (!visible)
            button.focus = false
        if (visible || !_hadFocus)
            return
        _hadFocus = false
        for (let item = bar.parent; item; item = item.parent) {
            if (typeof item.focusAfterChange === "function") {
                Qt.callLater(item.focusAfterChange) // qmllint disable
                return
            }
        }
    }

    visible: hasChanges
    implicitWidth: hasChanges ? 300 : 0
    implicitHeight: hasChanges ? button.implicitHeight + 24 : 0

    // Translucent white over whatever scrolls behind it.
    Rectangle {
        anchors.fill: parent
        color: AppColors.saveBar
        Rectangle {
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 1
            color: AppColors.saveBarDivider
        }
    }

    Tappable {
        id: button
        objectName: "saveButton"
        anchors.fill: parent
        anchors.margins: 12
        // A line of its text with the usual margins: taller with large text.
        implicitHeight: Math.max(50, Math.ceil(AppFonts.headline * 1.4) + 26)
        text: bar.label
        enabled: !bar.isSaving
        focusRingRadius: 12
        Accessible.name: bar.isSaving ? qsTr("%1, saving").arg(bar.label) : bar.label

        background: Rectangle {
            radius: 12
            color: AppColors.primaryBlue
            opacity: bar.isSaving ? 0.6 : 1.0
        }
        contentItem: Item {
            Text {
                anchors.centerIn: parent
                visible: !bar.isSaving
                text: bar.label
                font.pixelSize: AppFonts.headline
                font.bold: true
                color: AppColors.textOnAccent
            }
            Spinner {
                objectName: "saveSpinner"
                anchors.centerIn: parent
                visible: bar.isSaving
                width: 22
                height: 22
                color: AppColors.textOnAccent
            }
        }
        onClicked: bar.pressed()
        // Disabled while it saves, it loses the focus, but had it: once saved
        // the focus still goes to the control edited.
        onActiveFocusChanged: {
            if (activeFocus)
                bar._hadFocus = true
            else if (bar.hasChanges && !bar.isSaving)
                bar._hadFocus = false
        }
    }
}
