#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include "connection_status.h"

namespace vantor {

// One card of a device's action summary (the One's or the Connect's).
struct ActionSummaryEntry {
    QString title;
    QString status; // empty for the Connect's system output
    ConnectionStatus statusKind = ConnectionStatus::notPaired;
    QString detail; // the host name display; empty for the jack and the system output
    int count = 0;
    QString route;
};

// One assignment a summary may count: whether the device holds an action
// there, and whether the device's current set-up lets it act (the One's
// gesture behaviour, the mode of a Connect action's tracer).
struct SummaryAction {
    bool assigned = false;
    bool canAct = true;
};

// The one counting rule of both summaries: an action counts when the device
// holds it and it can act.
int actingActionCount(const QList<SummaryAction> &actions);

// A card for QML: {title, status, statusKind, live, paired, detail, count,
// route}; statusKind is the ConnectionStatus, or 4 without a status.
QVariantMap actionSummaryCard(const ActionSummaryEntry &entry);

} // namespace vantor
