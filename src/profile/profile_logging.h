#pragma once

#include <QLoggingCategory>

// Diagnostic lines of profile comparison, writing and backups; off unless --verbose.
Q_DECLARE_LOGGING_CATEGORY(lcProfile)
