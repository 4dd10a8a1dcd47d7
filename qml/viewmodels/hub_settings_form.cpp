#include "hub_settings_form.h"

#include <exception>

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcHubForm, "vantor.hubsettings", QtWarningMsg)

namespace vantor {

namespace {

VolumeLevel volumeAt(int index)
{
    return VolumeLevel::values().value(index, VolumeLevel::medium);
}

} // namespace

HubSettingsForm::HubSettingsForm(QObject *parent) : SettingsDraft(parent)
{
    // A hub that never reported its volume is shown (and written) as Medium.
    addField(
        volumeField, VolumeLevel(VolumeLevel::medium).index(),
        [](AppState &state) { return state.connectModel()->volumeLevel().value_or(VolumeLevel::medium).index(); },
        [](AppState &state, const QVariant &value) { state.connectModel()->setVolumeLevel(volumeAt(value.toInt())); });
    // The indicators it never reported are unknown: shown as neither on nor
    // off, and left unwritten until the user chooses.
    addField(
        feedbackLedField, QVariant(),
        [](AppState &state) {
            const std::optional<FeedbackLed> led = state.connectModel()->feedbackLed();
            return led ? QVariant(*led == FeedbackLed(FeedbackLed::on)) : QVariant();
        },
        [](AppState &state, const QVariant &value) {
            if (!value.isValid() || value.isNull())
                return;
            state.connectModel()->setFeedbackLed(value.toBool() ? FeedbackLed::on : FeedbackLed::off);
        });
    setSaveOperation([](AppState &state) { return state.saveVantorConnectHubSettings(); });
    followModel(&AppState::connectSettingsChanged);
}

QStringList HubSettingsForm::volumeNames()
{
    QStringList names;
    for (const VolumeLevel &level : VolumeLevel::values())
        names.append(level.displayName());
    return names;
}

QString HubSettingsForm::volumeName() const
{
    return volumeAt(value(volumeField).toInt()).displayName();
}

void HubSettingsForm::_setResetting(bool resetting)
{
    if (m_isResetting == resetting)
        return;
    m_isResetting = resetting;
    Q_EMIT isResettingChanged();
}

QCoro::QmlTask HubSettingsForm::resetDevice()
{
    return outcomeForQml(resetDeviceSettings());
}

QCoro::Task<SettingsDraft::SaveOutcome> HubSettingsForm::resetDeviceSettings()
{
    if (!appState() || m_isResetting)
        return refused();
    return _runReset(this, appState());
}

QCoro::Task<SettingsDraft::SaveOutcome> HubSettingsForm::_runReset(QPointer<HubSettingsForm> self, QPointer<AppState> state)
{
    self->_setResetting(true);
    bool ok = false;
    try {
        // Named locals: g++ 12 mishandles temporaries with destructors in a co_await.
        const QString change = QStringLiteral("device reset");
        const std::function<QCoro::Task<bool>()> reset = [state] { return state->resetVantorConnectDeviceSettings(); };
        // In its own turn: the backup and the trial's record hold what the
        // device holds, not a write half-way.
        const std::function<QCoro::Task<bool>()> tried = [state, change, reset] {
            return state->settingsTrial()->tryWrite(true, change, reset);
        };
        ok = co_await state->runInWriteTurn(true, tried);
    } catch (const std::exception &e) {
        qCWarning(lcHubForm).noquote() << "Device not reset:" << e.what();
    }
    const SaveOutcome outcome = outcomeOf(ok, state);
    if (!self)
        co_return outcome;
    self->_setResetting(false);
    // The model now holds the factory values; after a failure the saved
    // values follow them but the user's edits stay.
    if (ok)
        self->reload();
    co_return outcome;
}

} // namespace vantor
