#pragma once

#include <qcoro/qcorotask.h>

#include "vantor_connect_model.h"
#include "vantor_one_model.h"
#include "vantor_settings_writer.h"

namespace vantor::group_writes {

// Writes of one settings group each, from the model as it is when they run.
// Coroutines of their own: each keeps its device writer in its frame while it
// waits, and a coroutine must not live in a closure that may move.
QCoro::Task<bool> oneGesture(VantorSettingsWriter *writer, VantorOneModel *model);
QCoro::Task<bool> oneGestureAdvanced(VantorSettingsWriter *writer, VantorOneModel *model);
QCoro::Task<bool> oneOutput(VantorSettingsWriter *writer, VantorOneModel *model, int index);
QCoro::Task<bool> oneJack(VantorSettingsWriter *writer, VantorOneModel *model);
QCoro::Task<bool> hub(VantorSettingsWriter *writer, VantorConnectModel *model);

} // namespace vantor::group_writes
