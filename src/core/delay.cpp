#include "delay.h"

#include <QTimer>

#include <qcoro/qcorotimer.h>

namespace vantor {

QCoro::Task<void> preciseDelay(std::chrono::milliseconds duration)
{
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(duration);
    co_await timer;
}

} // namespace vantor
