import QtQuick

// A label that wraps between words: a word wider than the line shrinks the
// text (to half its size at most) instead of breaking inside the word. Give
// it a width (anchors, a layout or the control it labels) and set
// standardPixelSize, not font.pixelSize.
Text {
    id: label
    // The size the text has when each of its words fits the line.
    property int standardPixelSize: AppFonts.body
    // Inside a word only below half size, where nothing else is left.
    wrapMode: Text.Wrap
    font.pixelSize: _fittedPixelSize

    WordMetrics {
        id: metrics
        font.family: label.font.family
        font.weight: label.font.weight
        font.letterSpacing: label.font.letterSpacing
        font.pixelSize: label.standardPixelSize
    }
    // The widest word at the standard size: a layout that can give the text
    // more room (another line, a column of its own) compares its line with it.
    readonly property real widestWordWidth: metrics.widestWord(label.text)
    readonly property int _fittedPixelSize: {
        const widest = label.widestWordWidth
        const line = label.width - label.leftPadding - label.rightPadding
        if (line <= 0 || widest <= line)
            return label.standardPixelSize
        return Math.max(Math.floor(label.standardPixelSize * line / widest), Math.round(label.standardPixelSize / 2))
    }
}
