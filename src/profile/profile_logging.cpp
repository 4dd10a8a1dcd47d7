/*
 * Declares the profile category; only warnings and above show by default.
 */
#include "profile_logging.h"

Q_LOGGING_CATEGORY(lcProfile, "vantor.profile", QtWarningMsg)
