pragma Singleton
import QtQuick

// The texts of the display settings: high contrast and text size.
QtObject {
    readonly property string displaySettings: qsTr("Display Settings")
    readonly property string highContrast: qsTr("High Contrast")
    readonly property string highContrastHint: qsTr("Darker text, stronger outlines and clearer highlights.")
    readonly property string textSize: qsTr("Text Size")
    readonly property string textSizeHint: qsTr("Larger text makes rows taller; screens scroll to show everything.")
    // A text size as a percent of the standard size.
    function percent(value) {
        return qsTr("%1 %").arg(value)
    }
}
