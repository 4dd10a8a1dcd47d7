#pragma once

#include <functional>
#include <optional>

#include <QHash>
#include <QList>
#include <QString>
#include <QUrlQuery>
#include <QVariant>
#include <QVariantMap>

namespace vantor {

// What a route's parameter rule sees of one navigation: the path parameters
// exactly as they appear in the location, the query, and the attached object.
class RouteArguments {
public:
    RouteArguments(QHash<QString, QString> pathParameters, QUrlQuery query, QVariant extra);

    // A path parameter as it arrived (not decoded).
    QString path(const QString &name) const;
    // A path parameter with percent-escapes decoded (UTF-8).
    QString pathDecoded(const QString &name) const;
    // A path parameter that must be a decimal integer; anything else is an ArgumentError.
    int pathInt(const QString &name) const;
    // A decoded query value; nothing when the key is absent.
    std::optional<QString> query(const QString &name) const;
    // A query value read as a decimal integer; nothing when absent or not a number.
    std::optional<int> queryInt(const QString &name) const;
    // A member of the attached object (a map or a script object); invalid when absent.
    QVariant extraMember(const QString &name) const;
    const QVariant &extra() const { return m_extra; }

private:
    QHash<QString, QString> m_path;
    QUrlQuery m_query;
    QVariant m_extra;
};

struct RouteDefinition {
    QString pattern; // "/vone/bt-action/:deviceNumber"
    QString screen;  // QML type name of the screen
    // Turns the navigation's arguments into the screen's initial properties.
    // May throw ArgumentError for a location the route cannot serve.
    std::function<QVariantMap(const RouteArguments &)> parameters;
};

struct ResolvedRoute {
    QString location;
    QString path;
    QString pattern;
    QString screen;
    QVariantMap parameters;
};

// Paths with ":name" segments matched one segment each; the query follows "?".
class RouteTable {
public:
    void add(RouteDefinition definition);
    const QList<RouteDefinition> &definitions() const { return m_routes; }

    // The route for a location with its screen parameters. Throws ArgumentError
    // with a message naming the location when no route matches or its
    // parameters are not acceptable.
    ResolvedRoute resolve(const QString &location, const QVariant &extra = {}) const;

private:
    QList<RouteDefinition> m_routes;
};

// The application's routes.
RouteTable appRouteTable();

// Parses an integer the way route parameters are read: optional sign, decimal digits.
std::optional<int> parseRouteInt(const QString &text);

} // namespace vantor
