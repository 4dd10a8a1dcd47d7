#pragma once

#include <QString>

namespace vantor {

// Device result codes carried as "RSLT" in JSON replies.
class VantorErrorCode {
public:
    enum Value {
        success,
        noMemory,
        empty,
        timeout,
        null_,
        busy,
        comm,
        uninitialized,
        invalidParam,
        invalidState,
        invalidLength,
        invalidData,
    };

    constexpr VantorErrorCode(Value value) : m_value(value) {}
    constexpr Value value() const { return m_value; }
    constexpr int code() const { return int(m_value); }
    QString text() const;

    // The value with this code; invalidData when none has it.
    static VantorErrorCode fromCode(qint64 code);

    constexpr bool operator==(const VantorErrorCode &) const = default;

private:
    Value m_value;
};

} // namespace vantor
