/*
 * Each typed accessor finds its member through _member, which treats missing and null members
 * alike. It then checks the member's JSON type and throws TypeError with a dotted path such as
 * "PR.T0.PB" when the type differs. The object is held by reference, so a ReplyFields must not
 * outlive the Json it reads.
 */
#include "reply_fields.h"

#include "errors.h"

namespace vantor {

const Json *ReplyFields::object(const Json &parent, const char *key)
{
    if (!parent.is_object())
        return nullptr;
    const auto it = parent.find(key);
    return it != parent.end() && it->is_object() ? &*it : nullptr;
}

const Json *ReplyFields::_member(const char *key) const
{
    const auto it = m_object.find(key);
    if (it == m_object.end() || it->is_null())
        return nullptr;
    return &*it;
}

void ReplyFields::_wrongType(const QString &where, const char *expected, const Json &value) const
{
    throw TypeError(QStringLiteral("Reply member \"%1\" should be %2, not %3")
                            .arg(where, QLatin1String(expected), QLatin1String(value.type_name())));
}

bool ReplyFields::has(const char *key) const
{
    return _member(key) != nullptr;
}

std::optional<qint64> ReplyFields::integer(const char *key) const
{
    const Json *value = _member(key);
    if (!value)
        return std::nullopt;
    // An integer must be a JSON integer: 3.0 sent as a float raises TypeError even though its
    // value is whole.
    if (!value->is_number_integer())
        _wrongType(m_path + u'.' + QLatin1String(key), "an integer", *value);
    return value->get<qint64>();
}

std::optional<double> ReplyFields::number(const char *key) const
{
    const Json *value = _member(key);
    if (!value)
        return std::nullopt;
    // Both integer and floating JSON numbers are accepted and returned as double.
    if (!value->is_number())
        _wrongType(m_path + u'.' + QLatin1String(key), "a number", *value);
    return value->get<double>();
}

std::optional<QString> ReplyFields::text(const char *key) const
{
    const Json *value = _member(key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        _wrongType(m_path + u'.' + QLatin1String(key), "a text", *value);
    return QString::fromStdString(value->get<std::string>());
}

const Json *ReplyFields::list(const char *key) const
{
    const Json *value = _member(key);
    // A missing or null member gives nullptr without an error, and only a present non-array
    // throws. Callers check the list size themselves.
    if (value && !value->is_array())
        _wrongType(m_path + u'.' + QLatin1String(key), "a list", *value);
    return value;
}

qint64 ReplyFields::integerAt(const Json &list, std::size_t i, const char *key) const
{
    // at() throws the JSON library's out-of-range error rather than TypeError when i is past the
    // end, so callers check the size first.
    const Json &value = list.at(i);
    if (!value.is_number_integer())
        _wrongType(QStringLiteral("%1.%2[%3]").arg(m_path, QLatin1String(key)).arg(i), "an integer", value);
    return value.get<qint64>();
}

double ReplyFields::numberAt(const Json &list, std::size_t i, const char *key) const
{
    const Json &value = list.at(i);
    if (!value.is_number())
        _wrongType(QStringLiteral("%1.%2[%3]").arg(m_path, QLatin1String(key)).arg(i), "a number", value);
    return value.get<double>();
}

} // namespace vantor
