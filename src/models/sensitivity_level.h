#pragma once

#include <optional>

#include <QList>
#include <QString>

namespace vantor {

// Gesture sensitivity of a tracer (JSON key SL; device value = index).
class SensitivityLevel {
public:
    enum Value { veryLow, low, medium, mediumHigh, high, veryHigh };

    constexpr SensitivityLevel(Value value) : m_value(value) {}
    constexpr Value value() const { return m_value; }
    constexpr int index() const { return int(m_value); }
    QString displayName() const;

    static QList<SensitivityLevel> values();
    // The member at this index, or nothing outside 0 to 5.
    static std::optional<SensitivityLevel> fromIndex(qint64 index);
    // medium when no member has this display name.
    static SensitivityLevel fromDisplayName(const QString &name);

    constexpr bool operator==(const SensitivityLevel &) const = default;

private:
    Value m_value;
};

} // namespace vantor
