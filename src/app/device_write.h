#pragma once

#include <functional>

#include <QString>

#include <qcoro/qcorotask.h>

#include "profile_apply.h"
#include "vantor_connect_model.h"
#include "vantor_one_model.h"
#include "vantor_settings_writer.h"

namespace vantor {

// The settings each device kind last confirmed: what a step updates once the
// device took its group.
struct ConfirmedSettings {
    VantorOneModel *one = nullptr;
    VantorConnectModel *connect = nullptr;
};

// One settings group of a write: its name (as the results list it), the
// write itself, which sends the group's values as the model holds them when
// the step runs, and what the device then holds: the fields the group
// carries, copied into the confirmed settings. A step without `confirm`
// writes from a model of its own (a profile's), whose caller confirms.
struct DeviceWriteStep {
    QString group;
    std::function<QCoro::Task<bool>(VantorSettingsWriter *)> write;
    std::function<void(const ConfirmedSettings &)> confirm = {};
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
