// The device log-line filter on arbitrary bodies.
#include <cstddef>
#include <cstdint>

#include "bluetooth_constants.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    const bool skip = vantor::_vantorShouldSkipBody(body);
    // The filter must skip exactly the bodies holding any of the four level markers anywhere; a
    // disagreement either way traps, so the fuzzer keeps the input.
    const bool expected = body.contains("INFO:") || body.contains("WARN:") || body.contains("ERROR:")
            || body.contains("DEBUG:");
    if (skip != expected)
        __builtin_trap();
    return 0;
}
