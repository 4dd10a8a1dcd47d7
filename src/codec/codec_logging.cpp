/*
 * Defines the codec category, so only warnings show by default.
 */
#include "codec_logging.h"

Q_LOGGING_CATEGORY(lcCodec, "vantor.codec", QtWarningMsg)
