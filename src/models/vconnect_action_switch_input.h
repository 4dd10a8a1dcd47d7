#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "gesture_processing.h"
#include "tracer_mode.h"
#include "vconnect_switch_input_direction.h"
#include "vconnect_switch_input_gesture.h"

namespace vantor {

// The 34 inputs a tracer can produce; the device id (II) is the index.
class VConnectActionSwitchInput {
public:
    enum Value {
        xProp, yProp, zProp, gyroX, gyroY, gyroZ,
        xPosSingleAction, xPosDoubleAction, xPosTripleAction, xPosMomentaryAction,
        xNegSingleAction, xNegDoubleAction, xNegTripleAction, xNegMomentaryAction,
        yPosSingleAction, yPosDoubleAction, yPosTripleAction, yPosMomentaryAction,
        yNegSingleAction, yNegDoubleAction, yNegTripleAction, yNegMomentaryAction,
        zPosSingleAction, zPosDoubleAction, zPosTripleAction, zPosMomentaryAction,
        zNegSingleAction, zNegDoubleAction, zNegTripleAction, zNegMomentaryAction,
        discreteSingleAction, discreteDoubleAction, discreteTripleAction, discreteMomentaryAction,
    };
    static constexpr int count = discreteMomentaryAction + 1;

    constexpr VConnectActionSwitchInput(Value value) : m_value(value) {}
    constexpr Value value() const { return m_value; }
    constexpr int id() const { return int(m_value); }
    QString displayName() const;
    // Absent for the six proportional inputs.
    std::optional<VConnectSwitchInputGesture> gesture() const;
    // Absent for proportional and discrete inputs.
    std::optional<VConnectSwitchInputDirection> direction() const;

    bool isProportional() const { return m_value <= gyroZ; }
    bool isAxisGesture() const { return m_value >= xPosSingleAction && m_value <= zNegMomentaryAction; }
    bool isAxisHold() const { return isAxisGesture() && (m_value - xPosSingleAction) % 4 == 3; }
    bool isDiscrete() const { return m_value >= discreteSingleAction; }

    // Whether a tracer in this mode, with this processing, can produce the input.
    bool isCompatibleWithTracer(TracerMode mode, GestureProcessing processing) const;

    static QList<VConnectActionSwitchInput> values();
    static std::optional<VConnectActionSwitchInput> fromRawValue(qint64 id);
    // The first input, in id order, with this display name.
    static std::optional<VConnectActionSwitchInput> fromDisplayName(const QString &name);
    // The offered input that matches the user's gesture and, where the offered
    // inputs have directions, the chosen direction (or the first one offered).
    static std::optional<VConnectActionSwitchInput> matchingUserOption(
            std::optional<VConnectSwitchInputDirection> direction, VConnectSwitchInputGesture gesture,
            const QList<VConnectActionSwitchInput> &options);

    constexpr bool operator==(const VConnectActionSwitchInput &) const = default;

private:
    Value m_value;
};

} // namespace vantor
