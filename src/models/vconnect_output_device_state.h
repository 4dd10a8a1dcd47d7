#pragma once

#include <optional>

namespace vantor {

// The hub's current output (app-state key OD; device value = index).
class VConnectOutputDeviceState {
public:
    enum Value { bt0, bt0Paused, bt0Asleep, bt1, bt1Paused, bt1Asleep, bt2, bt2Paused, bt2Asleep, pwc, pwcPaused, pwcAsleep };

    constexpr VConnectOutputDeviceState(Value value) : m_value(value) {}
    constexpr Value value() const { return m_value; }
    constexpr int rawValue() const { return int(m_value); }

    // Nothing for a value outside 0 to 11.
    static std::optional<VConnectOutputDeviceState> fromRawValue(qint64 value)
    {
        if (value < bt0 || value > pwcAsleep)
            return std::nullopt;
        return VConnectOutputDeviceState(Value(value));
    }

    constexpr bool operator==(const VConnectOutputDeviceState &) const = default;

private:
    Value m_value;
};

} // namespace vantor
