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

} // namespace vantor::cli
