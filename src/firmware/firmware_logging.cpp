/*
 * Defines the category; messages below warning are off by default.
 */
#include "firmware_logging.h"

Q_LOGGING_CATEGORY(lcFirmware, "vantor.firmware", QtWarningMsg)
