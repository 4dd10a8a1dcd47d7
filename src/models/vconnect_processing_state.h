#pragma once

#include <optional>

namespace vantor {

// The hub's processing state (app-state key PS; device value = index).
class VConnectProcessingState {
public:
    enum Value { off, error, factoryReset, deviceControl, calibration, unprocessedRaw };

    constexpr VConnectProcessingState(Value value) : m_value(value) {}
    constexpr Value value() const { return m_value; }
    constexpr int rawValue() const { return int(m_value); }

    // Nothing for a value outside 0 to 5.
    static std::optional<VConnectProcessingState> fromRawValue(qint64 value)
    {
        if (value < off || value > unprocessedRaw)
            return std::nullopt;
        return VConnectProcessingState(Value(value));
    }

    constexpr bool operator==(const VConnectProcessingState &) const = default;

private:
    Value m_value;
};

} // namespace vantor
