/*
 * Converts each cursor option to its stored token and its visible label; tilt is stored as "Tilt"
 * but shown as "Joystick", and gyro as "Gyro" and "Pointer".
 */
#include "vconnect_mouse_cursor_option.h"

namespace vantor {

QString VConnectMouseCursorOption::storageToken() const
{
    return m_value == tilt ? QStringLiteral("Tilt") : QStringLiteral("Gyro");
}

QString VConnectMouseCursorOption::displayName() const
{
    return m_value == tilt ? QStringLiteral("Joystick") : QStringLiteral("Pointer");
}

QList<VConnectMouseCursorOption> VConnectMouseCursorOption::orderedOptions()
{
    return {gyro, tilt};
}

VConnectMouseCursorOption VConnectMouseCursorOption::fromStorageToken(const std::optional<QString> &token)
{
    // The comparison is case-sensitive, so "tilt" also gives gyro.
    return token && *token == QLatin1String("Tilt") ? VConnectMouseCursorOption(tilt) : VConnectMouseCursorOption(gyro);
}

} // namespace vantor
