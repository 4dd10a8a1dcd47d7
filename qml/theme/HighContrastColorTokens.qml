import QtQuick

// The high-contrast look: every text at least 4.5:1 against what is behind
// it, focus rings, outlines and control edges at least 3:1, changed rows an
// opaque tint that keeps their text readable.
ColorTokens {
    accentBlue: "#0040C0"
    changedRow: "#D6E4FF"
    dialogAction: "#0040C0"
    destructive: "#B00020"
    divider: "#767676"
    disabledCheck: "#6E6E73"
    shadowSubtle: Qt.rgba(0, 0, 0, 0)
    hoverWhite: "#EDEDF0"
    homeBackground: "#FFFFFF"
    textPrimary: "#000000"
    textSecondary: "#3D3D42"
    focusRing: "#0040C0"
    success: "#006B2C"
    error: "#B00020"
    paired: "#8A4B00"

    textValue: "#1C1C1E"
    textBusy: "#5A5A5F"
    cardBorder: "#6E6E73"
    dialogBackground: "#FFFFFF"
    dialogBorder: "#000000"
    dialogActionHover: "#D6E4FF"
    menuBorder: "#000000"
    scrim: Qt.rgba(0, 0, 0, 0.6)
    progressScrim: Qt.rgba(0, 0, 0, 0.6)
    saveBar: "#FFFFFF"
    saveBarDivider: "#6E6E73"
    switchTrackOff: "#6E6E73"
    switchKnobBorder: "#000000"
    scrollHandle: "#6E6E73"
    scrollHandlePressed: "#3D3D42"
    scrollTrack: "#E8E8EC"
    toastBackground: "#000000"
    markerBorder: "#7A5A00"
    markerText: "#5C4300"
}
