#pragma once

#include <QList>
#include <QString>

namespace vantor {

// Hold time of a Connect action (JSON key C), counted in 25 ms steps.
class VConnectCounterValue {
public:
    enum Value { immediate, sec1, sec2, sec3, sec4, sec5 };

    constexpr VConnectCounterValue(Value value) : m_value(value) {}
    constexpr Value value() const { return m_value; }
    constexpr int index() const { return int(m_value); }
    constexpr int rawValue() const { return int(m_value) * 40; }
    QString displayName() const;

    static QList<VConnectCounterValue> values();
    // immediate when no member has this value.
    static VConnectCounterValue fromRawValue(qint64 value);

    constexpr bool operator==(const VConnectCounterValue &) const = default;

private:
    Value m_value;
};

} // namespace vantor
