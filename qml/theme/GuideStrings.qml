pragma Singleton
import QtQuick

// The way to the user guide.
QtObject {
    readonly property string help: qsTr("Help")
    readonly property string helpDescription: qsTr("Opens the user guide in your web browser.")
}
