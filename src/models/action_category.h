#pragma once

#include <QList>
#include <QString>

namespace vantor {

// Heading under which the action lists group a Connect action.
class ActionCategory {
public:
    enum Value { mouseButtons, mouseButtonsPressAndHold, mouseCursor, switches };

    constexpr ActionCategory(Value value) : m_value(value) {}
    constexpr Value value() const { return m_value; }
    QString headerText() const;

    static QList<ActionCategory> values();
    static ActionCategory fromActionName(const QString &actionName);

    constexpr bool operator==(const ActionCategory &) const = default;

private:
    Value m_value;
};

} // namespace vantor
