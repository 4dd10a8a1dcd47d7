#pragma once

#include <QList>
#include <QString>

namespace vantor {

// The direction part of a Connect axis input. The declaration order is the
// order in which directions are offered.
class VConnectSwitchInputDirection {
public:
    enum Value { tiltLeft, tiltRight, tiltUp, tiltDown, pointLeft, pointRight };

    constexpr VConnectSwitchInputDirection(Value value) : m_value(value) {}
    constexpr Value value() const { return m_value; }
    constexpr int index() const { return int(m_value); }
    QString displayName() const;

    static QList<VConnectSwitchInputDirection> values();

    constexpr bool operator==(const VConnectSwitchInputDirection &) const = default;
    constexpr auto operator<=>(const VConnectSwitchInputDirection &) const = default;

private:
    Value m_value;
};

} // namespace vantor
