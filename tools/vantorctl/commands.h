#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "json.h"

namespace vantor::cli {

class CliContext;

// A command returns its exit status; it throws UsageError for bad usage and a
// VantorError for a failure, which the runner turns into statuses 2 and 1.
using CommandFunction = QCoro::Task<int> (*)(CliContext &context, QStringList arguments);

struct Command {
    QString name;
    QString synopsis;
    QString summary;
    CommandFunction run;
};

// The command table, in the order usage lists them.
const QList<Command> &commands();

QCoro::Task<int> listCommand(CliContext &context, QStringList arguments);
QCoro::Task<int> infoCommand(CliContext &context, QStringList arguments);
QCoro::Task<int> requestCommand(CliContext &context, QStringList arguments);
QCoro::Task<int> firmwareCommand(CliContext &context, QStringList arguments);
QCoro::Task<int> dumpCommand(CliContext &context, QStringList arguments);
QCoro::Task<int> applyCommand(CliContext &context, QStringList arguments);
QCoro::Task<int> diffCommand(CliContext &context, QStringList arguments);
QCoro::Task<int> backupsCommand(CliContext &context, QStringList arguments);
QCoro::Task<int> sheetCommand(CliContext &context, QStringList arguments);
QCoro::Task<int> reportCommand(CliContext &context, QStringList arguments);
QCoro::Task<int> historyCommand(CliContext &context, QStringList arguments);
QCoro::Task<int> undoCommand(CliContext &context, QStringList arguments);
QCoro::Task<int> rollbackCommand(CliContext &context, QStringList arguments);
// diff NAME --since ID: what changed on the device since that history entry.
QCoro::Task<int> historyDiff(CliContext &context, QString device, qint64 id);

// Writes the settings `targetOf` makes of the device's profile as apply
// writes a profile (backup, --trial, the change history), showing the
// changes first; `source` names the write in the history.
QCoro::Task<int> writeEarlierSettings(CliContext &context, QString device, QString source, int trialSeconds,
                                      std::function<Json(const Json &current)> targetOf);

// Reads the device's settings and saves them as a backup before an operation
// that overwrites many of them; returns the file. Throws a BackupError when
// the backup cannot be saved: the operation must not start then.
QCoro::Task<QString> backUpDeviceSettings(CliContext &context, QString deviceName, QString reason);

} // namespace vantor::cli
