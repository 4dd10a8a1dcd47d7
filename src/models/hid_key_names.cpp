/*
 * Turns a keyboard usage code into a key name, using range arithmetic and small name tables.
 */
#include "hid_key_names.h"

namespace vantor {

std::optional<QString> hidKeyName(qint64 code)
{
    // Letters start at code 4: 4 is "A" and 29 is "Z".
    if (code >= 4 && code <= 29)
        return QString(QChar(char16_t(u'A' + (code - 4))));
    // Codes 30 to 38 are the digits 1 to 9, and zero follows them at 39.
    if (code >= 30 && code <= 38)
        return QString::number(code - 29);
    if (code == 39)
        return QStringLiteral("0");
    if (code >= 40 && code <= 44) {
        // The table order follows the codes: 40 is "Enter" and 44 is "Space".
        static const char *const names[] = {"Enter", "Escape", "Backspace", "Tab", "Space"};
        return QString::fromLatin1(names[code - 40]);
    }
    if (code >= 79 && code <= 82) {
        static const char *const names[] = {"Arrow Right", "Arrow Left", "Arrow Down", "Arrow Up"};
        return QString::fromLatin1(names[code - 79]);
    }
    // 58 is F1 and 69 is F12.
    if (code >= 58 && code <= 69)
        return QStringLiteral("F%1").arg(code - 57);
    // F13 to F16 sit in a separate range: 104 minus 91 gives 13.
    if (code >= 104 && code <= 107)
        return QStringLiteral("F%1").arg(code - 91);
    return std::nullopt;
}

} // namespace vantor
