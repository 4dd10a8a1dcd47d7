/*
 * Converts a fractional or NaN value into a bounded integer before it is written.
 */
#include "ble_value_constraints.h"

#include <algorithm>
#include <cmath>

namespace vantor {

int BleValueConstraints::clampInt(int minimum, int maximum, double value)
{
    const double rounded = std::round(value);
    if (std::isnan(rounded))
        return minimum;
    return int(std::clamp(rounded, double(minimum), double(maximum)));
}

} // namespace vantor
