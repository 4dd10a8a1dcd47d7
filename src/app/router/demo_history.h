#pragma once

#include <QDateTime>

#include "backup_store.h"

namespace vantor {

// A few changes in the change histories of the demo devices, so that the
// history screens have something to show; a device whose history exists
// already keeps it. The entries end at what the demo devices hold.
void seedDemoHistory(const BackupStore &store);

// The demo's "now": a day after its last change, so the history's dates read
// the same (weekday, no year) in every demo run and picture.
QDateTime demoHistoryNow();

} // namespace vantor
