/*
 * Writes one action change to the hub step by step, keeping the model in line with what the hub
 * accepted. The constructor snapshots every output's config and both sensitivities. run() awaits
 * each step's save through AppState in order, and at the first failure or exception _restore puts
 * the snapshot values back for that step and all later ones. removeAction shows the order callers
 * need: snapshot first, then change the model, then run.
 */
#include "connect_action_write.h"

#include <exception>

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcActionWrite, "vantor.actions.write", QtWarningMsg)

namespace vantor {

ConnectActionWrite::ConnectActionWrite(const VantorConnectModel &model, QString deviceKey, QList<Step> steps)
    : m_deviceKey(std::move(deviceKey)), m_steps(std::move(steps)), m_mouseSensitivity(model.mouseSensitivity()),
      m_scrollSensitivity(model.scrollSensitivity())
{
    // Outputs without a config stay out of the snapshot; value() then yields a default-constructed
    // config for them in _restore.
    for (const QString &key : model.outputDeviceKeys()) {
        if (const OutputDeviceConfig *output = model.getDeviceActions(key))
            m_outputs.insert(key, *output);
    }
}

QCoro::Task<bool> ConnectActionWrite::_write(AppState &state, const QString &deviceKey, Step step)
{
    // Named locals: g++ 12 mishandles temporaries inside a co_await expression.
    const QString key = deviceKey;
    switch (step) {
    case Step::Mappings:
        co_return co_await state.saveVantorConnectOutputMappings(key);
    case Step::Advanced:
        co_return co_await state.saveVantorConnectOutputAdvanced(key);
    case Step::OutputDevice:
        co_return co_await state.saveVantorConnectOutputDevice(key);
    case Step::Deadzones:
        co_return co_await state.saveVantorConnectDeadzones();
    }
    // Reached only for a Step outside the four cases, which counts as a failure.
    co_return false;
}

QCoro::Task<bool> ConnectActionWrite::run(QPointer<AppState> state, ConnectActionWrite write)
{
    for (int i = 0; i < write.m_steps.size(); ++i) {
        bool ok = false;
        try {
            // A destroyed AppState fails the step without calling _write, thanks to the
            // short-circuit.
            ok = state && co_await _write(*state, write.m_deviceKey, write.m_steps.at(i));
        } catch (const std::exception &e) {
            qCWarning(lcActionWrite).noquote() << "Write to" << write.m_deviceKey << "failed:" << e.what();
        }
        if (ok)
            continue;
        if (state) {
            // Restores from the last step down to the failed one: with steps {Mappings, Advanced}
            // failing at Advanced, only Advanced is restored and Mappings keeps its new values.
            for (int j = write.m_steps.size() - 1; j >= i; --j)
                write._restore(*state->connectModel(), write.m_steps.at(j));
        }
        co_return false;
    }
    co_return true;
}

void ConnectActionWrite::_restore(VantorConnectModel &model, Step step) const
{
    const OutputDeviceConfig before = m_outputs.value(m_deviceKey);
    switch (step) {
    case Step::Mappings:
        model.editOutput(m_deviceKey, [&before](OutputDeviceConfig &o) { o.actions = before.actions; });
        break;
    case Step::Advanced:
        model.setMouseSensitivity(m_mouseSensitivity);
        model.setScrollSensitivity(m_scrollSensitivity);
        model.editOutput(m_deviceKey, [&before](OutputDeviceConfig &o) {
            o.singleClickDuration = before.singleClickDuration;
            o.doubleClickDuration = before.doubleClickDuration;
            o.keypressDuration = before.keypressDuration;
        });
        break;
    case Step::OutputDevice:
        model.editOutput(m_deviceKey, [&before](OutputDeviceConfig &o) {
            o.invertScroll = before.invertScroll;
            o.deadzones = before.deadzones;
        });
        break;
    case Step::Deadzones:
        // Every Bluetooth output gets its own snapshot values back, not only m_deviceKey's.
        for (const QString &key : VantorConnectModel::bluetoothDeviceKeys) {
            const OutputDeviceConfig values = m_outputs.value(key);
            model.editOutput(key, [&values](OutputDeviceConfig &o) {
                o.invertScroll = values.invertScroll;
                o.deadzones = values.deadzones;
            });
        }
        break;
    }
}

QCoro::Task<bool> ConnectActionWrite::removeAction(QPointer<AppState> state, QString deviceKey, QString actionName)
{
    if (!state)
        co_return false;
    // Built before the removal, so its snapshot still holds the action that a failed Mappings
    // write restores.
    ConnectActionWrite write(*state->connectModel(), deviceKey, {Step::Mappings});
    state->connectModel()->removeAction(deviceKey, actionName);
    co_return co_await run(state, std::move(write));
}

} // namespace vantor
