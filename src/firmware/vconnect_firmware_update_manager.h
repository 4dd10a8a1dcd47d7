#pragma once

#include "firmware_update_manager.h"

namespace vantor {

// Firmware updates of the Connect: messages from source 0 to target 0, data
// messages of fixed sizes.
class VConnectFirmwareUpdateManager : public FirmwareUpdateManager {
    Q_OBJECT
public:
    static constexpr int firstSubChunkRawBytes = 127;
    static constexpr int furtherSubChunkRawBytes = 159;

    using FirmwareUpdateManager::FirmwareUpdateManager;

    QString devicePrefix() const override { return QStringLiteral("VantorConnect"); }
    int messageSourceId() const override { return 0; }
    int messageTargetId() const override { return 0; }

protected:
    int dataMessageRawBytes(bool firstOfChunk, const QString &) const override
    {
        return firstOfChunk ? firstSubChunkRawBytes : furtherSubChunkRawBytes;
    }
};

} // namespace vantor
