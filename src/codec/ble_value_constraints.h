#pragma once

namespace vantor {

// Bounds for values written to a device.
class BleValueConstraints {
public:
    // Rounds half away from zero (12.5 gives 13, -0.5 gives -1), then limits
    // to [minimum, maximum]. A NaN gives the minimum.
    static int clampInt(int minimum, int maximum, double value);
};

} // namespace vantor
