import QtQuick

// One theme's colours, each named for what it colours. These values are the
// standard look; HighContrastColorTokens overrides them.
QtObject {
    property color primaryBlue: "#0D41BD"
    property color accentBlue: "#2068F7"
    property color changedRow: Qt.rgba(0x20 / 255, 0x68 / 255, 0xF7 / 255, 0.30)
    property color lightBlueCard: "#DCE6FB"
    property color dialogAction: "#007AFF"
    property color destructive: "#FF3B30"
    property color divider: "#CCCCCC"
    property color disabledCheck: "#CCCCCC"
    property color shadowSubtle: Qt.rgba(0, 0, 0, 0.05)
    // White blended half-way with #F1F1F1.
    property color hoverWhite: "#F8F8F8"
    property color card: "#FFFFFF"
    property color homeBackground: "#FFFEFF"
    property color screenBackground: "#F5F6FA"
    property color textPrimary: "#1C1C1E"
    property color textSecondary: "#8E8E93"
    property color refreshButton: "#CCCCCC"
    property color focusRing: "#2068F7"
    property color success: "#34C759"
    property color error: "#FF3B30"
    // A Connect input paired but not linked.
    property color paired: "#FF9500"
    property color seed: "#0D41BD"

    // Text and strokes on the blue cards and buttons; text on the light cards.
    property color textOnAccent: "#FFFFFF"
    property color textOnLightCard: "#000000"
    property color textOnRefreshButton: "#000000"
    // A value next to a label (the Connect's action cards), and the same
    // while its action is off.
    property color textValue: "#48484A"
    // A text button's words while it is busy.
    property color textBusy: "#C7C7CC"
    // A card's outline: none in the standard look.
    property color cardBorder: "transparent"
    property color dialogBackground: "#F9F9FB"
    property color dialogBorder: Qt.rgba(0, 0, 0, 0.06)
    property color dialogActionHover: "#E5E5EA"
    property color menuBorder: Qt.rgba(0, 0, 0, 0.08)
    // What dims the screen under a dialog, and under the firmware progress.
    property color scrim: Qt.rgba(0, 0, 0, 0.35)
    property color progressScrim: Qt.rgba(0, 0, 0, 0.3)
    property color progressCard: "#FFFFFF"
    property color saveBar: Qt.rgba(1, 1, 1, 0.85)
    property color saveBarDivider: Qt.rgba(0, 0, 0, 0.06)
    property color switchTrackOff: "#D1D1D6"
    property color switchKnob: "#FFFFFF"
    property color switchKnobBorder: Qt.rgba(0, 0, 0, 0.08)
    property color sliderThumb: "#FFFFFF"
    property color thumbShadow: Qt.rgba(0, 0, 0, 0.15)
    property color scrollHandle: "#B0B0B5"
    property color scrollHandlePressed: "#8A8A8E"
    property color scrollTrack: "#E8E8EC"
    property color toastBackground: Qt.rgba(0.11, 0.11, 0.12, 0.88)
    property color textOnToast: "#FFFFFF"
    // The demo-mode marker.
    property color markerBackground: "#FFF4D6"
    property color markerBorder: "#E0B44C"
    property color markerText: "#7A5A00"
}
