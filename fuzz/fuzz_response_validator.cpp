// The device result-code validator on arbitrary reply bodies.
#include <cstddef>
#include <cstdint>

#include "bluetooth_constants.h"
#include "errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    // A null exception pointer means the body was accepted; otherwise the error is rethrown so its
    // type and code can be checked.
    if (std::exception_ptr error = vantor::_vantorResponseValidator(body)) {
        try {
            std::rethrow_exception(error);
        } catch (const vantor::DeviceError &e) {
            // A DeviceError must carry a nonzero code.
            if (e.code() == 0)
                __builtin_trap();
        }
    }
    return 0;
}
