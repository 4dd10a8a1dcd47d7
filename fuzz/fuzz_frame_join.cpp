// Header parsing and reply joining over arbitrary notification sequences.
#include <cstddef>
#include <cstdint>

#include "errors.h"
#include "message_protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The input is a sequence of notifications, each prefixed by its length byte.
    vantor::MessageJoiner joiner;
    size_t offset = 0;
    while (offset < size) {
        const size_t length = std::min<size_t>(data[offset], size - offset - 1);
        const QByteArray value(reinterpret_cast<const char *>(data + offset + 1), qsizetype(length));
        offset += length + 1;
        try {
            const auto header = vantor::MessageHeader::fromBytes(value);
            if (header.toBytes() != value.left(vantor::MessageHeader::size))
                __builtin_trap();
            if (value.size() > vantor::MessageHeader::size && joiner.append(header, value.mid(16)))
                joiner.reset();
        } catch (const vantor::ArgumentError &) {
            if (value.size() >= vantor::MessageHeader::size)
                __builtin_trap();
        }
    }
    return 0;
}
