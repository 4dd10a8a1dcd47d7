pragma Singleton
import QtQuick

// Text sizes in pixels, each the standard size times the chosen text size
// (the display settings' textScale); screens use these names, never numbers.
QtObject {
    readonly property real scale: AppContext.display.textScale / 100

    readonly property int tiny: sized(11)
    readonly property int caption: sized(12)
    readonly property int footnote: sized(13)
    readonly property int subhead: sized(14)
    readonly property int callout: sized(15)
    readonly property int body: sized(16)
    readonly property int headline: sized(17)
    readonly property int title3: sized(18)
    readonly property int title2: sized(20)
    readonly property int title1: sized(22)

    // A length that holds text (an icon beside a label, a row's height) grows with it.
    function sized(standard) {
        return Math.round(standard * scale)
    }
}
