// The firmware service's server challenge answer: the first byte picks the
// HTTP status, the rest is the body.
#include <cstddef>
#include <cstdint>

#include "firmware_answer_parsing.h"
#include "fuzz_service_answer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    vantor::fuzz::feedServiceAnswer(data, size, [](int status, QByteArrayView body) {
        const vantor::FirmwareHeaders values = vantor::parseServerChallengeAnswer(status, body);
        if (values.size() != 7)
            __builtin_trap();
    });
    return 0;
}
