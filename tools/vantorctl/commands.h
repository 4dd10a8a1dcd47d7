#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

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

// Reads the device's settings and saves them as a backup before an operation
// that overwrites many of them; returns the file. Throws a BackupError when
// the backup cannot be saved: the operation must not start then.
QCoro::Task<QString> backUpDeviceSettings(CliContext &context, QString deviceName, QString reason);

} // namespace vantor::cli
