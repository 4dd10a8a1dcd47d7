/*
 * Builds the rows of a Bluetooth output's action screen, one per gesture type, each with its
 * title, the model's current action and the route to that gesture's selection screen. OneBtActions
 * holds the model, output index and route prefix, and emits changed when any of them or the model
 * changes, so QML reads rows again.
 */
#include "one_bt_actions.h"

#include "one_gesture_action_draft.h"

namespace vantor {

QStringList btGestureTypes(const VantorOneModel &model)
{
    // A model with no behaviour compares unequal, so it lists only "single".
    if (model.gestureBehavior() == std::optional<GestureBehavior>(GestureBehavior::multiSwitch))
        return {QStringLiteral("single"), QStringLiteral("double"), QStringLiteral("triple")};
    return {QStringLiteral("single")};
}

QList<BtGestureEntry> btGestureEntries(const VantorOneModel &model, int deviceIndex, const QString &selectionRoute)
{
    QList<BtGestureEntry> entries;
    for (const QString &type : btGestureTypes(model)) {
        // Route prefix "/vone/gesture-select", type "double" and index 1 give
        // "/vone/gesture-select/double?deviceIndex=1".
        entries.append({OneGestureActionDraft::titleFor(type), model.getGestureAction(deviceIndex, type),
                        selectionRoute + QLatin1Char('/') + type + QStringLiteral("?deviceIndex=")
                            + QString::number(deviceIndex)});
    }
    return entries;
}

OneBtActions::OneBtActions(QObject *parent) : QObject(parent) { }

void OneBtActions::setModel(VantorOneModel *model)
{
    if (m_model == model)
        return;
    // The old model's connection is dropped first so its changes no longer reach this object.
    disconnect(m_connection);
    m_model = model;
    if (model)
        m_connection = connect(model, &VantorOneModel::changed, this, &OneBtActions::changed);
    Q_EMIT changed();
}

void OneBtActions::setDeviceIndex(int index)
{
    if (m_deviceIndex == index)
        return;
    m_deviceIndex = index;
    Q_EMIT changed();
}

void OneBtActions::setSelectionRoute(const QString &route)
{
    if (m_selectionRoute == route)
        return;
    m_selectionRoute = route;
    Q_EMIT changed();
}

QVariantList OneBtActions::rows() const
{
    QVariantList rows;
    // No model gives no rows; the QPointer also turns null when the model is destroyed.
    if (!m_model)
        return rows;
    for (const BtGestureEntry &entry : btGestureEntries(*m_model, m_deviceIndex, m_selectionRoute)) {
        rows.append(QVariantMap{{QStringLiteral("title"), entry.title},
                                {QStringLiteral("action"), entry.action},
                                {QStringLiteral("route"), entry.route}});
    }
    return rows;
}

} // namespace vantor
