#pragma once

#include <QLoggingCategory>

// Diagnostic lines of the application shell (state, navigation); off unless --verbose.
Q_DECLARE_LOGGING_CATEGORY(lcApp)
