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

    FontMetrics {
        id: metrics
        font.family: label.font.family
        font.weight: label.font.weight
        font.letterSpacing: label.font.letterSpacing
        font.pixelSize: label.standardPixelSize
    }
    readonly property int _fittedPixelSize: {
        let widest = 0
        const words = label.text.split(/\s+/)
        for (let i = 0; i < words.length; ++i)
            widest = Math.max(widest, metrics.advanceWidth(words[i]))
        const line = label.width - label.leftPadding - label.rightPadding
        if (line <= 0 || widest <= line)
            return label.standardPixelSize
        return Math.max(Math.floor(label.standardPixelSize * line / widest), Math.round(label.standardPixelSize / 2))
    }
}
