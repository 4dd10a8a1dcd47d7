#include "device_logging.h"

// Defines lcDevice; messages below warning level are off by default.
Q_LOGGING_CATEGORY(lcDevice, "vantor.device", QtWarningMsg)
