#pragma once

#include <chrono>

#include <qcoro/qcorotask.h>

namespace vantor {

// Waits on the event loop for the given time with a precise timer (the
// protocol's pauses are specified to the millisecond).
QCoro::Task<void> preciseDelay(std::chrono::milliseconds duration);

} // namespace vantor
