/*
 * A settings draft for one output's click, double-click and keystroke durations. Each field reads
 * from and writes to the connect model for the current key, and the three are saved together
 * through the output's advanced-settings save. Changing the key reloads the draft from the model.
 * A separate reset coroutine resets the output's actions on the device, holds isResetting while it
 * runs, and reloads the draft after a success.
 */
#include "connect_action_settings_form.h"

#include <exception>

#include <QLoggingCategory>

#include "connect_action_texts.h"
#include "duration_text.h"

Q_LOGGING_CATEGORY(lcActionSettings, "vantor.actions.settings", QtWarningMsg)

namespace vantor {

ConnectActionSettingsForm::ConnectActionSettingsForm(QObject *parent) : SettingsDraft(parent)
{
    // The readers and writers run on this object's own calls, so they may use its key.
    addField(
        singleClickField, 100.0,
        [this](AppState &state) { return QVariant(state.connectModel()->getSingleClickDuration(m_deviceKey)); },
        [this](AppState &state, const QVariant &v) {
            // The value reaches the model as a double, whatever type QML gave it.
            state.connectModel()->setSingleClickDuration(m_deviceKey, v.toDouble());
        });
    addField(
        doubleClickField, 200.0,
        [this](AppState &state) { return QVariant(state.connectModel()->getDoubleClickDuration(m_deviceKey)); },
        [this](AppState &state, const QVariant &v) {
            state.connectModel()->setDoubleClickDuration(m_deviceKey, v.toDouble());
        });
    addField(
        keypressField, 100.0,
        [this](AppState &state) { return QVariant(state.connectModel()->getKeypressDuration(m_deviceKey)); },
        [this](AppState &state, const QVariant &v) {
            state.connectModel()->setKeypressDuration(m_deviceKey, v.toDouble());
        });
    // The key is read when the save runs, not when the form is built, so the save follows later
    // key changes.
    setSaveOperation([this](AppState &state) { return state.saveVantorConnectOutputAdvanced(m_deviceKey); });
}

void ConnectActionSettingsForm::setDeviceKey(const QString &deviceKey)
{
    // An empty key falls back to "bt1", so setting "" on a form already on "bt1" changes nothing
    // and emits nothing.
    const QString key = deviceKey.isEmpty() ? QStringLiteral("bt1") : deviceKey;
    if (m_deviceKey == key)
        return;
    m_deviceKey = key;
    Q_EMIT deviceKeyChanged();
    // The fields are reloaded so they show the new output's values.
    reload();
}

int ConnectActionSettingsForm::deviceNumber() const
{
    return connect_actions::deviceNumber(m_deviceKey);
}

QString ConnectActionSettingsForm::valueKeyPrefix() const
{
    // Device number 1 gives "OD.BT0". A key without a number gives 0 and thus "OD.BT-1".
    return QStringLiteral("OD.BT") + QString::number(deviceNumber() - 1);
}

QString ConnectActionSettingsForm::formatDuration(double ms)
{
    return DurationText::plain(ms);
}

void ConnectActionSettingsForm::_setResetting(bool resetting)
{
    if (m_isResetting == resetting)
        return;
    m_isResetting = resetting;
    Q_EMIT isResettingChanged();
}

QCoro::QmlTask ConnectActionSettingsForm::reset()
{
    return outcomeForQml(resetOutput());
}

QCoro::Task<SettingsDraft::SaveOutcome> ConnectActionSettingsForm::resetOutput()
{
    // A request is refused when there is no app state or a reset is already running.
    if (!appState() || m_isResetting)
        return refused();
    return _runReset(this, appState(), m_deviceKey);
}

QCoro::Task<SettingsDraft::SaveOutcome> ConnectActionSettingsForm::_runReset(QPointer<ConnectActionSettingsForm> self,
                                                                            QPointer<AppState> state, QString key)
{
    self->_setResetting(true);
    bool ok = false;
    try {
        // A thrown error is logged and counted as a failed reset rather than passed on to the
        // caller.
        ok = co_await state->resetVantorConnectActions(key);
    } catch (const std::exception &e) {
        qCWarning(lcActionSettings).noquote() << "Output not reset:" << e.what();
    }
    // The outcome depends only on ok and the state, so it is computed before the form's survival
    // is checked.
    const SaveOutcome outcome = outcomeOf(ok, state);
    // If the form was destroyed during the await, the outcome is still returned, but the form is
    // not touched.
    if (!self)
        co_return outcome;
    self->_setResetting(false);
    // Only a successful reset reloads the fields; after a failure the draft keeps what it showed.
    if (ok)
        self->reload();
    co_return outcome;
}

} // namespace vantor
