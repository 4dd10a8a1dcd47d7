#pragma once

#include <QList>
#include <QString>

namespace vantor {

// The gesture part of a Connect input, as the gesture picker names it.
class VConnectSwitchInputGesture {
public:
    enum Value { single, doubleGesture, triple, hold, holdAndRelease };

    constexpr VConnectSwitchInputGesture(Value value) : m_value(value) {}
    constexpr Value value() const { return m_value; }
    constexpr int index() const { return int(m_value); }
    QString displayName() const;

    static QList<VConnectSwitchInputGesture> values();

    constexpr bool operator==(const VConnectSwitchInputGesture &) const = default;

private:
    Value m_value;
};

} // namespace vantor
