/*
 * Translates between key codes and key names through the shared code-to-name table, using a
 * reverse hash built on first use.
 */
#include "vconnect_keyboard_action.h"

#include "hid_key_names.h"

namespace vantor {

namespace {
// Both the name list and the reverse map cover only codes 0 to this bound, so codeForName answers
// only for names of those codes.
constexpr int lastKeyCode = 107;
}

std::optional<QString> VConnectKeyboardAction::nameForCode(qint64 code)
{
    return hidKeyName(code);
}

std::optional<int> VConnectKeyboardAction::codeForName(const QString &name)
{
    const auto &map = _displayToHid();
    const auto it = map.constFind(name);
    return it != map.constEnd() ? std::optional<int>(*it) : std::nullopt;
}

QStringList VConnectKeyboardAction::keyNames()
{
    QStringList names;
    for (int code = 0; code <= lastKeyCode; ++code) {
        if (const auto name = hidKeyName(code))
            names.append(*name);
    }
    return names;
}

const QHash<QString, int> &VConnectKeyboardAction::_displayToHid()
{
    static const QHash<QString, int> map = [] {
        QHash<QString, int> reversed;
        for (int code = 0; code <= lastKeyCode; ++code) {
            if (const auto name = hidKeyName(code))
                reversed.insert(*name, code);
        }
        return reversed;
    }();
    return map;
}

} // namespace vantor
