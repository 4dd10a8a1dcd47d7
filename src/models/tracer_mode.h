#pragma once

#include <QList>
#include <QString>

namespace vantor {

// Operating mode of a tracer (JSON key TT).
class TracerMode {
public:
    enum Value { off, bodyReference, proportionalAndGesture, gesture, proportional };

    constexpr TracerMode(Value value) : m_value(value) {}
    constexpr Value value() const { return m_value; }
    constexpr int index() const { return int(m_value); }
    constexpr int rawValue() const { return int(m_value); }
    QString displayName() const;

    static QList<TracerMode> values();
    // off when no member has this value.
    static TracerMode fromRawValue(qint64 value);

    constexpr bool operator==(const TracerMode &) const = default;

private:
    Value m_value;
};

} // namespace vantor
