#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "app_state.h"

namespace vantor {

// One card of the tracer summary.
struct TracerCardEntry {
    QString name;
    QString modeName; // "Proportional", "Off", ...
    QString locationName; // "Head", ...; "-" while the tracer is off
    QString route; // "/vconnect/tracer-detail/" + name
};

// The cards of the tracer summary, in the model's list order.
QList<TracerCardEntry> connectTracerCards(const VantorConnectModel &model);

// The tracer summary's cards, following the Connect's settings.
class ConnectTracerSummary : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vantor::AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged)
    // Maps {name, modeName, locationName, route}.
    Q_PROPERTY(QVariantList cards READ cards NOTIFY cardsChanged)
public:
    explicit ConnectTracerSummary(QObject *parent = nullptr);

    AppState *appState() const { return m_appState; }
    void setAppState(AppState *appState);
    QVariantList cards() const;

Q_SIGNALS:
    void appStateChanged();
    void cardsChanged();

private:
    QPointer<AppState> m_appState;
    QMetaObject::Connection m_following;
};

} // namespace vantor
