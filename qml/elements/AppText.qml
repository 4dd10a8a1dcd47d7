import QtQuick

// A text a screen shows on its own (not a control's label): exposed to
// assistive technology as static text carrying its words, and wrapped rather
// than cut off when the window is narrow.
Text {
    wrapMode: Text.Wrap
    Accessible.role: Accessible.StaticText
    Accessible.name: text.replace(/\n/g, " ")
}
