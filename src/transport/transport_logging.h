#pragma once

#include <QLoggingCategory>

// Diagnostic lines of the transport ("[BLE] ..."); off unless --verbose.
Q_DECLARE_LOGGING_CATEGORY(lcTransport)
