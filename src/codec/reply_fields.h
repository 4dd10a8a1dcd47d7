#pragma once

#include <optional>

#include <QString>

#include "json.h"

namespace vantor {

// Typed access to the members of a device reply. A member that is missing or
// JSON null is absent; a member of another JSON type than the protocol's
// raises TypeError naming its path (e.g. "DC.T0.SL").
class ReplyFields {
public:
    ReplyFields(const Json &object, QString path) : m_object(object), m_path(std::move(path)) {}

    // The object under key, or nothing when it is missing or not an object
    // (a group or item the device did not report).
    static const Json *object(const Json &parent, const char *key);

    bool has(const char *key) const;
    std::optional<qint64> integer(const char *key) const;
    std::optional<double> number(const char *key) const;
    std::optional<QString> text(const char *key) const;
    const Json *list(const char *key) const;

    // Element i of a list that must be an integer / a number.
    qint64 integerAt(const Json &list, std::size_t i, const char *key) const;
    double numberAt(const Json &list, std::size_t i, const char *key) const;

private:
    const Json *_member(const char *key) const;
    [[noreturn]] void _wrongType(const QString &where, const char *expected, const Json &value) const;

    const Json &m_object;
    QString m_path;
};

} // namespace vantor
