/*
 * Defines the vantor.app logging category; by default only warnings and above are shown.
 */
#include "app_logging.h"

Q_LOGGING_CATEGORY(lcApp, "vantor.app", QtWarningMsg)
