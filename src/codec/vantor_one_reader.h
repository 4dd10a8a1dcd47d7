#pragma once

#include <optional>

#include <QString>

#include <qcoro/qcorotask.h>

#include "json.h"
#include "request_sender.h"
#include "vantor_one_model.h"

namespace vantor {

// Reads the settings groups of a One into its model. A group the device does
// not report leaves its fields as they were; a member of the wrong JSON type
// ends the read with TypeError; transport errors propagate. Made fresh for
// each load.
class VantorOneReader {
public:
    explicit VantorOneReader(BleRequestSender *sender) : m_sender(sender) {}

    // Hub, calibration, gesture, Bluetooth outputs 0 to 2, jack; in this order.
    QCoro::Task<void> readAll(VantorOneModel *model);
    QCoro::Task<void> readHubSettings(VantorOneModel *model);
    QCoro::Task<void> readCalibrationSettings(VantorOneModel *model);
    QCoro::Task<void> readGestureSettings(VantorOneModel *model);
    QCoro::Task<void> readAllBtActions(VantorOneModel *model);
    QCoro::Task<void> readBtActions(VantorOneModel *model, int deviceIndex);
    QCoro::Task<void> readJackSettings(VantorOneModel *model);

    // The handling of one reply of each read above, without the request: what
    // the read does with whatever the device answered (nothing when no reply).
    static void applyGestureSettings(VantorOneModel *model, const std::optional<Json> &reply);
    static void applyBtActions(VantorOneModel *model, int deviceIndex, const std::optional<Json> &reply);
    static void applyJackSettings(VantorOneModel *model, const std::optional<Json> &reply);

    // Action type, mouse action index and key code to a display name.
    static QString resolveAction(qint64 actionType, std::optional<qint64> mouseAction, std::optional<qint64> keyCode);
    static QString keyActionName(qint64 keyCode);

private:
    BleRequestSender *m_sender;
};

} // namespace vantor
