/*
 * Entries live in a list that is searched linearly, which keeps insertion order; set() overwrites
 * a matching key in place rather than appending a duplicate.
 */
#include "firmware_headers.h"

#include <QStringList>

namespace vantor {

void FirmwareHeaders::set(const QString &key, const QString &value)
{
    for (Entry &entry : m_entries) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    m_entries.append({key, value});
}

std::optional<QString> FirmwareHeaders::value(const QString &key) const
{
    for (const Entry &entry : m_entries) {
        if (entry.first == key)
            return entry.second;
    }
    return std::nullopt;
}

QStringList FirmwareHeaders::keys() const
{
    QStringList result;
    for (const Entry &entry : m_entries)
        result.append(entry.first);
    return result;
}

} // namespace vantor
