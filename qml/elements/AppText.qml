import QtQuick

// A text a screen shows on its own (not a control's label): exposed to
// assistive technology as static text carrying its words, and wrapped rather
// than cut off when the window is narrow. An explanation of a control names
// it in `describes` (an Item or a list of Items): the text becomes the
// control's accessible description, read with it (see HintText).
Text {
    id: appText
    property var describes: null
    wrapMode: Text.Wrap
    Accessible.role: Accessible.StaticText
    Accessible.name: text.replace(/\n/g, " ")

    onTextChanged: _tie()
    onDescribesChanged: _tie()
    Component.onCompleted: _tie()
    function _tie() {
        const targets = Array.isArray(describes) ? describes : (describes ? [describes] : [])
        const description = text.replace(/\s+/g, " ")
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
