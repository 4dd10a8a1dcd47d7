/*
 * Defines the BlueZ backend's logging category, which shows only warnings unless enabled.
 */
#include "bluez_logging.h"

Q_LOGGING_CATEGORY(lcBluez, "vantor.bluez", QtWarningMsg)
