import QtQuick

// An explanatory text under a card, small and grey. `text` may hold <b> for
// the names it explains; `plainText` is what assistive tools read (whole: the
// text of a styled Text would reach them without its bold words, so a plain
// item stands in for it).
//
// `describes` ties the hint to the control(s) it explains (an Item or a list
// of Items): it becomes their accessible description, read with the control
// when it takes the focus and by "where am I". A target with a `hint`
// property (a slider card, a row) takes it there instead.
Text {
    id: hint
    property string plainText: text
    property var describes: null

    leftPadding: 16
    rightPadding: 16
    wrapMode: Text.Wrap
    textFormat: Text.StyledText
    font.pixelSize: AppFonts.footnote
    lineHeight: 1.2
    color: AppColors.textSecondary
    Accessible.ignored: true

    Item {
        anchors.fill: parent
        Accessible.role: Accessible.StaticText
        Accessible.name: hint.plainText.replace(/\n/g, " ")
    }

    onPlainTextChanged: _tie()
    onDescribesChanged: _tie()
    Component.onCompleted: _tie()
    function _tie() {
        const targets = Array.isArray(describes) ? describes : (describes ? [describes] : [])
        const description = plainText.replace(/\n/g, " ")
        for (let i = 0; i < targets.length; ++i) {
            const target = targets[i]
            if (!target)
                continue
            if (target.hint !== undefined)
                target.hint = description
            else
                target.Accessible.description = description
        }
    }
}
