#pragma once

namespace vantor {

// Maximum angles of proportional movement in degrees, as positive magnitudes.
struct RangeOfMotion {
    double tiltUp = 20.0; // pitch (PB)
    double tiltDown = 20.0;
    double tiltLeft = 20.0; // roll (RB)
    double tiltRight = 20.0;
    double yawNegative = 20.0; // yaw (YB)
    double yawPositive = 20.0;

    bool operator==(const RangeOfMotion &) const = default;
};

} // namespace vantor
