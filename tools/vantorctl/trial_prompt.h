#pragma once

#include <QTextStream>

#include <qcoro/qcorotask.h>

namespace vantor::cli {

// The question after a tried write: "Keep these settings? [y/N]" on standard
// error with the seconds left (redrawn in place on a terminal, every ten
// seconds elsewhere), answered by a line on standard input. True only for
// "y" (or "yes"); any other line, the end of input, Ctrl-C or no answer in
// time is false.
QCoro::Task<bool> askToKeep(QTextStream &err, int seconds);

} // namespace vantor::cli
