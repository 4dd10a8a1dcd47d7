pragma Singleton
import QtQuick

// The colours of the theme in use, each named for what it colours; screens use
// these names, never raw values. The high-contrast setting picks the set.
QtObject {
    readonly property ColorTokens standard: ColorTokens { }
    readonly property ColorTokens highContrast: HighContrastColorTokens { }
    readonly property ColorTokens tokens: AppContext.display.highContrast ? highContrast : standard

    readonly property color primaryBlue: tokens.primaryBlue
    readonly property color accentBlue: tokens.accentBlue
    readonly property color changedRow: tokens.changedRow
    readonly property color lightBlueCard: tokens.lightBlueCard
    readonly property color dialogAction: tokens.dialogAction
    readonly property color destructive: tokens.destructive
    readonly property color divider: tokens.divider
    readonly property color disabledCheck: tokens.disabledCheck
    readonly property color shadowSubtle: tokens.shadowSubtle
    readonly property color hoverWhite: tokens.hoverWhite
    readonly property color card: tokens.card
    readonly property color homeBackground: tokens.homeBackground
    readonly property color screenBackground: tokens.screenBackground
    readonly property color textPrimary: tokens.textPrimary
    readonly property color textSecondary: tokens.textSecondary
    readonly property color refreshButton: tokens.refreshButton
    readonly property color focusRing: tokens.focusRing
    readonly property color success: tokens.success
    readonly property color error: tokens.error
    readonly property color paired: tokens.paired
    readonly property color seed: tokens.seed
    readonly property color textOnAccent: tokens.textOnAccent
    readonly property color textOnLightCard: tokens.textOnLightCard
    readonly property color textOnRefreshButton: tokens.textOnRefreshButton
    readonly property color textValue: tokens.textValue
    readonly property color textBusy: tokens.textBusy
    readonly property color cardBorder: tokens.cardBorder
    readonly property color dialogBackground: tokens.dialogBackground
    readonly property color dialogBorder: tokens.dialogBorder
    readonly property color dialogActionHover: tokens.dialogActionHover
    readonly property color menuBorder: tokens.menuBorder
    readonly property color scrim: tokens.scrim
    readonly property color progressScrim: tokens.progressScrim
    readonly property color progressCard: tokens.progressCard
    readonly property color saveBar: tokens.saveBar
    readonly property color saveBarDivider: tokens.saveBarDivider
    readonly property color switchTrackOff: tokens.switchTrackOff
    readonly property color switchKnob: tokens.switchKnob
    readonly property color switchKnobBorder: tokens.switchKnobBorder
    readonly property color sliderThumb: tokens.sliderThumb
    readonly property color thumbShadow: tokens.thumbShadow
    readonly property color scrollHandle: tokens.scrollHandle
    readonly property color scrollHandlePressed: tokens.scrollHandlePressed
    readonly property color scrollTrack: tokens.scrollTrack
    readonly property color toastBackground: tokens.toastBackground
    readonly property color textOnToast: tokens.textOnToast
    readonly property color markerBackground: tokens.markerBackground
    readonly property color markerBorder: tokens.markerBorder
    readonly property color markerText: tokens.markerText

    // The colour moved the given fraction (0 to 1) towards white or black.
    function lighten(c, amount) {
        return Qt.rgba(c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a)
    }
    function darken(c, amount) {
        return Qt.rgba(c.r * (1 - amount), c.g * (1 - amount), c.b * (1 - amount), c.a)
    }
}
