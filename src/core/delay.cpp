#include "delay.h"

#include <QTimer>

#include <qcoro/qcorotimer.h>

#ifdef Q_OS_LINUX
#include <sys/timerfd.h>
#include <unistd.h>

#include <QSocketNotifier>

#include "completer.h"
#endif

namespace vantor {

QCoro::Task<void> preciseDelay(std::chrono::milliseconds duration)
{
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(duration);
    co_await timer;
}

namespace {

#ifdef Q_OS_LINUX
// A one-shot kernel timer on the monotonic clock (the steady clock's), armed
// for an absolute time in nanoseconds; its descriptor turns readable then.
class DeadlineTimer {
public:
    explicit DeadlineTimer(std::chrono::steady_clock::time_point deadline)
        : m_fd(::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC))
    {
        if (m_fd < 0)
            return;
        const auto since = deadline.time_since_epoch();
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
        itimerspec spec{};
        spec.it_value.tv_sec = seconds.count();
        spec.it_value.tv_nsec = std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds).count();
        if (spec.it_value.tv_sec == 0 && spec.it_value.tv_nsec == 0)
            spec.it_value.tv_nsec = 1; // zero would disarm it
        if (::timerfd_settime(m_fd, TFD_TIMER_ABSTIME, &spec, nullptr) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~DeadlineTimer()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    DeadlineTimer(const DeadlineTimer &) = delete;
    DeadlineTimer &operator=(const DeadlineTimer &) = delete;

    int fd() const { return m_fd; }

private:
    int m_fd;
};
#endif

} // namespace

QCoro::Task<void> preciseWaitUntil(std::chrono::steady_clock::time_point deadline)
{
    using namespace std::chrono;
    if (steady_clock::now() >= deadline)
        co_return;
#ifdef Q_OS_LINUX
    // libstdc++'s steady clock is CLOCK_MONOTONIC, which the timer counts on.
    static_assert(steady_clock::is_steady);
    DeadlineTimer timer(deadline);
    if (timer.fd() >= 0) {
        Completer<bool> fired;
        QSocketNotifier notifier(qintptr(timer.fd()), QSocketNotifier::Read);
        QObject::connect(&notifier, &QSocketNotifier::activated, &notifier, [&fired] { fired.complete(true); });
        // A limit well past the deadline, should the kernel's timer never fire.
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &limit, [&fired] { fired.complete(false); });
        limit.start(ceil<milliseconds>(deadline - steady_clock::now()) + 1s);
        co_await fired.wait();
        co_return;
    }
#endif
    co_await preciseDelay(ceil<milliseconds>(deadline - steady_clock::now()));
}

} // namespace vantor
