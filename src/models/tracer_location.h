#pragma once

#include <optional>

#include <QList>
#include <QString>

namespace vantor {

// Where a tracer is worn (JSON key TL; device value = index).
class TracerLocation {
public:
    enum Value { head, cheek, eyebrow, jaw, finger, wrist, shoulder, knee, chest, mounted, other };

    constexpr TracerLocation(Value value) : m_value(value) {}
    constexpr Value value() const { return m_value; }
    constexpr int index() const { return int(m_value); }
    QString displayName() const;

    static QList<TracerLocation> values();
    // The member at this index, or nothing outside 0 to 10.
    static std::optional<TracerLocation> fromIndex(qint64 index);
    // head when no member has this display name.
    static TracerLocation fromDisplayName(const QString &name);

    constexpr bool operator==(const TracerLocation &) const = default;

private:
    Value m_value;
};

} // namespace vantor
