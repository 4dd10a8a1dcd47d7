#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>
#include <QCoro/QCoroQml>

#include "app_state.h"
#include "settings_draft.h"

namespace vantor {

// An action whose tracer cannot currently produce its input: what it is, and
// its delete (removed from the model, then the output's mappings written; a
// refused write puts the action back).
class ConnectActionInactive : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vantor::AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(QString deviceKey READ deviceKey WRITE setDeviceKey NOTIFY actionChanged)
    Q_PROPERTY(QString actionName READ actionName WRITE setActionName NOTIFY actionChanged)
    Q_PROPERTY(bool found READ found NOTIFY actionChanged)
    Q_PROPERTY(QString tracerText READ tracerText NOTIFY actionChanged)
    Q_PROPERTY(QString mapping READ mapping NOTIFY actionChanged)
    Q_PROPERTY(bool isDeleting READ isDeleting NOTIFY isDeletingChanged)
public:
    explicit ConnectActionInactive(QObject *parent = nullptr);

    AppState *appState() const { return m_appState; }
    void setAppState(AppState *appState);
    QString deviceKey() const { return m_deviceKey; }
    void setDeviceKey(const QString &deviceKey);
    QString actionName() const { return m_actionName; }
    void setActionName(const QString &actionName);

    bool found() const { return _action() != nullptr; }
    QString tracerText() const;
    QString mapping() const;
    bool isDeleting() const { return m_isDeleting; }

    // Resolves to a SettingsDraft.SaveOutcome; refused while a delete runs.
    // On failure the action is back in the model, as the hub still holds it.
    Q_INVOKABLE QCoro::QmlTask deleteAction();
    QCoro::Task<SettingsDraft::SaveOutcome> deleteFromOutput();

Q_SIGNALS:
    void appStateChanged();
    void actionChanged();
    void isDeletingChanged();

private:
    static QCoro::Task<SettingsDraft::SaveOutcome> _runDelete(QPointer<ConnectActionInactive> self,
                                                              QPointer<AppState> state, QString key, QString name);
    const ActionConfig *_action() const;
    void _setDeleting(bool deleting);

    QPointer<AppState> m_appState;
    QMetaObject::Connection m_following;
    QString m_deviceKey = QStringLiteral("bt1");
    QString m_actionName;
    bool m_isDeleting = false;
};

} // namespace vantor
