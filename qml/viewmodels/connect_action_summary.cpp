/*
 * Builds the action-summary entries for the three Bluetooth outputs and the system output from the
 * connect model, and gives them to QML as cards. An output's count comes from marking each of its
 * actions with the model's active flag and passing that list to actingActionCount. The QML object
 * forwards both the model's settings signal and its info signal as changed, and rebuilds the cards
 * on every read.
 */
#include "connect_action_summary.h"

#include <QCoreApplication>

#include "one_action_summary.h"

namespace vantor {

QString connectOutputNameDisplay(const OutputDeviceConfig &output)
{
    // Only a connected or paired output shows a name; any other status gives "(No Device)".
    if (output.status != ConnectionStatus::connected && output.status != ConnectionStatus::paired)
        return QCoreApplication::translate("ActionSummary", "(No Device)");
    if (!output.name || output.name->isEmpty())
        return QCoreApplication::translate("ActionSummary", "(No Name)");
    return QLatin1Char('(') + *output.name + QLatin1Char(')');
}

namespace {

int activeCount(const VantorConnectModel &model, const QString &key)
{
    QList<SummaryAction> actions;
    // An output the model doesn't know is counted from an empty list.
    if (const OutputDeviceConfig *output = model.getDeviceActions(key)) {
        // Every action is marked with true for its first field, and with the model's
        // isActionActive result for its second.
        for (const ActionConfig &action : output->actions)
            actions.append({true, model.isActionActive(key, action.actionName)});
    }
    return actingActionCount(actions);
}

} // namespace

QList<ActionSummaryEntry> connectActionSummary(const VantorConnectModel &model)
{
    QList<ActionSummaryEntry> entries;
    // Titles are numbered from 1, in the order of bluetoothDeviceKeys.
    int number = 1;
    for (const QString &key : VantorConnectModel::bluetoothDeviceKeys) {
        ActionSummaryEntry entry;
        entry.title = QCoreApplication::translate("ActionSummary", "Bluetooth Device %1").arg(number++);
        if (const OutputDeviceConfig *output = model.getDeviceActions(key)) {
            entry.statusKind = output->status;
            entry.status = connectionStatusText(output->status);
            entry.detail = connectOutputNameDisplay(*output);
        } else {
            // A key with no config shows the not-paired status text and "(No Device)", and
            // statusKind keeps its default.
            entry.status = connectionStatusText(ConnectionStatus::notPaired);
            entry.detail = QCoreApplication::translate("ActionSummary", "(No Device)");
        }
        entry.count = activeCount(model, key);
        entry.route = QStringLiteral("/vconnect/action-list/") + key;
        entries.append(entry);
    }
    // The general entry gets only a title, a count and a route, with no status or detail.
    ActionSummaryEntry general;
    general.title = QCoreApplication::translate("ActionSummary", "General");
    general.count = activeCount(model, VantorConnectModel::systemDeviceKey);
    general.route = QStringLiteral("/vconnect/action-list/") + VantorConnectModel::systemDeviceKey;
    entries.append(general);
    return entries;
}

ConnectActionSummary::ConnectActionSummary(QObject *parent) : QObject(parent) {}

void ConnectActionSummary::setModel(VantorConnectModel *model)
{
    if (m_model == model)
        return;
    // Both links to the old model are cut before the new model is followed.
    disconnect(m_settingsConnection);
    disconnect(m_infoConnection);
    m_model = model;
    if (model) {
        m_settingsConnection = connect(model, &VantorConnectModel::changed, this, &ConnectActionSummary::changed);
        m_infoConnection = connect(model, &VantorConnectModel::infoChanged, this, &ConnectActionSummary::changed);
    }
    Q_EMIT changed();
}

QVariantList ConnectActionSummary::cards() const
{
    QVariantList cards;
    if (!m_model)
        return cards;
    for (const ActionSummaryEntry &entry : connectActionSummary(*m_model))
        cards.append(actionSummaryCard(entry));
    return cards;
}

} // namespace vantor
