/*
 * Gives each hold-time step its label and its device value, and maps a device value back by
 * scanning every step.
 */
#include "vconnect_counter_value.h"

namespace vantor {

QString VConnectCounterValue::displayName() const
{
    switch (m_value) {
    case immediate: return QStringLiteral("Immediate");
    case sec1: return QStringLiteral("1 Second");
    case sec2: return QStringLiteral("2 Seconds");
    case sec3: return QStringLiteral("3 Seconds");
    case sec4: return QStringLiteral("4 Seconds");
    case sec5: return QStringLiteral("5 Seconds");
    }
    return {};
}

QList<VConnectCounterValue> VConnectCounterValue::values()
{
    return {immediate, sec1, sec2, sec3, sec4, sec5};
}

VConnectCounterValue VConnectCounterValue::fromRawValue(qint64 value)
{
    for (VConnectCounterValue counter : values()) {
        // Only exact multiples of 40 up to 200 match; for example, 80 gives sec2, while 50 falls
        // back to immediate.
        if (counter.rawValue() == value)
            return counter;
    }
    return immediate;
}

} // namespace vantor
