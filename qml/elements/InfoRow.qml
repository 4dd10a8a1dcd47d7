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

    implicitHeight: 50
    implicitWidth: 300
    Accessible.role: Accessible.StaticText
    Accessible.name: label + ": " + value

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 12
        Text {
            text: row.label
            font.pixelSize: 16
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
            font.pixelSize: 16
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 8
            maximumLineCount: 1
            color: AppColors.textSecondary
        }
    }
}
