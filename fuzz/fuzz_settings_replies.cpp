// Device replies through the settings readers of both devices: the first byte
// picks the device and the group (and the item), the rest is the reply body,
// decoded as the repository decodes it. A reader may refuse a member of the
// wrong type (TypeError); anything else is a finding.
#include <cstddef>
#include <cstdint>

#include <QByteArray>

#include "errors.h"
#include "vantor_connect_model.h"
#include "vantor_connect_reader.h"
#include "vantor_one_model.h"
#include "vantor_one_reader.h"

namespace {

// As the repository reads a reply: malformed UTF-8 replaced, a JSON object or nothing.
std::optional<vantor::Json> replyOf(const uint8_t *data, size_t size)
{
    const QByteArray utf8 = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)).toUtf8();
    vantor::Json parsed = vantor::Json::parse(utf8.constBegin(), utf8.constEnd(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return std::nullopt;
    return parsed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace vantor;
    if (size == 0)
        return 0;
    const int selector = data[0];
    const std::optional<Json> reply = replyOf(data + 1, size - 1);
    const int index = (selector >> 4) % 4;
    try {
        switch (selector % 8) {
        case 0: {
            VantorOneModel one;
            VantorOneReader::applyGestureSettings(&one, reply);
            break;
        }
        case 1: {
            VantorOneModel one;
            VantorOneReader::applyBtActions(&one, index, reply);
            break;
        }
        case 2: {
            VantorOneModel one;
            VantorOneReader::applyJackSettings(&one, reply);
            break;
        }
        case 3: {
            VantorConnectModel connect;
            VantorConnectReader::applyHubSettings(&connect, reply);
            break;
        }
        case 4: {
            VantorConnectModel connect;
            const auto group = VantorConnectReader::TracerGroup((selector >> 3) % 3);
            VantorConnectReader::applyTracerGroup(&connect, group, index, reply);
            break;
        }
        case 5: {
            VantorConnectModel connect;
            VantorConnectReader::applyOutputDevice(&connect, index, reply);
            break;
        }
        default: {
            // The mappings read after the output devices, whose switch keys they use.
            VantorConnectModel connect;
            VantorConnectReader::applyOutputDevice(&connect, 0, reply);
            const QString key = index < 3 ? VantorConnectModel::bluetoothDeviceKeys[index] : VantorConnectModel::systemDeviceKey;
            VantorConnectReader::applyOutputMapping(&connect, key, reply);
            break;
        }
        }
    } catch (const TypeError &) {
    }
    return 0;
}
