#pragma once

#include <QString>

namespace vantor {

// The action display name assigned to each gesture of one Bluetooth output.
struct GestureActions {
    QString singleAction = QStringLiteral("None");
    QString doubleAction = QStringLiteral("None");
    QString tripleAction = QStringLiteral("None");

    // The action of "single", "double" or "triple"; "None" for any other text.
    QString action(const QString &gestureType) const;
    // Sets the action of "single", "double" or "triple"; other texts change nothing.
    void setAction(const QString &gestureType, const QString &action);

    bool operator==(const GestureActions &) const = default;
};

} // namespace vantor
