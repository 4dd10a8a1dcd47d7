/*
 * One coroutine per settings group: each builds a One or Connect writer over the shared settings
 * writer and awaits a single write method. The method reads the model when the write runs, not
 * when the plan is built, and the result says whether the device took the group. The writer object
 * lives in the coroutine frame for the whole wait.
 */
#include "settings_group_writes.h"

#include "vantor_connect_writer.h"
#include "vantor_one_writer.h"

namespace vantor::group_writes {

QCoro::Task<bool> oneGesture(VantorSettingsWriter *writer, VantorOneModel *model)
{
    co_return co_await VantorOneWriter(writer).writeGestureSettings(model);
}

QCoro::Task<bool> oneGestureAdvanced(VantorSettingsWriter *writer, VantorOneModel *model)
{
    co_return co_await VantorOneWriter(writer).writeGestureAdvanced(model);
}

// index is passed unchanged to writeBtActions to pick which output's actions are written.
QCoro::Task<bool> oneOutput(VantorSettingsWriter *writer, VantorOneModel *model, int index)
{
    co_return co_await VantorOneWriter(writer).writeBtActions(model, index);
}

QCoro::Task<bool> oneJack(VantorSettingsWriter *writer, VantorOneModel *model)
{
    co_return co_await VantorOneWriter(writer).writeJackActions(model);
}

QCoro::Task<bool> hub(VantorSettingsWriter *writer, VantorConnectModel *model)
{
    co_return co_await VantorConnectWriter(writer).writeHubSettings(model);
}

} // namespace vantor::group_writes
