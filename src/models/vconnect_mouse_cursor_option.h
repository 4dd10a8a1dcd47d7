#pragma once

#include <optional>

#include <QList>
#include <QString>

namespace vantor {

// The two ways a tracer drives the mouse cursor. The storage token is what an
// action keeps in cursorOption; the display name is what the user sees.
class VConnectMouseCursorOption {
public:
    enum Value { tilt, gyro };

    constexpr VConnectMouseCursorOption(Value value) : m_value(value) {}
    constexpr Value value() const { return m_value; }
    constexpr int rawValue() const { return int(m_value); }
    QString storageToken() const;
    QString displayName() const;

    // The order of the editor's menu.
    static QList<VConnectMouseCursorOption> orderedOptions();
    // tilt for exactly "Tilt", gyro for anything else (absent included).
    static VConnectMouseCursorOption fromStorageToken(const std::optional<QString> &token);

    constexpr bool operator==(const VConnectMouseCursorOption &) const = default;

private:
    Value m_value;
};

} // namespace vantor
