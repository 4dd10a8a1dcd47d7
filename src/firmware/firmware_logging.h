#pragma once

#include <QLoggingCategory>

// Diagnostic lines of the firmware update ("FirmwareUpdate: ..."); off unless --verbose.
// Never log header-map values: they are salts, signatures and ciphertexts.
Q_DECLARE_LOGGING_CATEGORY(lcFirmware)
