#pragma once

#include <optional>

#include <QString>

#include "activation_time.h"
#include "gesture_processing.h"
#include "tracer_mode.h"

namespace vantor {

// One Connect action: a movement (input) of a tracer (source) tied to what an
// output does (actionName). Identified within its output by actionName.
struct ActionConfig {
    QString actionName;
    QString source;
    QString inputName;
    ActivationTime activationTime = ActivationTime::immediate;
    std::optional<QString> keyboardKey; // switch outputs only
    std::optional<int> inputIndex; // absent for a mouse cursor action
    std::optional<int> outputIndex;
    int counter = 0; // hold time, a VConnectCounterValue device value
    std::optional<QString> cursorOption; // "Tilt" or "Gyro" for "Mouse Cursor"

    // The source without a leading "Tracer ": "Tracer A" gives "A".
    QString sourceShort() const;
    bool isKeyboardOutput() const { return isKeyboardOutputName(actionName); }
    static bool isKeyboardOutputName(const QString &name);

    bool isCompatibleWithTracer(TracerMode mode, GestureProcessing processing) const;

    bool operator==(const ActionConfig &) const = default;
};

} // namespace vantor
