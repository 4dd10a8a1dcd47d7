#pragma once

#include <QString>

namespace vantor {

// Keeps the computer from sleeping while something must not be interrupted
// (a firmware update). Never fails: where the system offers no way to hold
// sleep off, the request is logged and the work goes on.
class SleepInhibitor {
public:
    virtual ~SleepInhibitor() = default;
    // Holds sleep and idle off until release(); a second call while held does nothing.
    virtual void acquire(const QString &why) = 0;
    virtual void release() = 0;
};

} // namespace vantor
