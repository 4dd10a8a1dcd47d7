/*
 * Converts a tracer's gesture processing to and from its device value and gives its display name.
 */
#include "gesture_processing.h"

namespace vantor {

int GestureProcessing::rawValue() const
{
    switch (m_value) {
    // Device values are simple 1, multi 0 and pressHold 2, so they do not follow the index.
    case simple: return 1;
    case multi: return 0;
    case pressHold: return 2;
    }
    // Reached only outside the enum, and gives 0, which is multi's device value.
    return 0;
}

QString GestureProcessing::displayName() const
{
    switch (m_value) {
    case simple: return QStringLiteral("Simple");
    case multi: return QStringLiteral("Multi-Switch");
    case pressHold: return QStringLiteral("Press and Hold");
    }
    return {};
}

QList<GestureProcessing> GestureProcessing::values()
{
    return {simple, multi, pressHold};
}

GestureProcessing GestureProcessing::fromRawValue(qint64 value)
{
    // Searches by device value, so 2 gives pressHold and 9 falls back to multi.
    for (GestureProcessing processing : values()) {
        if (processing.rawValue() == value)
            return processing;
    }
    return multi;
}

} // namespace vantor
