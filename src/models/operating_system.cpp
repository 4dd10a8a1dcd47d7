/*
 * Names the host operating systems and reads them from the device value, which equals the
 * declaration index.
 */
#include "operating_system.h"

namespace vantor {

QString OperatingSystem::displayName() const
{
    switch (m_value) {
    case windows: return QStringLiteral("Windows");
    case macOS: return QStringLiteral("macOS");
    case linux: return QStringLiteral("Linux");
    case iOS: return QStringLiteral("iOS");
    case android: return QStringLiteral("Android");
    }
    return {};
}

QList<OperatingSystem> OperatingSystem::values()
{
    return {windows, macOS, linux, iOS, android};
}

OperatingSystem OperatingSystem::fromDeviceValue(qint64 value)
{
    // Checks the range before the cast, so 7 or -1 give windows rather than a Value outside the
    // enum.
    return value >= windows && value <= android ? OperatingSystem(Value(value)) : OperatingSystem(windows);
}

} // namespace vantor
