#pragma once

#include <QString>
#include <QStringList>

#include "json.h"
#include "trial_record.h"

namespace vantor {

// The profile paths in which two profiles differ, each one a revert can put
// back on its own: an element that only one side has makes its whole list
// the field.
QStringList triedFields(const Json &before, const Json &after);
// The value at a profile path ("gesture.bodyPart", "outputs[1].actions");
// null when the profile has none there.
const Json *profileValueAt(const Json &profile, const QString &path);

// What a revert writes: the device's settings as just read, with each tried
// field put back where the device still holds the value the trial wrote.
// A field changed since (by another program, from another computer) keeps
// its newer value.
struct TrialRevertPlan {
    Json target; // a settings profile
    QStringList putBack;
    QStringList leftAlone;
};
// A record whose tried values are not known (a write cut short by a lost
// link) puts back every field that differs from before.
TrialRevertPlan planTrialRevert(const TrialRecord &record, const Json &now);

} // namespace vantor
