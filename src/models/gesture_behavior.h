#pragma once

#include <QList>
#include <QString>

namespace vantor {

// How the One's gestures trigger actions (JSON key SG). The device values do
// not follow the declaration order.
class GestureBehavior {
public:
    enum Value { simple, multiSwitch, pressAndHold };

    constexpr GestureBehavior(Value value) : m_value(value) {}
    constexpr Value value() const { return m_value; }
    constexpr int index() const { return int(m_value); }
    int bleValue() const;
    QString displayName() const;

    static QList<GestureBehavior> values();
    // The first member with this device value; simple when none has it.
    static GestureBehavior fromBleValue(qint64 value);

    constexpr bool operator==(const GestureBehavior &) const = default;

private:
    Value m_value;
};

} // namespace vantor
