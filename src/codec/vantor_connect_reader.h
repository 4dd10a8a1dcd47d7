#pragma once

#include <optional>

#include <QList>

#include <qcoro/qcorotask.h>

#include "action_config.h"
#include "json.h"
#include "request_sender.h"
#include "vantor_connect_model.h"

namespace vantor {

// Reads every settings group of a Connect hub into its model. An item the hub
// does not report leaves its fields as they were and the read goes on; a
// member of the wrong JSON type ends the read with TypeError (groups already
// read stay in the model); transport errors propagate. Only the hub-wide
// sensitivities and operating system notify; the caller notifies after
// loading. Made fresh for each load.
class VantorConnectReader {
public:
    explicit VantorConnectReader(BleRequestSender *sender) : m_sender(sender) {}

    // App state, hub, calibration, tracer metadata, gesture and proportional
    // settings, output devices, then output mappings (which need the switch
    // keys the output devices fill in).
    QCoro::Task<void> readAll(VantorConnectModel *model);
    QCoro::Task<void> readAppState(VantorConnectModel *model);
    QCoro::Task<void> readHubSettings(VantorConnectModel *model);
    QCoro::Task<void> readCalibrationSettings(VantorConnectModel *model);
    QCoro::Task<void> readTracerMetadata(VantorConnectModel *model);
    QCoro::Task<void> readTracerGestureSettings(VantorConnectModel *model);
    QCoro::Task<void> readTracerProportionalSettings(VantorConnectModel *model);
    QCoro::Task<void> readOutputDeviceSettings(VantorConnectModel *model);
    QCoro::Task<void> readOutputMappings(VantorConnectModel *model);

    // The handling of one reply of each read above, without the request: what
    // the read does with whatever the hub answered (nothing when no reply).
    enum class TracerGroup { metadata, gesture, proportional };
    // "M", "DC" or "PR".
    static const char *groupKey(TracerGroup which);
    static void applyHubSettings(VantorConnectModel *model, const std::optional<Json> &reply);
    static void applyTracerGroup(VantorConnectModel *model, TracerGroup which, int tracerIndex, const std::optional<Json> &reply);
    static void applyOutputDevice(VantorConnectModel *model, int outputIndex, const std::optional<Json> &reply);
    static void applyOutputMapping(VantorConnectModel *model, const QString &deviceKey, const std::optional<Json> &reply);

    // Removes the recognised mouse cursor groups (four cells of one tracer)
    // from the cells and returns the "Mouse Cursor" actions made of them.
    static QList<ActionConfig> _claimMouseCursorCells(QList<Json> &cells, const VantorConnectModel &model);

private:
    QCoro::Task<void> _readTracerGroup(VantorConnectModel *model, TracerGroup which);

    BleRequestSender *m_sender;
};

} // namespace vantor
