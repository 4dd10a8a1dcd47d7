#include "hub_settings_form.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcHubForm, "vantor.hubsettings", QtWarningMsg)

namespace vantor {

HubSettingsForm::HubSettingsForm(QObject *parent) : QObject(parent) {}

void HubSettingsForm::setAppState(AppState *appState)
{
    if (m_appState == appState)
        return;
    disconnect(m_connection);
    m_appState = appState;
    if (appState)
        m_connection = connect(appState, &AppState::connectSettingsChanged, this, &HubSettingsForm::seed);
    seed();
}

QStringList HubSettingsForm::volumeNames()
{
    QStringList names;
    for (const VolumeLevel &level : VolumeLevel::values())
        names.append(level.displayName());
    return names;
}

void HubSettingsForm::setProposedVolume(int index)
{
    const QList<VolumeLevel> levels = VolumeLevel::values();
    if (index < 0 || index >= levels.size() || levels.at(index) == m_proposedVolume)
        return;
    m_proposedVolume = levels.at(index);
    Q_EMIT changed();
}

void HubSettingsForm::setProposedFeedbackLed(bool on)
{
    const FeedbackLed value = on ? FeedbackLed::on : FeedbackLed::off;
    if (value == m_proposedFeedbackLed)
        return;
    m_proposedFeedbackLed = value;
    Q_EMIT changed();
}

void HubSettingsForm::seed()
{
    if (!m_appState)
        return;
    const VantorConnectModel *model = m_appState->connectModel();
    m_savedVolume = model->volumeLevel().value_or(VolumeLevel::medium);
    m_savedFeedbackLed = model->feedbackLed().value_or(FeedbackLed::on);
    if (!m_proposedSeeded) {
        m_proposedVolume = m_savedVolume;
        m_proposedFeedbackLed = m_savedFeedbackLed;
        m_proposedSeeded = true;
    }
    Q_EMIT changed();
}

PendingCall *HubSettingsForm::_refused()
{
    auto *call = new PendingCall(this);
    call->resolve(false);
    return call;
}

PendingCall *HubSettingsForm::save()
{
    if (!m_appState || m_isSaving)
        return _refused();
    return PendingCall::start(_runSave(this, m_appState), m_appState);
}

PendingCall *HubSettingsForm::resetDevice()
{
    if (!m_appState || m_isResetting)
        return _refused();
    return PendingCall::start(_runReset(this, m_appState), m_appState);
}

QCoro::Task<QVariant> HubSettingsForm::_runSave(QPointer<HubSettingsForm> self, QPointer<AppState> state)
{
    VantorConnectModel *model = state->connectModel();
    const auto previousVolume = model->volumeLevel();
    const auto previousFeedbackLed = model->feedbackLed();
    model->setVolumeLevel(self->m_proposedVolume);
    model->setFeedbackLed(self->m_proposedFeedbackLed);
    self->m_isSaving = true;
    Q_EMIT self->changed();

    bool ok = false;
    try {
        ok = co_await state->saveVantorConnectHubSettings();
    } catch (const std::exception &e) {
        qCWarning(lcHubForm).noquote() << "Hub settings not saved:" << e.what();
    }
    // The model describes the device: values that did not reach it go back,
    // and the proposed ones stay for another try.
    if (!ok && state) {
        model->setVolumeLevel(previousVolume);
        model->setFeedbackLed(previousFeedbackLed);
    }
    if (!self)
        co_return ok;
    self->m_isSaving = false;
    if (ok) {
        self->m_savedVolume = self->m_proposedVolume;
        self->m_savedFeedbackLed = self->m_proposedFeedbackLed;
    }
    self->seed();
    co_return ok;
}

QCoro::Task<QVariant> HubSettingsForm::_runReset(QPointer<HubSettingsForm> self, QPointer<AppState> state)
{
    self->m_isResetting = true;
    Q_EMIT self->changed();
    bool ok = false;
    try {
        ok = co_await state->resetVantorConnectDeviceSettings();
    } catch (const std::exception &e) {
        qCWarning(lcHubForm).noquote() << "Device not reset:" << e.what();
    }
    if (!self)
        co_return ok;
    self->m_isResetting = false;
    if (ok) {
        self->m_savedVolume = self->m_proposedVolume = VolumeLevel::medium;
        self->m_savedFeedbackLed = self->m_proposedFeedbackLed = FeedbackLed::on;
    }
    Q_EMIT self->changed();
    co_return ok;
}

} // namespace vantor
