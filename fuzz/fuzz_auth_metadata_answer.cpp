// The firmware service's authentication answer, and the version choice over
// the metadata it carries: the first byte picks the HTTP status.
#include <cstddef>
#include <cstdint>

#include "firmware_answer_parsing.h"
#include "firmware_selection.h"
#include "fuzz_service_answer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    vantor::fuzz::feedServiceAnswer(data, size, [](int status, QByteArrayView body) {
        const vantor::AuthAndMetadataResponse response = vantor::parseAuthAndMetadataAnswer(status, body);
        if (!response.firmwareMetadata.is_object())
            __builtin_trap();
        for (const char *type : {"Production", "Development"}) {
            const QString deviceType = QString::fromLatin1(type);
            vantor::getTargetVersion(response.firmwareMetadata, deviceType);
            vantor::getNextUpgradeVersion(response.firmwareMetadata, deviceType, vantor::parseVersion(QStringLiteral("v1.0.0")));
        }
    });
    return 0;
}
