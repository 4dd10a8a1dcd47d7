#pragma once

#include <qcoro/qcorotask.h>

#include "json.h"
#include "vantor_one_model.h"
#include "vantor_settings_writer.h"

namespace vantor {

// Writes one settings group of a One from its model. Each write completes with
// true on success, false when the device rejects it or gives no reply
// object; transport errors propagate. Durations are rounded and clamped to the
// device's range here.
class VantorOneWriter {
public:
    explicit VantorOneWriter(VantorSettingsWriter *writer) : m_writer(writer) {}

    QCoro::Task<bool> writeGestureSettings(VantorOneModel *model);
    QCoro::Task<bool> writeGestureAdvanced(VantorOneModel *model);
    QCoro::Task<bool> writeBtActions(VantorOneModel *model, int deviceIndex);
    // Outputs 0, 1, 2 in turn; the first failure ends it (later outputs are not sent).
    QCoro::Task<bool> writeAllBtActions(VantorOneModel *model);
    QCoro::Task<bool> writeJackActions(VantorOneModel *model);

    static Json _buildBtPayload(const VantorOneModel &model, int deviceIndex);
    static Json _buildJackPayload(const VantorOneModel &model);

private:
    VantorSettingsWriter *m_writer;
};

} // namespace vantor
