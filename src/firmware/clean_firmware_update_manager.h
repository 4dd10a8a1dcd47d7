#pragma once

#include "firmware_update_manager.h"

namespace vantor {

// Firmware updates of the One: messages from source 1 to target 2, data
// messages sized from the negotiated MTU so each fits one ATT write.
class CleanFirmwareUpdateManager : public FirmwareUpdateManager {
    Q_OBJECT
public:
    using FirmwareUpdateManager::FirmwareUpdateManager;

    QString devicePrefix() const override { return QStringLiteral("VantorOne"); }
    int messageSourceId() const override { return 1; }
    int messageTargetId() const override { return 2; }

    // Raw bytes of a data message at the current MTU: the base64 text fills
    // what the MTU leaves after the ATT overhead, the header and the JSON frame.
    int subChunkRawBytes(bool isFirstOfChunk, const QString &tag) const;
    // The same for a given MTU.
    static int subChunkRawBytesForMtu(int mtu, bool isFirstOfChunk, const QString &tag);

protected:
    int dataMessageRawBytes(bool firstOfChunk, const QString &tag) const override
    {
        return subChunkRawBytes(firstOfChunk, tag);
    }
};

} // namespace vantor
