#include "app_state.h"

#include "vantor_one_writer.h"
#include "vantor_settings_writer.h"

namespace vantor {

// Each save builds its writers fresh on the request sender; they hold nothing
// between calls.

QCoro::Task<bool> AppState::saveVantorOneGesture()
{
    if (!isConnected())
        co_return false;
    VantorSettingsWriter settings(m_requestSender);
    VantorOneWriter writer(&settings);
    co_return co_await writer.writeGestureSettings(m_oneModel);
}

QCoro::Task<bool> AppState::saveVantorOneGestureAdvanced()
{
    if (!isConnected())
        co_return false;
    VantorSettingsWriter settings(m_requestSender);
    VantorOneWriter writer(&settings);
    co_return co_await writer.writeGestureAdvanced(m_oneModel);
}

QCoro::Task<bool> AppState::saveVantorOneBtActions(int outputIndex)
{
    if (!isConnected())
        co_return false;
    VantorSettingsWriter settings(m_requestSender);
    VantorOneWriter writer(&settings);
    co_return co_await writer.writeBtActions(m_oneModel, outputIndex);
}

QCoro::Task<bool> AppState::saveVantorOneBtAdvanced(int outputIndex)
{
    // The durations travel in the same group as the actions.
    co_return co_await saveVantorOneBtActions(outputIndex);
}

QCoro::Task<bool> AppState::saveVantorOneJackActions()
{
    if (!isConnected())
        co_return false;
    VantorSettingsWriter settings(m_requestSender);
    VantorOneWriter writer(&settings);
    co_return co_await writer.writeJackActions(m_oneModel);
}

QCoro::Task<bool> AppState::saveVantorOneJackDurations()
{
    co_return co_await saveVantorOneJackActions();
}

QCoro::Task<bool> AppState::resetVantorOneDeviceSettings()
{
    if (!isConnected() || !_backUpSettings(false, QStringLiteral("before a device reset")))
        co_return false;
    // The model notifies: the screens show the defaults while they are written.
    m_oneModel->resetToDefaults();
    VantorSettingsWriter settings(m_requestSender);
    VantorOneWriter writer(&settings);
    if (!co_await writer.writeGestureSettings(m_oneModel))
        co_return false;
    if (!co_await writer.writeGestureAdvanced(m_oneModel))
        co_return false;
    if (!co_await writer.writeAllBtActions(m_oneModel))
        co_return false;
    co_return co_await writer.writeJackActions(m_oneModel);
}

} // namespace vantor
