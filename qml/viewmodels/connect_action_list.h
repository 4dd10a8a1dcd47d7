#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>
#include <QCoro/QCoroQml>

#include "app_state.h"
#include "settings_draft.h"

namespace vantor {

// The actions of one output: the active ones grouped by category (in the order
// in which a category first occurs), the inactive ones apart, and the copy of
// all actions and output settings from another Bluetooth output.
//
// An action card is a map {actionName, tracer, mapping, key, active, route}:
// `key` is empty unless the action is a switch with a key.
class ConnectActionList : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vantor::AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(QString deviceKey READ deviceKey WRITE setDeviceKey NOTIFY deviceKeyChanged)
    Q_PROPERTY(QString title READ title NOTIFY deviceKeyChanged)
    Q_PROPERTY(bool isBluetooth READ isBluetooth NOTIFY deviceKeyChanged)
    // [{header, actions: [card...]}]
    Q_PROPERTY(QVariantList groups READ groups NOTIFY actionsChanged)
    Q_PROPERTY(QVariantList inactiveActions READ inactiveActions NOTIFY actionsChanged)
    Q_PROPERTY(QString inactiveHeaderText READ inactiveHeaderText NOTIFY actionsChanged)
    Q_PROPERTY(bool inactiveExpanded READ inactiveExpanded WRITE setInactiveExpanded NOTIFY inactiveExpandedChanged)
    // Bluetooth device numbers to copy from, in order.
    Q_PROPERTY(QVariantList copySources READ copySources NOTIFY actionsChanged)
    Q_PROPERTY(bool canCopy READ canCopy NOTIFY canCopyChanged)
    Q_PROPERTY(bool isCopying READ isCopying NOTIFY canCopyChanged)
public:
    explicit ConnectActionList(QObject *parent = nullptr);

    AppState *appState() const { return m_appState; }
    void setAppState(AppState *appState);
    QString deviceKey() const { return m_deviceKey; }
    void setDeviceKey(const QString &deviceKey);

    QString title() const;
    bool isBluetooth() const;
    QVariantList groups() const;
    QVariantList inactiveActions() const;
    QString inactiveHeaderText() const;
    bool inactiveExpanded() const { return m_inactiveExpanded; }
    void setInactiveExpanded(bool expanded);
    Q_INVOKABLE void toggleInactive() { setInactiveExpanded(!m_inactiveExpanded); }
    QVariantList copySources() const;
    bool canCopy() const { return !m_isCopying && !copySources().isEmpty(); }
    bool isCopying() const { return m_isCopying; }

    static QString inactiveHeaderText(int count);

    // Copies from Bluetooth device n into this output and writes the mappings,
    // then (each only after the one before was accepted) the dead zones and
    // the durations; what was not written goes back to the hub's values.
    // Resolves to a SettingsDraft.SaveOutcome. Refused while a copy runs.
    Q_INVOKABLE QCoro::QmlTask copyFrom(int number);
    QCoro::Task<SettingsDraft::SaveOutcome> copyFromDevice(int number);

Q_SIGNALS:
    void appStateChanged();
    void deviceKeyChanged();
    void actionsChanged();
    void inactiveExpandedChanged();
    void canCopyChanged();

private:
    static QCoro::Task<SettingsDraft::SaveOutcome> _runCopy(QPointer<ConnectActionList> self, QPointer<AppState> state,
                                                            QString from, QString to);
    QVariantMap _card(const ActionConfig &action, bool active) const;
    void _setCopying(bool copying);
    void _onModelChanged();

    QPointer<AppState> m_appState;
    QMetaObject::Connection m_following;
    QString m_deviceKey;
    bool m_inactiveExpanded = false;
    bool m_isCopying = false;
};

} // namespace vantor
