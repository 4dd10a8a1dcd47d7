pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts

// Small grey lines, each with a name in bold: `lines` holds for each line
// [name, rest] or [before, name, rest]. The rest wraps beside the name.
// `describes` ties the whole text to the control(s) it explains, as their
// accessible description (see HintText).
ColumnLayout {
    id: footer
    property var lines: []
    property var describes: null
    readonly property string plainText: lines.map(function(line) { return line.join("") }).join(" ")
    onPlainTextChanged: _tie()
    onDescribesChanged: _tie()
    Component.onCompleted: _tie()
    function _tie() {
        const targets = Array.isArray(describes) ? describes : (describes ? [describes] : [])
        for (let i = 0; i < targets.length; ++i) {
            if (targets[i])
                targets[i].Accessible.description = plainText
        }
    }
    spacing: 4
    Repeater {
        model: footer.lines
        RowLayout {
            id: line
            required property var modelData
            readonly property bool hasBefore: modelData.length > 2
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            spacing: 0
            AppText {
                visible: line.hasBefore
                text: line.hasBefore ? line.modelData[0] : ""
                font.pixelSize: AppFonts.footnote
                color: AppColors.textSecondary
                wrapMode: Text.NoWrap
            }
            AppText {
                Layout.alignment: Qt.AlignTop
                text: line.modelData[line.hasBefore ? 1 : 0]
                font.pixelSize: AppFonts.footnote
                font.bold: true
                color: AppColors.textSecondary
                wrapMode: Text.NoWrap
            }
            AppText {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                text: line.modelData[line.hasBefore ? 2 : 1]
                font.pixelSize: AppFonts.footnote
                color: AppColors.textSecondary
            }
        }
    }
}
