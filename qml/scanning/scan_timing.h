#pragma once

#include <algorithm>

namespace vantor::qml {

// How fast the scan moves and how presses are taken, in milliseconds.
struct ScanTiming {
    static constexpr int minInterval = 500;
    static constexpr int maxInterval = 5000;
    static constexpr int defaultInterval = 1500;
    static constexpr int defaultLoops = 3;
    static constexpr int maxLoops = 10;
    static constexpr int maxExtra = 5000;
    // Presses this soon after a dialog or menu opens are ignored unless
    // the repeat guard asks for longer.
    static constexpr int defaultDialogGuard = 500;

    // Time the highlight stays on one item (automatic scanning).
    int interval = defaultInterval;
    // Full passes over a level before the scan pauses; a press starts it again.
    int loops = defaultLoops;
    // Added to the interval on the first item of a level.
    int firstItemExtra = 0;
    // A press counts only when held this long (0: at once).
    int hold = 0;
    // Presses within this time after an accepted one are ignored (0: none are).
    int ignoreRepeat = 0;

    int dialogGuard() const { return std::max(defaultDialogGuard, ignoreRepeat); }

    ScanTiming clamped() const
    {
        ScanTiming t = *this;
        t.interval = std::clamp(interval, minInterval, maxInterval);
        t.loops = std::clamp(loops, 1, maxLoops);
        t.firstItemExtra = std::clamp(firstItemExtra, 0, maxExtra);
        t.hold = std::clamp(hold, 0, maxExtra);
        t.ignoreRepeat = std::clamp(ignoreRepeat, 0, maxExtra);
        return t;
    }
    friend bool operator==(const ScanTiming &, const ScanTiming &) = default;
};

} // namespace vantor::qml
