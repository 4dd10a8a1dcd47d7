/*
 * Shows and deletes a stored action, found by device key and name in the app state's model. Each
 * getter looks the action up again, and setAppState routes connectSettingsChanged to
 * actionChanged, so QML re-reads after every settings change. The delete runs in a static
 * coroutine holding weak pointers, so it copes with the object or the state disappearing while the
 * hub write is pending.
 */
#include "connect_action_inactive.h"

#include "connect_action_texts.h"

namespace vantor {

ConnectActionInactive::ConnectActionInactive(QObject *parent) : QObject(parent) {}

void ConnectActionInactive::setAppState(AppState *appState)
{
    if (m_appState == appState)
        return;
    // Drops the old state's connection so that only the current state drives actionChanged.
    disconnect(m_following);
    m_appState = appState;
    if (appState)
        m_following = connect(appState, &AppState::connectSettingsChanged, this, &ConnectActionInactive::actionChanged);
    Q_EMIT appStateChanged();
    Q_EMIT actionChanged();
}

void ConnectActionInactive::setDeviceKey(const QString &deviceKey)
{
    if (m_deviceKey == deviceKey)
        return;
    m_deviceKey = deviceKey;
    Q_EMIT actionChanged();
}

void ConnectActionInactive::setActionName(const QString &actionName)
{
    if (m_actionName == actionName)
        return;
    m_actionName = actionName;
    Q_EMIT actionChanged();
}

const ActionConfig *ConnectActionInactive::_action() const
{
    return m_appState ? m_appState->connectModel()->findAction(m_deviceKey, m_actionName) : nullptr;
}

QString ConnectActionInactive::tracerText() const
{
    const ActionConfig *action = _action();
    // _action returns non-null only when m_appState is set, so the dereference follows from it.
    return action ? connect_actions::tracerWithMode(*m_appState->connectModel(), action->source) : QString();
}

QString ConnectActionInactive::mapping() const
{
    const ActionConfig *action = _action();
    return action ? action->inputName : QString();
}

void ConnectActionInactive::_setDeleting(bool deleting)
{
    if (m_isDeleting == deleting)
        return;
    m_isDeleting = deleting;
    Q_EMIT isDeletingChanged();
}

QCoro::QmlTask ConnectActionInactive::deleteAction()
{
    return connect_actions::outcomeForQml(this, deleteFromOutput());
}

QCoro::Task<SettingsDraft::SaveOutcome> ConnectActionInactive::deleteFromOutput()
{
    // Refused when there is no state or while a delete is already running.
    if (!m_appState || m_isDeleting)
        return connect_actions::refusedOutcome();
    return _runDelete(this, m_appState, m_deviceKey, m_actionName);
}

QCoro::Task<SettingsDraft::SaveOutcome> ConnectActionInactive::_runDelete(QPointer<ConnectActionInactive> self,
                                                                          QPointer<AppState> state, QString key,
                                                                          QString name)
{
    // The busy flag is set before the write is awaited, so a second call during the write is
    // refused.
    self->_setDeleting(true);
    const QString what = QStringLiteral("Deleting an action of ") + key;
    bool ok = false;
    if (state) {
        QCoro::Task<bool> write = state->deleteVantorConnectAction(key, name);
        ok = co_await connect_actions::succeeded(std::move(write), what);
    }
    // Either pointer may have gone null during the await. A missing state yields Failed.
    if (self)
        self->_setDeleting(false);
    co_return ok ? SettingsDraft::Saved : SettingsDraft::Failed;
}

} // namespace vantor
