#pragma once

#include <QList>
#include <QString>

#include "vantor_connect_model.h"

namespace vantor {

// An output's mappings without the switches the hub maps now (`held`) that
// the switch keys about to be written (`keyActions`, "Switch n" actions with
// their keys) give another key than the hub's. Written before the keys, they
// leave no mapped switch on a key nobody chose, wherever a write stops.
QList<ActionConfig> withoutRekeyedSwitches(const QList<ActionConfig> &actions, const QList<ActionConfig> &keyActions,
                                           const VantorConnectModel &held, const QString &key);

} // namespace vantor
