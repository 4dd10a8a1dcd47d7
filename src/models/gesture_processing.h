#pragma once

#include <QList>
#include <QString>

namespace vantor {

// How a tracer processes gestures (JSON key GP). The device values do not
// follow the declaration order; the compatibility rules use the members.
class GestureProcessing {
public:
    enum Value { simple, multi, pressHold };

    constexpr GestureProcessing(Value value) : m_value(value) {}
    constexpr Value value() const { return m_value; }
    constexpr int index() const { return int(m_value); }
    int rawValue() const;
    QString displayName() const;

    static QList<GestureProcessing> values();
    // multi when no member has this value.
    static GestureProcessing fromRawValue(qint64 value);

    constexpr bool operator==(const GestureProcessing &) const = default;

private:
    Value m_value;
};

} // namespace vantor
