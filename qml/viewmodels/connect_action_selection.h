#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "app_state.h"

namespace vantor {

// The two steps of adding an action: which tracer (every tracer but the last,
// the body reference), then which of the output's unassigned actions that
// tracer's mode allows.
class ConnectActionSelection : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vantor::AppState *appState READ appState WRITE setAppState NOTIFY changed)
    Q_PROPERTY(QString deviceKey READ deviceKey WRITE setDeviceKey NOTIFY changed)
    // Negative: no tracer given.
    Q_PROPERTY(int tracerIndex READ tracerIndex WRITE setTracerIndex NOTIFY changed)
    // [{label, enabled, route}]: "Tracer A (Proportional, Head)", "Tracer C (Off)".
    Q_PROPERTY(QVariantList tracerRows READ tracerRows NOTIFY changed)
    // [{title, actions: [{name, route}]}]; the system output's one group has no title.
    Q_PROPERTY(QVariantList categories READ categories NOTIFY changed)
public:
    explicit ConnectActionSelection(QObject *parent = nullptr);

    AppState *appState() const { return m_appState; }
    void setAppState(AppState *appState);
    QString deviceKey() const { return m_deviceKey; }
    void setDeviceKey(const QString &deviceKey);
    int tracerIndex() const { return m_tracerIndex; }
    void setTracerIndex(int index);

    QVariantList tracerRows() const;
    QVariantList categories() const;

Q_SIGNALS:
    void changed();

private:
    QPointer<AppState> m_appState;
    QMetaObject::Connection m_following;
    QString m_deviceKey;
    int m_tracerIndex = -1;
};

} // namespace vantor
