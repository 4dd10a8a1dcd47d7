/*
 * Feeds the two steps of adding an action: the rows of tracers to choose from, then the chosen
 * tracer's unassigned actions, grouped. Both lists are rebuilt on every read from the AppState's
 * connect model. A new app state, device key or tracer index, or the state's connect-settings
 * signal, only emits changed. The system output gets one untitled group of system actions; every
 * other output gets the selection categories, filtered by the tracer's mode.
 */
#include "connect_action_selection.h"

#include <QCoreApplication>

#include "connect_action_texts.h"
#include "vconnect_output_actions.h"
#include "vocabulary.h"

namespace vantor {

using connect_actions::encodedName;

ConnectActionSelection::ConnectActionSelection(QObject *parent) : QObject(parent) {}

void ConnectActionSelection::setAppState(AppState *appState)
{
    if (m_appState == appState)
        return;
    // The old app state is unlinked first, so only the current state's settings changes emit
    // changed.
    disconnect(m_following);
    m_appState = appState;
    if (appState)
        m_following = connect(appState, &AppState::connectSettingsChanged, this, &ConnectActionSelection::changed);
    Q_EMIT changed();
}

void ConnectActionSelection::setDeviceKey(const QString &deviceKey)
{
    if (m_deviceKey == deviceKey)
        return;
    m_deviceKey = deviceKey;
    Q_EMIT changed();
}

void ConnectActionSelection::setTracerIndex(int index)
{
    if (m_tracerIndex == index)
        return;
    m_tracerIndex = index;
    Q_EMIT changed();
}

QVariantList ConnectActionSelection::tracerRows() const
{
    QVariantList rows;
    if (!m_appState)
        return rows;
    const QList<TracerConfig> &tracers = m_appState->connectModel()->tracers();
    // The loop stops one short of the end, so the last tracer never gets a row. With zero or one
    // tracer the list is empty.
    for (int i = 0; i + 1 < tracers.size(); ++i) {
        const TracerConfig &tracer = tracers.at(i);
        const bool off = tracer.mode == TracerMode::off;
        // An off tracer's row reads "Off" and is disabled; any other row names its mode and
        // location.
        const QString details = off ? QCoreApplication::translate("ConnectActions", "Off")
                                    : vocabularyText(tracer.mode.displayName()) + QStringLiteral(", ")
                                            + vocabularyText(tracer.location.displayName());
        // The route carries the tracer's index i, which comes back as tracerIndex for
        // categories().
        rows.append(QVariantMap{
                {QStringLiteral("label"), vocabularyText(tracer.name) + QStringLiteral(" (") + details + QLatin1Char(')')},
                {QStringLiteral("enabled"), !off},
                {QStringLiteral("route"),
                 QStringLiteral("/vconnect/action-selection/%1?tracerIndex=%2").arg(m_deviceKey).arg(i)}});
    }
    return rows;
}

QVariantList ConnectActionSelection::categories() const
{
    QVariantList result;
    if (!m_appState)
        return result;
    const VantorConnectModel &model = *m_appState->connectModel();
    const TracerConfig *tracer = nullptr;
    // An index out of range leaves tracer null, so no mode filter applies. The tracer query is
    // still added whenever the index is not negative.
    if (m_tracerIndex >= 0 && m_tracerIndex < model.tracers().size())
        tracer = &model.tracers().at(m_tracerIndex);
    // Actions already assigned on this output are left out of every group.
    const QSet<QString> assigned = model.getAssignedActionNames(m_deviceKey);
    const QString tracerQuery = m_tracerIndex >= 0 ? QStringLiteral("&tracerIndex=%1").arg(m_tracerIndex) : QString();

    const auto group = [](const QString &title, const QVariantList &actions) {
        return QVariantMap{{QStringLiteral("title"), title}, {QStringLiteral("actions"), actions}};
    };
    const auto entry = [](const QString &name, const QString &route) {
        return QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("route"), route}};
    };

    if (m_deviceKey == VantorConnectModel::systemDeviceKey) {
        // On the system output, off and body-reference tracers get nothing, and so does a gesture
        // tracer with press-and-hold processing.
        if (tracer && (tracer->mode == TracerMode::off || tracer->mode == TracerMode::bodyReference
                       || (tracer->mode == TracerMode::gesture && tracer->gestureProcessing == GestureProcessing::pressHold)))
            return result;
        QVariantList actions;
        // Each remaining system action routes to the system detail page with isNew=true plus the
        // tracer query, if any.
        for (const QString &name : VConnectOutputActions::systemActionNames()) {
            if (!assigned.contains(name))
                actions.append(entry(name, QStringLiteral("/vconnect/system-action-detail/") + encodedName(name)
                                                   + QStringLiteral("?isNew=true") + tracerQuery));
        }
        // A group with no entries is dropped, so when every action is assigned the result is
        // empty.
        if (!actions.isEmpty())
            result.append(group(QString(), actions));
        return result;
    }

    using Kind = VConnectOutputActions::CategoryKind;
    for (const VConnectOutputActions::Category &category : VConnectOutputActions::selectionCategories()) {
        if (tracer) {
            // Off and body-reference tracers skip every category. A gesture tracer keeps only
            // momentary categories under press-and-hold, and only non-momentary ones otherwise.
            // Both proportional modes keep every category.
            switch (tracer->mode.value()) {
            case TracerMode::off:
            case TracerMode::bodyReference:
                continue;
            case TracerMode::gesture: {
                const Kind wanted = tracer->gestureProcessing == GestureProcessing::pressHold ? Kind::momentary
                                                                                               : Kind::nonMomentary;
                if (category.kind != wanted)
                    continue;
                break;
            }
            case TracerMode::proportionalAndGesture:
            case TracerMode::proportional:
                break;
            }
        }
        QVariantList actions;
        for (const QString &name : category.actionNames) {
            if (!assigned.contains(name))
                actions.append(entry(name, QStringLiteral("/vconnect/action-detail/") + encodedName(name)
                                                   + QStringLiteral("?deviceKey=") + m_deviceKey
                                                   + QStringLiteral("&isNew=true") + tracerQuery));
        }
        // A category whose actions are all assigned is left out.
        if (!actions.isEmpty())
            result.append(group(category.name, actions));
    }
    return result;
}

} // namespace vantor
