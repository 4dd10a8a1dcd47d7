#pragma once

#include <QLoggingCategory>

// Diagnostic lines of the settings readers and writers; off unless --verbose.
Q_DECLARE_LOGGING_CATEGORY(lcCodec)
