#pragma once

#include <QList>
#include <QString>

namespace vantor {

// Motion type of a gesture sensor (JSON key ST; device value = index).
class MotionType {
public:
    enum Value { auto_, linear, rotational };

    constexpr MotionType(Value value) : m_value(value) {}
    constexpr Value value() const { return m_value; }
    constexpr int index() const { return int(m_value); }
    constexpr int deviceValue() const { return int(m_value); }
    QString displayName() const;

    static QList<MotionType> values();
    // 1 linear, 2 rotational, anything else auto.
    static MotionType fromDeviceValue(qint64 value);
    // auto when no member has this display name.
    static MotionType fromDisplayName(const QString &name);

    constexpr bool operator==(const MotionType &) const = default;

private:
    Value m_value;
};

} // namespace vantor
