import QtQuick

// The widths of texts at a font, for layouts that choose between side by
// side and one under the other before they are laid out.
FontMetrics {
    id: metrics
    // The widest word of text (words split at white space).
    function widestWord(text: string): real {
        // Measured again when the font changes (the measuring call alone
        // does not make a binding depend on it).
        void metrics.font
        let widest = 0
        const words = text.split(/\s+/)
        for (let i = 0; i < words.length; ++i)
            widest = Math.max(widest, metrics.advanceWidth(words[i]))
        return widest
    }
    // The width of text on one line.
    function lineWidth(text: string): real {
        void metrics.font
        return metrics.advanceWidth(text)
    }
}
