#pragma once

#include <QList>
#include <QString>

namespace vantor {

// Gesture sensitivity range: the accelerometer and gyroscope thresholds the
// device receives (JSON keys AT and GT).
class PresetThreshold {
public:
    enum Value { low, medium, high };

    constexpr PresetThreshold(Value value) : m_value(value) {}
    constexpr Value value() const { return m_value; }
    constexpr int index() const { return int(m_value); }
    QString displayName() const;
    QList<double> accelValues() const;
    QList<double> gyroValues() const;

    static QList<PresetThreshold> values();
    // medium when no member has this display name.
    static PresetThreshold fromDisplayName(const QString &name);

    constexpr bool operator==(const PresetThreshold &) const = default;

private:
    Value m_value;
};

} // namespace vantor
