/*
 * Builds the tracer summary cards from the model's tracer list and gives them to QML as maps. The
 * maps are rebuilt on each read, and cardsChanged is emitted again whenever the followed app state
 * reports changed settings.
 */
#include "connect_tracer_summary.h"

#include <QVariantMap>

namespace vantor {

QList<TracerCardEntry> connectTracerCards(const VantorConnectModel &model)
{
    QList<TracerCardEntry> cards;
    for (const TracerConfig &tracer : model.tracers()) {
        const bool off = tracer.mode == TracerMode(TracerMode::off);
        cards.append({tracer.name, tracer.mode.displayName(), off ? QStringLiteral("-") : tracer.location.displayName(),
                      QStringLiteral("/vconnect/tracer-detail/") + tracer.name});
    }
    return cards;
}

ConnectTracerSummary::ConnectTracerSummary(QObject *parent) : QObject(parent) {}

void ConnectTracerSummary::setAppState(AppState *appState)
{
    // Setting the same state again returns early, without emitting signals.
    if (m_appState == appState)
        return;
    // The old state's connection is dropped first, so only the current state drives cardsChanged.
    disconnect(m_following);
    m_appState = appState;
    if (appState)
        m_following = connect(appState, &AppState::connectSettingsChanged, this, &ConnectTracerSummary::cardsChanged);
    Q_EMIT appStateChanged();
    Q_EMIT cardsChanged();
}

QVariantList ConnectTracerSummary::cards() const
{
    QVariantList result;
    // Without an app state the list is empty.
    if (!m_appState)
        return result;
    for (const TracerCardEntry &card : connectTracerCards(*m_appState->connectModel())) {
        result.append(QVariantMap{{QStringLiteral("name"), card.name},
                                  {QStringLiteral("modeName"), card.modeName},
                                  {QStringLiteral("locationName"), card.locationName},
                                  {QStringLiteral("route"), card.route}});
    }
    return result;
}

} // namespace vantor
