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

std::optional<Json> parseBodyAsJson(const QByteArray &body)
{
    const QByteArray utf8 = bodyAsText(body).toUtf8();
    Json parsed = Json::parse(utf8.constBegin(), utf8.constEnd(), nullptr, false);
    if (parsed.is_discarded())
        return std::nullopt;
    return parsed;
}

std::optional<qint64> resultCodeOf(const QByteArray &body)
{
    const auto parsed = parseBodyAsJson(body);
    if (!parsed || !parsed->is_object())
        return std::nullopt;
    const auto it = parsed->find("RSLT");
    if (it == parsed->end() || !it->is_number_integer())
        return std::nullopt;
    return it->get<qint64>();
}

} // namespace vantor
