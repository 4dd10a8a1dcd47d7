#pragma once

#include <chrono>

#include <qcoro/qcorotask.h>

namespace vantor {

// Waits on the event loop for the given time with a precise timer (the
// protocol's pauses are specified to the millisecond).
QCoro::Task<void> preciseDelay(std::chrono::milliseconds duration);

// Waits on the event loop until the steady clock reaches `deadline`, to well
// under a millisecond where the system allows it (Qt's timers count whole
// milliseconds, so a wait computed from a due time would otherwise be rounded
// up, and a paced series of waits would drift by that rounding each time).
// Returns at once when the deadline has passed.
QCoro::Task<void> preciseWaitUntil(std::chrono::steady_clock::time_point deadline);

} // namespace vantor
