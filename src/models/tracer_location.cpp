/*
 * Maps each location to its display name and back, lists every member in index order, and checks
 * raw indexes coming from the device. values() relies on the enum running without gaps from head
 * to other.
 */
#include "tracer_location.h"

namespace vantor {

QString TracerLocation::displayName() const
{
    switch (m_value) {
    case head: return QStringLiteral("Head");
    case cheek: return QStringLiteral("Cheek");
    case eyebrow: return QStringLiteral("Eyebrow");
    case jaw: return QStringLiteral("Jaw");
    case finger: return QStringLiteral("Finger");
    case wrist: return QStringLiteral("Wrist");
    case shoulder: return QStringLiteral("Shoulder");
    case knee: return QStringLiteral("Knee");
    case chest: return QStringLiteral("Chest");
    case mounted: return QStringLiteral("Mounted");
    case other: return QStringLiteral("Other");
    }
    return {};
}

QList<TracerLocation> TracerLocation::values()
{
    QList<TracerLocation> all;
    // Walks the enum by integer, so the list is in index order: head first, other last, 11 members
    // in all.
    for (int i = head; i <= other; ++i)
        all.append(TracerLocation(Value(i)));
    return all;
}

std::optional<TracerLocation> TracerLocation::fromIndex(qint64 index)
{
    // Example: 3 gives jaw, while -1 or 11 gives nothing.
    if (index < head || index > other)
        return std::nullopt;
    return TracerLocation(Value(index));
}

TracerLocation TracerLocation::fromDisplayName(const QString &name)
{
    // Matching is exact and case-sensitive, so "head" in lower case matches no member and also
    // ends in the head fallback.
    for (TracerLocation location : values()) {
        if (location.displayName() == name)
            return location;
    }
    return head;
}

} // namespace vantor
