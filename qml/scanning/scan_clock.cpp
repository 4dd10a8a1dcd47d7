#include "scan_clock.h"

namespace vantor::qml {

SystemScanClock::SystemScanClock(QObject *parent) : ScanClock(parent)
{
    m_elapsed.start();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ScanClock::timeout);
}

void ManualScanClock::advance(qint64 ms)
{
    const qint64 target = m_now + ms;
    // A wake-up may schedule the next one, which may fall due within the same advance.
    while (m_due >= 0 && m_due <= target) {
        m_now = m_due;
        m_due = -1;
        Q_EMIT timeout();
    }
    m_now = target;
}

} // namespace vantor::qml
