/*
 * Computes how many raw firmware bytes one data message may carry at a given MTU. The JSON frame
 * is dumped with an empty "ED" text to measure its fixed length; what is left after the ATT
 * header, the message header and that frame holds the base64 text.
 */
#include "clean_firmware_update_manager.h"

#include "bluetooth_manager.h"
#include "message_header.h"

namespace vantor {

namespace {
// The ATT write header.
constexpr int kAttOverhead = 3;
} // namespace

int CleanFirmwareUpdateManager::subChunkRawBytesForMtu(int mtu, bool isFirstOfChunk, const QString &tag)
{
    // The frame without "TG" dumps as 15 characters; the first message of a chunk also pays for
    // the tag.
    const Json frame = isFirstOfChunk ? Json{{"D", {{"TG", tag.toStdString()}, {"ED", ""}}}} : Json{{"D", {{"ED", ""}}}};
    const auto templateLength = qsizetype(frame.dump(-1, ' ', false, Json::error_handler_t::replace).size());
    const qsizetype available = mtu - kAttOverhead - MessageHeader::size - templateLength;
    // Base64 turns 3 bytes into 4 characters: 100 free characters give 100 / 4 * 3 = 75 bytes, and
    // no room gives 0.
    return available > 0 ? int(available / 4 * 3) : 0;
}

int CleanFirmwareUpdateManager::subChunkRawBytes(bool isFirstOfChunk, const QString &tag) const
{
    // Without a Bluetooth manager the MTU counts as 0, which yields 0 bytes.
    const int mtu = bluetoothManager() ? bluetoothManager()->mtu() : 0;
    return subChunkRawBytesForMtu(mtu, isFirstOfChunk, tag);
}

} // namespace vantor
