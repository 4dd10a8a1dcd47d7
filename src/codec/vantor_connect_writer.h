#pragma once

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include "action_config.h"
#include "json.h"
#include "vantor_connect_model.h"
#include "vantor_settings_writer.h"

namespace vantor {

// Writes one settings group of a Connect hub. Each write completes with true
// on success, false when the hub rejects it, gives no reply object, or the
// arguments name nothing on the hub (then nothing is sent); transport errors
// propagate. The model is never changed here.
class VantorConnectWriter {
public:
    explicit VantorConnectWriter(VantorSettingsWriter *writer) : m_writer(writer) {}

    // Output mappings and switch keys.
    QCoro::Task<bool> writeOutputMappings(QString deviceKey, QList<ActionConfig> actions, VantorConnectModel *model);
    QCoro::Task<bool> writeKeyboardActions(QString deviceKey, QList<ActionConfig> actions);
    QCoro::Task<bool> writeKeyboardActionDefaults(int index);
    static QList<Json> _buildMouseCursorCells(int tracerIndex, QString option);

    // Output devices, tracers and hub.
    QCoro::Task<bool> writeOutputDeviceAdvanced(VantorConnectModel *model, QString deviceKey);
    QCoro::Task<bool> writeBluetoothOutputDevice(int index, OutputDeviceConfig output);
    QCoro::Task<bool> writeTracerGestureSettings(int index, TracerConfig tracer);
    QCoro::Task<bool> writeTracerProportionalSettings(int index, TracerConfig tracer);
    QCoro::Task<bool> writeTracerMetadata(int index, TracerConfig tracer);
    // Each tracer in order; the first failure ends it.
    QCoro::Task<bool> writeAllTracerMetadata(VantorConnectModel *model);
    QCoro::Task<bool> writeHubSettings(VantorConnectModel *model);

    // The request bodies, for the writers above and for tests.
    static Json _buildOutputMappingsRequest(const std::string &wireKey, const QList<ActionConfig> &actions,
                                            const VantorConnectModel &model);
    static Json _buildKeyboardCodes(const QList<ActionConfig> &actions);

private:
    VantorSettingsWriter *m_writer;
};

} // namespace vantor
