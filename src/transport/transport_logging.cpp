/*
 * Defines the transport's logging category, which shows warnings and above by default.
 */
#include "transport_logging.h"

Q_LOGGING_CATEGORY(lcTransport, "vantor.transport", QtWarningMsg)
