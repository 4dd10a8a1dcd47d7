/*
 * Maps Connect action names to list headings. fromActionName checks for switch words first, then
 * the exact cursor name, then press-and-hold, so "Switch Press & Hold" lands under switches.
 */
#include "action_category.h"

namespace vantor {

QString ActionCategory::headerText() const
{
    switch (m_value) {
    case mouseButtons: return QStringLiteral("MOUSE BUTTONS");
    case mouseButtonsPressAndHold: return QStringLiteral("MOUSE BUTTONS (PRESS & HOLD)");
    case mouseCursor: return QStringLiteral("MOUSE CURSOR");
    case switches: return QStringLiteral("SWITCHES");
    }
    return {};
}

QList<ActionCategory> ActionCategory::values()
{
    return {mouseButtons, mouseButtonsPressAndHold, mouseCursor, switches};
}

ActionCategory ActionCategory::fromActionName(const QString &actionName)
{
    if (actionName.contains(QLatin1String("Switch")) || actionName.contains(QLatin1String("Momentary")))
        return switches;
    if (actionName == QLatin1String("Mouse Cursor"))
        return mouseCursor;
    if (actionName.contains(QLatin1String("Press & Hold")))
        return mouseButtonsPressAndHold;
    // Any other name, including an empty one, counts as a mouse button.
    return mouseButtons;
}

} // namespace vantor
