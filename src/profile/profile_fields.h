#pragma once

#include <optional>
#include <set>
#include <string>

#include <QString>
#include <QStringList>

#include "json.h"
#include "profile_error.h"

namespace vantor::profile {

// The path of a member or an element below a path: "gesture" + "bodyPart" is
// "gesture.bodyPart", "bluetoothDevices" + 1 is "bluetoothDevices[1]".
QString memberPath(const QString &path, const char *key);
QString elementPath(const QString &path, qsizetype index);

// One JSON object of a profile being read: hands out its members by name and
// refuses, at the end, any member nobody asked for (a misspelt field would
// otherwise be dropped without a word).
class ProfileFields {
public:
    ProfileFields(const Json &value, QString path);

    const QString &path() const { return m_path; }
    QString pathOf(const char *key) const { return memberPath(m_path, key); }
    // The member, or null when it is absent; a JSON null counts as present.
    const Json *optional(const char *key);
    const Json &required(const char *key);
    // A member that is read elsewhere or carries no setting.
    void skip(const char *key) { m_known.insert(key); }
    // Throws for the first member that was not asked for.
    void finish() const;

private:
    const Json &m_object;
    QString m_path;
    std::set<std::string> m_known;
};

// Readers of single values; each throws a ProfileError naming the path.
QString readText(const Json &value, const QString &path);
std::optional<QString> readOptionalText(const Json &value, const QString &path);
bool readBool(const Json &value, const QString &path);
qint64 readInteger(const Json &value, const QString &path, qint64 minimum, qint64 maximum);
// A number that the device stores rounded to a whole number (halves away
// from zero) in minimum..maximum.
double readRoundedNumber(const Json &value, const QString &path, int minimum, int maximum);
double readNumber(const Json &value, const QString &path, double minimum, double maximum);
const Json &readList(const Json &value, const QString &path, std::optional<qsizetype> size = std::nullopt);

// A text quoted for a message.
QString quoted(const QString &text);
// "a", "b" or "c", each quoted.
QString choiceList(const QStringList &names);

// A member of an enumeration by its display name; "unknown <what> ..." otherwise.
template <typename Enum>
Enum readDisplayName(const Json &value, const QString &path, const char *what)
{
    const QString name = readText(value, path);
    QStringList names;
    for (const Enum member : Enum::values()) {
        if (member.displayName() == name)
            return member;
        names << member.displayName();
    }
    throw ProfileError(path, QStringLiteral("unknown %1 %2 (expected %3)")
                                     .arg(QString::fromLatin1(what), quoted(name), choiceList(names)));
}

} // namespace vantor::profile
