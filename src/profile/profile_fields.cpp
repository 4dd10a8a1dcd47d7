/*
 * Helpers that read a profile's JSON and name the path of the field at fault in every ProfileError
 * they throw. ProfileFields wraps one object by reference, so the JSON must outlive it. It records
 * each key asked for through optional, required or skip, and finish() then throws for the first
 * member left over. The free readers check type and range and return plain values. The rounded
 * reader hands back the same whole number the device writers would keep.
 */
#include "profile_fields.h"

#include <cmath>

#include "ble_value_constraints.h"

namespace vantor::profile {

namespace {

// Names the found type for "expected X, not Y" messages. The default branch covers JSON kinds a
// profile never holds.
QString typeName(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::null: return QStringLiteral("null");
    case Json::value_t::object: return QStringLiteral("an object");
    case Json::value_t::array: return QStringLiteral("a list");
    case Json::value_t::string: return QStringLiteral("a text");
    case Json::value_t::boolean: return QStringLiteral("true or false");
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return QStringLiteral("an integer");
    case Json::value_t::number_float: return QStringLiteral("a real number");
    default: return QStringLiteral("an unreadable value");
    }
}

// Marked noreturn so each reader can fall through past its type check without an else branch.
[[noreturn]] void wrongType(const Json &value, const QString &path, const char *expected)
{
    throw ProfileError(path, QStringLiteral("expected %1, not %2").arg(QString::fromLatin1(expected), typeName(value)));
}

QString numberText(double value)
{
    // Twelve significant digits print 250.4 as "250.4" rather than with binary noise in the
    // trailing digits.
    return QString::number(value, 'g', 12);
}

} // namespace

QString memberPath(const QString &path, const char *key)
{
    const QString name = QString::fromUtf8(key);
    // An empty path gives the bare key, so top-level members read as "format" rather than
    // ".format".
    return path.isEmpty() ? name : path + QLatin1Char('.') + name;
}

QString elementPath(const QString &path, qsizetype index)
{
    // elementPath("outputs", 1) gives "outputs[1]".
    return QStringLiteral("%1[%2]").arg(path).arg(index);
}

ProfileFields::ProfileFields(const Json &value, QString path) : m_object(value), m_path(std::move(path))
{
    if (!value.is_object())
        wrongType(value, m_path, "an object");
}

const Json *ProfileFields::optional(const char *key)
{
    // The key counts as known even when it is absent, so asking for an optional member is enough
    // to satisfy finish().
    m_known.insert(key);
    const auto it = m_object.find(key);
    return it == m_object.end() ? nullptr : &*it;
}

const Json &ProfileFields::required(const char *key)
{
    if (const Json *value = optional(key))
        return *value;
    throw ProfileError(pathOf(key), QStringLiteral("missing"));
}

void ProfileFields::finish() const
{
    // Stops at the first unrequested member in the object's iteration order, so only one unknown
    // field is reported per read.
    for (auto it = m_object.begin(); it != m_object.end(); ++it) {
        if (!m_known.contains(it.key()))
            throw ProfileError(memberPath(m_path, it.key().c_str()), QStringLiteral("unknown field"));
    }
}

QString readText(const Json &value, const QString &path)
{
    if (!value.is_string())
        wrongType(value, path, "a text");
    return QString::fromStdString(value.get<std::string>());
}

std::optional<QString> readOptionalText(const Json &value, const QString &path)
{
    // A JSON null means "no text". An absent member is the caller's case, seen through optional()
    // returning null.
    if (value.is_null())
        return std::nullopt;
    if (!value.is_string())
        wrongType(value, path, "a text or null");
    return QString::fromStdString(value.get<std::string>());
}

bool readBool(const Json &value, const QString &path)
{
    if (!value.is_boolean())
        wrongType(value, path, "true or false");
    return value.get<bool>();
}

qint64 readInteger(const Json &value, const QString &path, qint64 minimum, qint64 maximum)
{
    if (!value.is_number_integer())
        wrongType(value, path, "an integer");
    // Unsigned values beyond the signed range are out of every range here.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(maximum))
        throw ProfileError(path, QStringLiteral("%1 is outside %2 to %3")
                                         .arg(QString::number(value.get<std::uint64_t>()))
                                         .arg(minimum)
                                         .arg(maximum));
    // is_number_integer covers both signed and in-range unsigned values, so this conversion is
    // exact.
    const qint64 number = value.get<qint64>();
    if (number < minimum || number > maximum)
        throw ProfileError(path, QStringLiteral("%1 is outside %2 to %3").arg(number).arg(minimum).arg(maximum));
    return number;
}

double readNumber(const Json &value, const QString &path, double minimum, double maximum)
{
    if (!value.is_number())
        wrongType(value, path, "a number");
    const double number = value.get<double>();
    // isfinite comes first because NaN fails both comparisons and would otherwise pass as in
    // range.
    if (!std::isfinite(number) || number < minimum || number > maximum)
        throw ProfileError(path, QStringLiteral("%1 is outside %2 to %3")
                                         .arg(numberText(number), numberText(minimum), numberText(maximum)));
    return number;
}

double readRoundedNumber(const Json &value, const QString &path, int minimum, int maximum)
{
    if (!value.is_number())
        wrongType(value, path, "a number");
    const double number = value.get<double>();
    // For example, 2.5 becomes 3 and -2.5 becomes -3.
    const double rounded = std::round(number); // halves away from zero, as the writers round
    // The range applies to the rounded value. With maximum 100, an input of 100.4 rounds to 100
    // and is accepted, while 100.5 rounds to 101 and is refused.
    if (!std::isfinite(number) || rounded < minimum || rounded > maximum)
        throw ProfileError(path, QStringLiteral("%1 is outside %2 to %3").arg(numberText(number)).arg(minimum).arg(maximum));
    // The model gets what the device will keep: the writers' own rounding.
    return BleValueConstraints::clampInt(minimum, maximum, number);
}

const Json &readList(const Json &value, const QString &path, std::optional<qsizetype> size)
{
    if (!value.is_array())
        wrongType(value, path, "a list");
    // The element count is enforced only when a size is given. Otherwise any length passes.
    if (size && qsizetype(value.size()) != *size)
        throw ProfileError(path, QStringLiteral("expected %1 elements, not %2").arg(*size).arg(value.size()));
    return value;
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString choiceList(const QStringList &names)
{
    QStringList quotedNames;
    for (const QString &name : names)
        quotedNames << quoted(name);
    // No names give an empty string and one name gives just that name quoted.
    if (quotedNames.size() < 2)
        return quotedNames.join(QString());
    // ["a","b","c"] becomes "a", "b" or "c", each quoted.
    const QString last = quotedNames.takeLast();
    return quotedNames.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

} // namespace vantor::profile
