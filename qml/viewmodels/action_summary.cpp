/*
 * Counts the actions a summary shows as acting, and turns one summary entry into the map a QML
 * card reads.
 */
#include "action_summary.h"

#include <algorithm>

namespace vantor {

int actingActionCount(const QList<SummaryAction> &actions)
{
    return int(std::count_if(actions.cbegin(), actions.cend(),
                             [](const SummaryAction &action) { return action.assigned && action.canAct; }));
}

QVariantMap actionSummaryCard(const ActionSummaryEntry &entry)
{
    // An empty status puts 4 in place of the kind, and live and paired are then false, whatever
    // statusKind holds.
    const int noStatus = 4;
    return {{QStringLiteral("title"), entry.title},
            {QStringLiteral("status"), entry.status},
            {QStringLiteral("statusKind"), entry.status.isEmpty() ? noStatus : int(entry.statusKind)},
            {QStringLiteral("live"), !entry.status.isEmpty() && entry.statusKind == ConnectionStatus::connected},
            {QStringLiteral("paired"), !entry.status.isEmpty() && entry.statusKind == ConnectionStatus::paired},
            {QStringLiteral("detail"), entry.detail},
            {QStringLiteral("count"), entry.count},
            {QStringLiteral("route"), entry.route}};
}

} // namespace vantor
