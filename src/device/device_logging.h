#pragma once

#include <QLoggingCategory>

// Diagnostic lines of the device link (repository, profile); off unless --verbose.
Q_DECLARE_LOGGING_CATEGORY(lcDevice)
