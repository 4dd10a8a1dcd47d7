/*
 * Builds the rows of the jack output's action screen: the single gesture always, double and triple
 * only under multi-switch, each with the activation's display name and a route ending in the
 * gesture index. OneJackActions follows one model and emits changed when the model is set or
 * reports a change.
 */
#include "one_jack_actions.h"

#include <QCoreApplication>
#include <QVariantMap>

namespace vantor {

QString jackGestureTitle(int gestureIndex)
{
    // Indexes 1 and 2 are double and triple; 0 and any other value give the single title.
    switch (gestureIndex) {
    case 1:
        return QCoreApplication::translate("GestureTitles", "Double Gesture");
    case 2:
        return QCoreApplication::translate("GestureTitles", "Triple Gesture");
    default:
        return QCoreApplication::translate("GestureTitles", "Single Gesture");
    }
}

QList<JackGestureEntry> jackGestureEntries(const VantorOneModel &model)
{
    // The double gesture's route is "/vone/jack-action-select/1".
    const QString base = QStringLiteral("/vone/jack-action-select/");
    QList<JackGestureEntry> rows{
            {jackGestureTitle(0), model.jackSingleActivation().displayName(), base + QLatin1Char('0')}};
    // A model with no behaviour is not multi-switch and gets one row.
    if (model.gestureBehavior() == std::optional<GestureBehavior>(GestureBehavior::multiSwitch)) {
        rows.append({jackGestureTitle(1), model.jackDoubleActivation().displayName(), base + QLatin1Char('1')});
        rows.append({jackGestureTitle(2), model.jackTripleActivation().displayName(), base + QLatin1Char('2')});
    }
    return rows;
}

OneJackActions::OneJackActions(QObject *parent) : QObject(parent) {}

void OneJackActions::setModel(VantorOneModel *model)
{
    if (m_model == model)
        return;
    // The old model's connection is dropped first so its changes no longer reach this object.
    disconnect(m_connection);
    m_model = model;
    if (model)
        m_connection = connect(model, &VantorOneModel::changed, this, &OneJackActions::changed);
    Q_EMIT changed();
}

QVariantList OneJackActions::rows() const
{
    QVariantList result;
    // No model gives no rows; the QPointer also turns null when the model is destroyed.
    if (!m_model)
        return result;
    for (const JackGestureEntry &entry : jackGestureEntries(*m_model)) {
        result.append(QVariantMap{{QStringLiteral("title"), entry.title},
                                  {QStringLiteral("activation"), entry.activation},
                                  {QStringLiteral("route"), entry.route}});
    }
    return result;
}

} // namespace vantor
