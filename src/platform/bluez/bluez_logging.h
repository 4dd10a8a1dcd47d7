#pragma once

#include <QLoggingCategory>

// Diagnostics of the BlueZ backend (D-Bus calls and signals); off by default.
Q_DECLARE_LOGGING_CATEGORY(lcBluez)
