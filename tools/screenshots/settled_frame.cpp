/*
 * Speeds up every Qt Quick animation by installing an animation driver whose clock runs 40 times
 * real time, and takes a window picture only after that driver has stayed stopped for several
 * polls in a row.
 */
#include "settled_frame.h"

#include <QAnimationDriver>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QQuickWindow>
#include <QTimer>

namespace {

// Advances the animations' clock 40 times faster than real time.
class FastAnimationDriver : public QAnimationDriver
{
public:
    static constexpr qint64 speedUp = 40;

    FastAnimationDriver()
    {
        m_clock.start();
        m_tick.setInterval(4);
        QObject::connect(&m_tick, &QTimer::timeout, this, [this] { advance(); });
    }
    // With 4 ms ticks a 150 ms fade needs 3.75 ms of real time, so it ends at the first tick, when
    // this clock reads 160 ms.
    qint64 elapsed() const override { return m_clock.elapsed() * speedUp; }

protected:
    void start() override
    {
        QAnimationDriver::start();
        m_tick.start();
    }
    void stop() override
    {
        m_tick.stop();
        QAnimationDriver::stop();
    }

private:
    QElapsedTimer m_clock;
    QTimer m_tick;
};

FastAnimationDriver *driver = nullptr;

void spinFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

void installFastAnimations()
{
    if (driver)
        return;
    driver = new FastAnimationDriver;
    driver->install();
}

QImage settledFrame(QQuickWindow *window)
{
    // A change made just now shows in the next polish; its animations start then.
    spinFor(30);
    QElapsedTimer waited;
    waited.start();
    int quiet = 0;
    while (quiet < 3 && waited.elapsed() < 3000) {
        spinFor(10);
        // Three quiet polls in a row, about 30 ms, are needed; without an installed driver every
        // poll counts as quiet.
        quiet = driver && driver->isRunning() ? 0 : quiet + 1;
    }
    return window->grabWindow();
}
