#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace vantor::qml {

// The time source of switch scanning: the current time and one pending
// wake-up. Tests replace it with ManualScanClock and move time themselves.
class ScanClock : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Milliseconds since an arbitrary start.
    virtual qint64 now() const = 0;
    // One wake-up (timeout()) after `ms`; replaces a pending one.
    virtual void start(qint64 ms) = 0;
    virtual void stop() = 0;

Q_SIGNALS:
    void timeout();
};

class SystemScanClock final : public ScanClock {
    Q_OBJECT
public:
    explicit SystemScanClock(QObject *parent = nullptr);
    qint64 now() const override { return m_elapsed.elapsed(); }
    void start(qint64 ms) override { m_timer.start(int(ms)); }
    void stop() override { m_timer.stop(); }

private:
    QElapsedTimer m_elapsed;
    QTimer m_timer;
};

// Time moves only when told to; a due wake-up fires during advance().
class ManualScanClock final : public ScanClock {
    Q_OBJECT
public:
    using ScanClock::ScanClock;
    qint64 now() const override { return m_now; }
    void start(qint64 ms) override { m_due = m_now + ms; }
    void stop() override { m_due = -1; }
    bool pending() const { return m_due >= 0; }
    qint64 due() const { return m_due; }
    void advance(qint64 ms);

private:
    qint64 m_now = 0;
    qint64 m_due = -1;
};

} // namespace vantor::qml
