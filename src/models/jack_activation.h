#pragma once

#include <QList>
#include <QString>

namespace vantor {

// Switch activation assigned to a gesture of the One's jack (device value = index).
class JackActivation {
public:
    enum Value { none, shortPress, longPress };

    constexpr JackActivation(Value value) : m_value(value) {}
    constexpr Value value() const { return m_value; }
    constexpr int index() const { return int(m_value); }
    constexpr int deviceValue() const { return int(m_value); }
    QString displayName() const;

    static QList<JackActivation> values();
    // 1 short press, 2 long press, anything else none.
    static JackActivation fromDeviceValue(qint64 value);

    constexpr bool operator==(const JackActivation &) const = default;

private:
    Value m_value;
};

} // namespace vantor
