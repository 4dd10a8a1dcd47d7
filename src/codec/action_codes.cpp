/*
 * Turns the action names shown in the app into the codes a One device stores. A mouse action name
 * gives its position in the mouse action list, and a key name gives a USB HID usage. Key names can
 * be single letters or digits, named keys, function keys F1 to F16, or a raw "Key 0x…" code. Any
 * other name gives all-zero codes.
 */
#include "action_codes.h"

#include <limits>

#include <QHash>
#include <QRegularExpression>

#include "vantor_settings_writer.h"

namespace vantor {

const QStringList &mouseActionNames()
{
    // The position in this list is the stored mouse action code, so reordering it changes what
    // devices receive: "Middle Hold" is 4.
    static const QStringList names = {
        QStringLiteral("Left Click"),   QStringLiteral("Left Hold"),   QStringLiteral("Left Double Click"),
        QStringLiteral("Middle Click"), QStringLiteral("Middle Hold"), QStringLiteral("Middle Double Click"),
        QStringLiteral("Right Click"),  QStringLiteral("Right Hold"),  QStringLiteral("Right Double Click"),
    };
    return names;
}

// The writer's name-to-code half lives here, apart from its coroutine, so that
// code without coroutines (the profile reader and its fuzz target) can use it.
ActionCodes VantorSettingsWriter::resolveActionCodes(const QString &action)
{
    // Type 0 with zero codes means no action, and any name matched nowhere below gets the same
    // result.
    if (action.isEmpty() || action == QLatin1String("None"))
        return {};
    // Mouse names are tried before key names, so "Right Click" gives {1, 0, 6}.
    if (const auto mouse = _mouseActionCode(action))
        return {1, 0, *mouse};
    if (const auto key = _keyActionCode(action))
        return {2, *key, 0};
    return {};
}

std::optional<int> VantorSettingsWriter::_mouseActionCode(const QString &action)
{
    const qsizetype index = mouseActionNames().indexOf(action);
    return index >= 0 ? std::optional<int>(int(index)) : std::nullopt;
}

std::optional<int> VantorSettingsWriter::_keyActionCode(const QString &action)
{
    // Letters ignore case: "C" and "c" both give 4 + 2 = 6. Digits "1" to "9" give 30 to 38, and
    // "0" comes from the table below as 39.
    if (action.size() == 1) {
        const char16_t c = action[0].unicode();
        if (c >= u'A' && c <= u'Z')
            return 4 + (c - u'A');
        if (c >= u'a' && c <= u'z')
            return 4 + (c - u'a');
        if (c >= u'1' && c <= u'9')
            return 29 + (c - u'0');
    }

    static const QHash<QString, int> exact = {
        {QStringLiteral("0"), 39},           {QStringLiteral("Enter"), 40},       {QStringLiteral("Escape"), 41},
        {QStringLiteral("Backspace"), 42},   {QStringLiteral("Tab"), 43},         {QStringLiteral("Space"), 44},
        {QStringLiteral("Arrow Right"), 79}, {QStringLiteral("Arrow Left"), 80}, {QStringLiteral("Arrow Down"), 81},
        {QStringLiteral("Arrow Up"), 82},
    };
    if (const auto it = exact.constFind(action); it != exact.constEnd())
        return *it;

    // F1 to F12 give 58 to 69 and F13 to F16 give 104 to 107. "F0" or "F17" match the pattern but
    // fall through, and they end as nothing because they lack the hex prefix.
    static const QRegularExpression functionKey(QStringLiteral("^F([0-9]+)$"));
    if (const auto match = functionKey.match(action); match.hasMatch()) {
        bool ok = false;
        const qlonglong n = match.captured(1).toLongLong(&ok);
        if (ok && n >= 1 && n <= 12)
            return int(57 + n);
        if (ok && n >= 13 && n <= 16)
            return int(91 + n);
    }

    static const QString hexPrefix = QStringLiteral("Key 0x");
    // A raw code such as "Key 0x2A" gives 42. The digits must all be hex, and the value must fit
    // in an int.
    if (action.startsWith(hexPrefix)) {
        const QString digits = action.mid(hexPrefix.size());
        static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]+$"));
        if (!hex.match(digits).hasMatch())
            return std::nullopt;
        bool ok = false;
        const qulonglong value = digits.toULongLong(&ok, 16);
        if (!ok || value > qulonglong(std::numeric_limits<int>::max()))
            return std::nullopt;
        return int(value);
    }
    return std::nullopt;
}

} // namespace vantor
