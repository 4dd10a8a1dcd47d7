#include "app_state.h"

#include "device_write_steps.h"

namespace vantor {

// Each save names the groups it writes; _write sends them from the model and
// keeps the model at what the device holds.

QCoro::Task<bool> AppState::saveVantorOneGesture()
{
    std::vector<DeviceWriteStep> steps{write_steps::oneGesture(m_oneModel)};
    co_return co_await _writeOk(false, std::move(steps));
}

QCoro::Task<bool> AppState::saveVantorOneGestureAdvanced()
{
    std::vector<DeviceWriteStep> steps{write_steps::oneGestureAdvanced(m_oneModel)};
    co_return co_await _writeOk(false, std::move(steps));
}

QCoro::Task<bool> AppState::saveVantorOneBtActions(int outputIndex)
{
    std::vector<DeviceWriteStep> steps{write_steps::oneOutput(m_oneModel, outputIndex)};
    co_return co_await _writeOk(false, std::move(steps));
}

QCoro::Task<bool> AppState::saveVantorOneBtAdvanced(int outputIndex)
{
    // The durations travel in the same group as the actions.
    co_return co_await saveVantorOneBtActions(outputIndex);
}

QCoro::Task<bool> AppState::saveVantorOneJackActions()
{
    std::vector<DeviceWriteStep> steps{write_steps::oneJack(m_oneModel)};
    co_return co_await _writeOk(false, std::move(steps));
}

QCoro::Task<bool> AppState::saveVantorOneJackDurations()
{
    co_return co_await saveVantorOneJackActions();
}

QCoro::Task<bool> AppState::resetVantorOneDeviceSettings()
{
    if (!isConnected())
        co_return _notStarted(false, tr("No device is connected."));
    if (!_backUpSettings(false, QStringLiteral("before a device reset")))
        co_return _notBackedUp(false);
    // The model notifies: the screens show the defaults while they are
    // written, and what the device holds again should a write fail.
    m_oneModel->resetToDefaults();
    std::vector<DeviceWriteStep> steps{write_steps::oneGesture(m_oneModel), write_steps::oneGestureAdvanced(m_oneModel)};
    for (int i = 0; i < VantorOneModel::bluetoothDeviceCount; ++i)
        steps.push_back(write_steps::oneOutput(m_oneModel, i));
    steps.push_back(write_steps::oneJack(m_oneModel));
    co_return co_await _writeOk(false, std::move(steps));
}

} // namespace vantor
