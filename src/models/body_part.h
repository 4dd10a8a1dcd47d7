#pragma once

#include <optional>

#include <QList>

#include "motion_type.h"

namespace vantor {

// Where the One is worn (JSON key BP; device value = index).
class BodyPart {
public:
    enum Value { auto_, head, eyebrow, cheek, jaw, shoulder, elbow, hand, finger, knee, foot, other };

    constexpr BodyPart(Value value) : m_value(value) {}
    constexpr Value value() const { return m_value; }
    constexpr int index() const { return int(m_value); }
    constexpr int deviceValue() const { return int(m_value); }
    MotionType defaultMotionType() const;

    static QList<BodyPart> values();
    // The member at this index, or nothing outside 0 to 11.
    static std::optional<BodyPart> fromIndex(qint64 index);

    constexpr bool operator==(const BodyPart &) const = default;
    constexpr auto operator<=>(const BodyPart &) const = default;

private:
    Value m_value;
};

} // namespace vantor
