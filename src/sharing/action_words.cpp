/*
 * Turns an action name into a short sentence for the setup sheet. actionInWords tries its cases in
 * a fixed order: an empty or "None" name, then a Connect keyboard switch redirected to its key,
 * then a single letter or digit, then a named key found by isKeyName, then a mouse button or
 * device command from the mouseWords table with any leading "Mouse " removed, and last the name
 * quoted through nameText. The table's sentences are marked with QT_TRANSLATE_NOOP in the
 * "SetupSheet" context, and they are translated only when they are looked up.
 */
#include "action_words.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace vantor {

namespace {

// Mouse buttons, as the One ("Left Click") and the Connect ("Mouse Left
// Click") name them.
struct MouseWords {
    // Compared exactly with the action name after any "Mouse " prefix has been removed.
    const char *name;
    // Untranslated source text, passed to translate with the same context when the entry matches.
    const char *words;
};
// The "Hold" and "Press & Hold" names give the same sentence; every name is distinct, so the order
// of entries does not change the result.
const MouseWords mouseWords[] = {
    {"Left Click", QT_TRANSLATE_NOOP("SetupSheet", "clicks the left mouse button")},
    {"Middle Click", QT_TRANSLATE_NOOP("SetupSheet", "clicks the middle mouse button")},
    {"Right Click", QT_TRANSLATE_NOOP("SetupSheet", "clicks the right mouse button")},
    {"Left Double Click", QT_TRANSLATE_NOOP("SetupSheet", "double-clicks the left mouse button")},
    {"Middle Double Click", QT_TRANSLATE_NOOP("SetupSheet", "double-clicks the middle mouse button")},
    {"Right Double Click", QT_TRANSLATE_NOOP("SetupSheet", "double-clicks the right mouse button")},
    {"Left Hold", QT_TRANSLATE_NOOP("SetupSheet", "holds the left mouse button down")},
    {"Middle Hold", QT_TRANSLATE_NOOP("SetupSheet", "holds the middle mouse button down")},
    {"Right Hold", QT_TRANSLATE_NOOP("SetupSheet", "holds the right mouse button down")},
    {"Left Press & Hold", QT_TRANSLATE_NOOP("SetupSheet", "holds the left mouse button down")},
    {"Middle Press & Hold", QT_TRANSLATE_NOOP("SetupSheet", "holds the middle mouse button down")},
    {"Right Press & Hold", QT_TRANSLATE_NOOP("SetupSheet", "holds the right mouse button down")},
    {"Left Hold Toggle", QT_TRANSLATE_NOOP("SetupSheet", "presses or releases the left mouse button, in turn")},
    {"Middle Hold Toggle", QT_TRANSLATE_NOOP("SetupSheet", "presses or releases the middle mouse button, in turn")},
    {"Right Hold Toggle", QT_TRANSLATE_NOOP("SetupSheet", "presses or releases the right mouse button, in turn")},
    {"Scroll Toggle", QT_TRANSLATE_NOOP("SetupSheet", "turns scrolling on or off")},
    {"Mouse Cursor", QT_TRANSLATE_NOOP("SetupSheet", "moves the mouse pointer")},
    {"Pause/Resume", QT_TRANSLATE_NOOP("SetupSheet", "pauses or resumes the device")},
    {"Next Device", QT_TRANSLATE_NOOP("SetupSheet", "switches to the next host")},
    {"Sleep", QT_TRANSLATE_NOOP("SetupSheet", "puts the device to sleep")},
};

bool isKeyName(const QString &name)
{
    // Static, so the pattern is built once; it is anchored, so the whole name must match: "F12"
    // and "Key 0x1B" match, "F123" and "Arrow Back" do not.
    static const QRegularExpression keys(
            QStringLiteral(R"(^(Enter|Escape|Backspace|Tab|Space|F\d{1,2}|Arrow (Up|Down|Left|Right)|Key 0x[0-9A-Fa-f]{1,2})$)"));
    return keys.match(name).hasMatch();
}

} // namespace

QString actionInWords(const QString &actionName, const NameText &nameText, const std::optional<QString> &keyboardKey)
{
    // Only quoted names and key names go through nameText; letters, digits and table sentences are
    // never passed to it.
    const auto shown = [&nameText](const QString &name) { return nameText ? nameText(name) : name; };
    // Trimmed first, so " None " and an all-space name both read as doing nothing.
    const QString name = actionName.trimmed();
    if (name.isEmpty() || name == QLatin1String("None"))
        return QCoreApplication::translate("SetupSheet", "does nothing");
    // The recursive call passes no keyboardKey, so the redirection happens at most once; a switch
    // whose key is "a" reads "types the letter A".
    if (keyboardKey && !keyboardKey->isEmpty() && name.startsWith(QLatin1String("Switch ")))
        return actionInWords(*keyboardKey, nameText);
    // Letters are shown upper-cased: "z" gives "types the letter Z".
    if (name.size() == 1 && name[0].isLetter())
        return QCoreApplication::translate("SetupSheet", "types the letter %1").arg(name.toUpper());
    if (name.size() == 1 && name[0].isDigit())
        return QCoreApplication::translate("SetupSheet", "types the digit %1").arg(name);
    if (isKeyName(name))
        return QCoreApplication::translate("SetupSheet", "presses the %1 key").arg(shown(name));
    // Six is the length of "Mouse ", so "Mouse Left Click" becomes "Left Click"; "Mouse Cursor"
    // stays whole because the table lists it under that name.
    const QString mouseName = name.startsWith(QLatin1String("Mouse ")) && name != QLatin1String("Mouse Cursor")
                                      ? name.mid(6)
                                      : name;
    for (const MouseWords &entry : mouseWords) {
        // Translating entry.words here works because QT_TRANSLATE_NOOP left the source text
        // unchanged in the table.
        if (mouseName == QLatin1String(entry.name))
            return QCoreApplication::translate("SetupSheet", entry.words);
    }
    // Any name no case above recognised, quoted as nameText shows it.
    return QCoreApplication::translate("SetupSheet", "acts as “%1”").arg(shown(name));
}

} // namespace vantor
