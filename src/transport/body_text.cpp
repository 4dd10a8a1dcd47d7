/*
 * Flags bodies holding DEL or any control byte below 0x20 except tab, newline and carriage return.
 */
#include "body_text.h"

namespace vantor {

bool isNonTextBody(const QByteArray &body)
{
    for (char c : body) {
        const auto b = quint8(c);
        if ((b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F)
            return true;
    }
    return false;
}

} // namespace vantor
