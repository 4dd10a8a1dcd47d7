import QtQuick
import QtQuick.Layouts

// A label (semibold) with its value right-aligned in the remaining width,
// scaled down to stay on one line.
Item {
    id: row
    property string label
    property string value
    property string valueKey
    property bool roundTop: false
    property bool roundBottom: false

    // Taller when a large text size wraps the label.
    implicitHeight: Math.max(50, labelText.implicitHeight + 24)
    implicitWidth: 300
    Accessible.role: Accessible.StaticText
    Accessible.name: label + ": " + value
    // A fact is reached by Tab like a control, so it is read where the
    // person is (a screen reader does not visit plain text on Tab).
    activeFocusOnTab: true
    Accessible.focusable: true

    FocusRing {
        visible: row.activeFocus
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 12
        FittedText {
            id: labelText
            Layout.maximumWidth: row.width / 2
            text: row.label
            standardPixelSize: AppFonts.body
            font.weight: Font.DemiBold
            color: AppColors.textPrimary
        }
        Text {
            objectName: row.valueKey
            Layout.fillWidth: true
            Layout.fillHeight: true
            text: row.value
            horizontalAlignment: Text.AlignRight
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: AppFonts.body
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 8
            maximumLineCount: 1
            color: AppColors.textSecondary
        }
    }
}
