/*
 * Defines lcSim; by default only warnings and above are shown.
 */
#include "sim_logging.h"

Q_LOGGING_CATEGORY(lcSim, "vantor.sim", QtWarningMsg)
