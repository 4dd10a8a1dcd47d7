/*
 * Turns a location string into a screen and its initial properties. The location is cut at '#' and
 * '?', and its path is split into segments. Those segments are compared with each pattern in the
 * order routes were added, and the first match wins. Matched ":name" segments fill a hash of raw
 * path parameters. RouteArguments wraps that hash with the parsed query and the caller's extra
 * value and hands them to the route's parameter function. Its typed readers throw ArgumentError on
 * bad integers, and resolve rethrows the error with the location named.
 */
#include "route_table.h"

#include <QJSValue>
#include <QRegularExpression>
#include <QUrl>

#include "errors.h"

namespace vantor {

std::optional<int> parseRouteInt(const QString &text)
{
    // Admits only an optional sign and decimal digits, so " 12", "0x1F", "1.0" and "" give nothing
    // before toInt is even tried.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    if (!decimal.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    // Digits outside int's range, such as "3000000000", pass the pattern but make toInt fail, so
    // they also give nothing.
    if (!ok)
        return std::nullopt;
    return value;
}

RouteArguments::RouteArguments(QHash<QString, QString> pathParameters, QUrlQuery query, QVariant extra)
    : m_path(std::move(pathParameters)), m_query(std::move(query)), m_extra(std::move(extra))
{
}

QString RouteArguments::path(const QString &name) const
{
    return m_path.value(name);
}

QString RouteArguments::pathDecoded(const QString &name) const
{
    // Decodes as UTF-8; for example "Switch%202" becomes "Switch 2".
    return QUrl::fromPercentEncoding(m_path.value(name).toUtf8());
}

int RouteArguments::pathInt(const QString &name) const
{
    const QString text = m_path.value(name);
    if (const auto value = parseRouteInt(text))
        return *value;
    // A parameter the pattern lacks reads as empty text, which fails the pattern and throws with
    // "".
    throw ArgumentError(QStringLiteral("Path parameter %1 must be a decimal integer, not \"%2\"").arg(name, text));
}

std::optional<QString> RouteArguments::query(const QString &name) const
{
    if (!m_query.hasQueryItem(name))
        return std::nullopt;
    // A key given without a value ("?isNew=") yields an empty string rather than nothing;
    // percent-escapes in the value are decoded.
    return m_query.queryItemValue(name, QUrl::FullyDecoded);
}

std::optional<int> RouteArguments::queryInt(const QString &name) const
{
    const auto text = query(name);
    // A present but non-numeric value ("tracerIndex=x") gives nothing, exactly as an absent key
    // does.
    return text ? parseRouteInt(*text) : std::nullopt;
}

QVariant RouteArguments::extraMember(const QString &name) const
{
    // QML passes script objects as QJSValue; they are read property by property, and undefined and
    // null both count as absent.
    if (m_extra.metaType() == QMetaType::fromType<QJSValue>()) {
        const QJSValue object = m_extra.value<QJSValue>();
        if (!object.isObject())
            return {};
        const QJSValue member = object.property(name);
        if (member.isUndefined() || member.isNull())
            return {};
        // Functions stay script values so the screen can call them.
        if (member.isCallable())
            return QVariant::fromValue(member);
        return member.toVariant();
    }
    // Any other value goes through toMap; a value that is not a map gives an empty map and
    // therefore an invalid QVariant.
    const QVariantMap map = m_extra.toMap();
    return map.value(name);
}

void RouteTable::add(RouteDefinition definition)
{
    m_routes.append(std::move(definition));
}

namespace {

// Splits "/a/b" into {"a", "b"}; "/" gives no segments.
QStringList segmentsOf(const QString &path)
{
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

std::optional<QHash<QString, QString>> match(const QString &pattern, const QStringList &segments)
{
    const QStringList parts = segmentsOf(pattern);
    // Segment counts must be equal, so "/vone/bt-action" never matches
    // "/vone/bt-action/:deviceNumber".
    if (parts.size() != segments.size())
        return std::nullopt;
    QHash<QString, QString> parameters;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (parts[i].startsWith(QLatin1Char(':'))) {
            // The name drops its colon, and the value stays exactly as in the location, with no
            // decoding.
            parameters.insert(parts[i].mid(1), segments[i]);
        } else if (parts[i] != segments[i]) {
            return std::nullopt;
        }
    }
    return parameters;
}

} // namespace

ResolvedRoute RouteTable::resolve(const QString &location, const QVariant &extra) const
{
    QString path = location;
    QString queryText;
    // The fragment is dropped first, so a '?' inside it is not taken as the start of a query.
    if (const qsizetype hash = path.indexOf(QLatin1Char('#')); hash >= 0)
        path.truncate(hash);
    if (const qsizetype question = path.indexOf(QLatin1Char('?')); question >= 0) {
        queryText = path.mid(question + 1);
        path.truncate(question);
    }
    if (!path.startsWith(QLatin1Char('/')))
        throw ArgumentError(QStringLiteral("No route for \"%1\": a location starts with \"/\"").arg(location));
    // An empty segment ("//" or a trailing "/") matches nothing but "/" itself.
    const QStringList segments = segmentsOf(path);
    // Without this check "/vone/home/" or "/vone//home" would match "/vone/home", because
    // segmentsOf skips empty parts.
    if (path != QLatin1String("/") && (path.endsWith(QLatin1Char('/')) || path.contains(QLatin1String("//"))))
        throw ArgumentError(QStringLiteral("No route for \"%1\"").arg(location));

    // The first match in add order wins. A route with no parameter function resolves with an empty
    // parameter map.
    for (const RouteDefinition &route : m_routes) {
        auto parameters = match(route.pattern, segments);
        if (!parameters)
            continue;
        const RouteArguments arguments(std::move(*parameters), QUrlQuery(queryText), extra);
        ResolvedRoute resolved;
        resolved.location = location;
        resolved.path = path;
        resolved.pattern = route.pattern;
        resolved.screen = route.screen;
        try {
            if (route.parameters)
                resolved.parameters = route.parameters(arguments);
        } catch (const ArgumentError &e) {
            // Only ArgumentError is reworded, for example: Cannot open "/vone/bt-action/x": Path
            // parameter deviceNumber must be a decimal integer, not "x". Any other exception
            // passes through unchanged.
            throw ArgumentError(QStringLiteral("Cannot open \"%1\": %2").arg(location, e.message()));
        }
        return resolved;
    }
    throw ArgumentError(QStringLiteral("No route for \"%1\"").arg(location));
}

} // namespace vantor
