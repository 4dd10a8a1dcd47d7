#pragma once

#include <QList>
#include <QString>

namespace vantor {

// Hub speaker volume (JSON key VL).
class VolumeLevel {
public:
    enum Value { mute, low, medium, high };

    constexpr VolumeLevel(Value value) : m_value(value) {}
    constexpr Value value() const { return m_value; }
    constexpr int index() const { return int(m_value); }
    constexpr int rawValue() const { return int(m_value); }
    QString displayName() const;

    static QList<VolumeLevel> values();
    // medium when no member has this value.
    static VolumeLevel fromRawValue(qint64 value);

    constexpr bool operator==(const VolumeLevel &) const = default;

private:
    Value m_value;
};

} // namespace vantor
