pragma Singleton
import QtQuick

// Colours with a meaning; screens use these names, never raw values.
QtObject {
    readonly property color primaryBlue: "#0D41BD"
    readonly property color accentBlue: "#2068F7"
    readonly property color changedRow: Qt.rgba(0x20 / 255, 0x68 / 255, 0xF7 / 255, 0.30)
    readonly property color lightBlueCard: "#DCE6FB"
    readonly property color dialogAction: "#007AFF"
    readonly property color destructive: "#FF3B30"
    readonly property color divider: "#CCCCCC"
    readonly property color disabledCheck: "#CCCCCC"
    readonly property color shadowSubtle: Qt.rgba(0, 0, 0, 0.05)
    // White blended half-way with #F1F1F1.
    readonly property color hoverWhite: "#F8F8F8"
    readonly property color card: "#FFFFFF"
    readonly property color homeBackground: "#FFFEFF"
    readonly property color screenBackground: "#F5F6FA"
    readonly property color textPrimary: "#1C1C1E"
    readonly property color textSecondary: "#8E8E93"
    readonly property color refreshButton: "#CCCCCC"
    readonly property color focusRing: "#2068F7"
    readonly property color success: "#34C759"
    readonly property color error: "#FF3B30"
    readonly property color seed: "#0D41BD"

    // The colour moved the given fraction (0 to 1) towards white or black.
    function lighten(c, amount) {
        return Qt.rgba(c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a)
    }
    function darken(c, amount) {
        return Qt.rgba(c.r * (1 - amount), c.g * (1 - amount), c.b * (1 - amount), c.a)
    }
}
