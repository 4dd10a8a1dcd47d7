#pragma once

#include <QLoggingCategory>

// Diagnostic lines of the simulated devices and service; off unless --verbose.
Q_DECLARE_LOGGING_CATEGORY(lcSim)
