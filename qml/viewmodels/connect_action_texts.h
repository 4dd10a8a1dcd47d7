#pragma once

#include <optional>

#include <QString>
#include <QVariant>

#include <qcoro/qcorotask.h>
#include <QCoro/QCoroQml>

#include "settings_draft.h"
#include "vantor_connect_model.h"

class QObject;

namespace vantor::connect_actions {

// A name as one path segment of a route: the characters a browser's
// encodeURIComponent keeps stay, everything else is percent-encoded.
QString encodedName(const QString &name);

// "Tracer A" without its leading "Tracer ", then " (" + mode name + ")" when
// the model has a tracer of that name: "A (Proportional)".
QString tracerWithMode(const VantorConnectModel &model, const QString &tracerName);

// "bt1" to "bt3" give 1 to 3; any other key 0.
int deviceNumber(const QString &deviceKey);

// The outcome of an operation as QML compares it (SettingsDraft.Saved, ...).
QCoro::QmlTask outcomeForQml(const QObject *caller, QCoro::Task<SettingsDraft::SaveOutcome> task);
QCoro::Task<SettingsDraft::SaveOutcome> refusedOutcome();

// Awaits a write of the application state (which keeps the model at what
// the hub holds); a transport or device error it passes on is a failure,
// logged under `what`.
QCoro::Task<bool> succeeded(QCoro::Task<bool> write, QString what);

} // namespace vantor::connect_actions
