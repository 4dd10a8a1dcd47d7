#pragma once

#include "backup_store.h"

namespace vantor {

// A few changes in the change histories of the demo devices, so that the
// history screens have something to show; a device whose history exists
// already keeps it. The entries end at what the demo devices hold.
void seedDemoHistory(const BackupStore &store);

} // namespace vantor
