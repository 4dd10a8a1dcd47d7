/*
 * Saves and deletes one action of a device's output through AppState, with busy flags the screen
 * binds to. initialize() must run once, after an AppState is set, before saving is allowed. Each
 * write runs in a separate coroutine that takes QPointers to the editor and AppState and its other
 * inputs by value, so it still finishes and reports even if the editor is destroyed meanwhile.
 */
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
    // Runs only once, and not before an AppState is set; saveChanges refuses until it has.
    if (m_initialised || !m_appState)
        return;
    m_initialised = true;
    _initialize();
    Q_EMIT editChanged();
}

const ActionConfig *ConnectActionEditing::_existingAction() const
{
    // Null without an AppState; otherwise whatever the connect model finds for this device key and
    // action name.
    return m_appState ? m_appState->connectModel()->findAction(m_deviceKey, m_actionName) : nullptr;
}

void ConnectActionEditing::_setBusy(bool saving, bool deleting)
{
    if (m_isSaving == saving && m_isDeleting == deleting)
        return;
    m_isSaving = saving;
    m_isDeleting = deleting;
    // Both flags share isSavingChanged, which fires only when either of them changes.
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
    // The edits go into the shared connect model before the write starts.
    _putIntoModel(*m_appState->connectModel());
    return _runSave(this, m_appState, m_deviceKey, _saveParts());
}

QCoro::Task<SettingsDraft::SaveOutcome> ConnectActionEditing::_runSave(QPointer<ConnectActionEditing> self,
                                                                       QPointer<AppState> state, QString key,
                                                                       QList<AppState::OutputPart> parts)
{
    // The model is put right even when the screen has closed meanwhile.
    const QString what = QStringLiteral("Saving the actions of ") + key;
    bool ok = false;
    if (state) {
        QCoro::Task<bool> write = state->saveVantorConnectOutputParts(key, parts);
        ok = co_await connect_actions::succeeded(std::move(write), what);
    }
    // If the editor is gone the result is still returned, but nothing is marked saved; busy is
    // cleared on failure too, so the screen can try again.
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
    // Refused for a new action as well as while busy or without an AppState.
    if (m_isSaving || m_isDeleting || !m_appState || m_isNew)
        return connect_actions::refusedOutcome();
    _setBusy(false, true);
    return _runDelete(this, m_appState, m_deviceKey, m_actionName);
}

QCoro::Task<SettingsDraft::SaveOutcome> ConnectActionEditing::_runDelete(QPointer<ConnectActionEditing> self,
                                                                         QPointer<AppState> state, QString key,
                                                                         QString name)
{
    const QString what = QStringLiteral("Deleting an action of ") + key;
    bool ok = false;
    if (state) {
        QCoro::Task<bool> write = state->deleteVantorConnectAction(key, name);
        ok = co_await connect_actions::succeeded(std::move(write), what);
    }
    // Unlike saving, nothing is marked or signalled here beyond clearing the busy flags.
    if (self)
        self->_setBusy(false, false);
    co_return ok ? SettingsDraft::Saved : SettingsDraft::Failed;
}

} // namespace vantor
