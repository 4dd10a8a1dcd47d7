#include "connect_action_editing.h"

#include "connect_action_texts.h"

namespace vantor {

ConnectActionEditing::ConnectActionEditing(QObject *parent) : QObject(parent) {}

void ConnectActionEditing::setAppState(AppState *appState)
{
    if (m_appState == appState)
        return;
    m_appState = appState;
    Q_EMIT appStateChanged();
}

void ConnectActionEditing::_setDeviceKey(const QString &deviceKey)
{
    if (m_deviceKey == deviceKey)
        return;
    m_deviceKey = deviceKey;
    Q_EMIT appStateChanged();
}

void ConnectActionEditing::initialize()
{
    if (m_initialised || !m_appState)
        return;
    m_initialised = true;
    _initialize();
    Q_EMIT editChanged();
}

const ActionConfig *ConnectActionEditing::_existingAction() const
{
    const OutputDeviceConfig *output = m_appState ? m_appState->connectModel()->getDeviceActions(m_deviceKey) : nullptr;
    if (!output)
        return nullptr;
    for (const ActionConfig &action : output->actions) {
        if (action.actionName == m_actionName)
            return &action;
    }
    return nullptr;
}

void ConnectActionEditing::_setBusy(bool saving, bool deleting)
{
    if (m_isSaving == saving && m_isDeleting == deleting)
        return;
    m_isSaving = saving;
    m_isDeleting = deleting;
    Q_EMIT isSavingChanged();
}

QCoro::QmlTask ConnectActionEditing::save()
{
    return connect_actions::outcomeForQml(this, saveChanges());
}

QCoro::Task<SettingsDraft::SaveOutcome> ConnectActionEditing::saveChanges()
{
    if (m_isSaving || m_isDeleting || !m_appState || !m_initialised)
        return connect_actions::refusedOutcome();
    if (!canAct())
        return []() -> QCoro::Task<SettingsDraft::SaveOutcome> { co_return SettingsDraft::Failed; }();
    _setBusy(true, false);
    VantorConnectModel &model = *m_appState->connectModel();
    ConnectActionWrite write(model, m_deviceKey, _saveSteps());
    _putIntoModel(model);
    return _runSave(this, m_appState, std::move(write));
}

QCoro::Task<SettingsDraft::SaveOutcome> ConnectActionEditing::_runSave(QPointer<ConnectActionEditing> self,
                                                                       QPointer<AppState> state,
                                                                       ConnectActionWrite write)
{
    // The model is put right even when the screen has closed meanwhile.
    const bool ok = co_await ConnectActionWrite::run(state, std::move(write));
    if (self) {
        if (ok) {
            self->_markSaved();
            Q_EMIT self->editChanged();
        }
        self->_setBusy(false, false);
    }
    co_return ok ? SettingsDraft::Saved : SettingsDraft::Failed;
}

QCoro::QmlTask ConnectActionEditing::deleteAction()
{
    return connect_actions::outcomeForQml(this, deleteFromOutput());
}

QCoro::Task<SettingsDraft::SaveOutcome> ConnectActionEditing::deleteFromOutput()
{
    if (m_isSaving || m_isDeleting || !m_appState || m_isNew)
        return connect_actions::refusedOutcome();
    _setBusy(false, true);
    return _runDelete(this, m_appState, m_deviceKey, m_actionName);
}

QCoro::Task<SettingsDraft::SaveOutcome> ConnectActionEditing::_runDelete(QPointer<ConnectActionEditing> self,
                                                                         QPointer<AppState> state, QString key,
                                                                         QString name)
{
    const bool ok = co_await ConnectActionWrite::removeAction(state, key, name);
    if (self)
        self->_setBusy(false, false);
    co_return ok ? SettingsDraft::Saved : SettingsDraft::Failed;
}

} // namespace vantor
