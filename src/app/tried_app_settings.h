#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "json.h"
#include "trial_record.h"

namespace vantor {

// Settings of the app itself that could lock the person out (how switch
// scanning runs) and so are tried like a device's movement settings: the
// trial reads them as JSON fields, puts changed fields back on a revert, and
// keeps its record where the settings live, so a trial cut short by a closed
// app is reverted at the next start.
class TriedAppSettings {
public:
    virtual ~TriedAppSettings() = default;

    // The kind of a record of these settings (never a device kind).
    virtual QString kind() const = 0;
    // The settings now, one field per setting.
    virtual Json values() const = 0;
    // The named fields of `before` become the settings again.
    virtual void restore(const Json &before, const QStringList &fields) = 0;

    virtual void saveRecord(const TrialRecord &record) = 0;
    // A record that cannot be read is moved out of the way and reported so.
    virtual TrialRecordLoad loadRecord() = 0;
    virtual void removeRecord() = 0;
};

} // namespace vantor
