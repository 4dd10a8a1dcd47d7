#pragma once

#include <QList>
#include <QString>

namespace vantor {

// Operating system of the Connect's hosts (JSON key OS; device value = index).
class OperatingSystem {
public:
    enum Value { windows, macOS, linux, iOS, android };

    constexpr OperatingSystem(Value value) : m_value(value) {}
    constexpr Value value() const { return m_value; }
    constexpr int index() const { return int(m_value); }
    constexpr int deviceValue() const { return int(m_value); }
    QString displayName() const;

    static QList<OperatingSystem> values();
    // 0 to 4 as declared, anything else windows.
    static OperatingSystem fromDeviceValue(qint64 value);

    constexpr bool operator==(const OperatingSystem &) const = default;

private:
    Value m_value;
};

} // namespace vantor
