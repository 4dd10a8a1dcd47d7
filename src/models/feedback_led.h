#pragma once

#include <QList>

namespace vantor {

// The tracers' indicator lights (JSON key FL).
class FeedbackLed {
public:
    enum Value { off, on };

    constexpr FeedbackLed(Value value) : m_value(value) {}
    constexpr Value value() const { return m_value; }
    constexpr int index() const { return int(m_value); }
    constexpr int rawValue() const { return int(m_value); }

    static QList<FeedbackLed> values() { return {off, on}; }
    // on when no member has this value.
    static FeedbackLed fromRawValue(qint64 value) { return value == 0 ? FeedbackLed(off) : FeedbackLed(on); }

    constexpr bool operator==(const FeedbackLed &) const = default;

private:
    Value m_value;
};

} // namespace vantor
