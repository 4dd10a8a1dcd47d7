#pragma once

#include <functional>

#include <QString>

#include <qcoro/qcorotask.h>

#include "profile_apply.h"
#include "vantor_settings_writer.h"

namespace vantor {

// One settings group of a write: its name (as the results list it) and the
// write itself, which sends the group's values as the model holds them when
// the step runs.
struct DeviceWriteStep {
    QString group;
    std::function<QCoro::Task<bool>(VantorSettingsWriter *)> write;
};

// How a write to a device ended. When it did not start nothing was sent, and
// `refusal` says why (no such device linked, the backup could not be saved);
// otherwise `write` names the groups written and the groups not written (the
// failed one first) and why the first of those failed.
struct DeviceWriteResult {
    bool started = false;
    QString refusal;
    // Not started because the backup before it could not be saved (the
    // backupFailed signal has told the user).
    bool notBackedUp = false;
    ProfileWritePlan::Result write;
    bool ok() const { return started && write.ok(); }
};

} // namespace vantor
