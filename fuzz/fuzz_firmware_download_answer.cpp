// The firmware service's download answer (the encrypted image) and the
// getters the streaming reads: the first byte picks the HTTP status.
#include <cstddef>
#include <cstdint>

#include "firmware_answer_parsing.h"
#include "fuzz_service_answer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    vantor::fuzz::feedServiceAnswer(data, size, [](int status, QByteArrayView body) {
        const vantor::FirmwareDownloadResponse download = vantor::parseFirmwareDownloadAnswer(status, body);
        if (!download.encryptedFirmware().is_object())
            __builtin_trap();
        for (const vantor::Json &chunk : download.chunks())
            (void)chunk.is_object();
        (void)download.nonce();
        (void)download.fileSize();
    });
    return 0;
}
