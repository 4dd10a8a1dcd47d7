/*
 * Implements the one-at-a-time write turn. _take grants the turn at once when it is free, joins a
 * plain write to an operation that holds it, and otherwise queues a Completer and awaits its
 * answer. A granted Turn gives the turn back when it ends or is destroyed. _release hands it
 * straight to the first waiter, keeping m_held set, or frees it. refuseWaiting answers every
 * waiter with a reason.
 */
#include "device_write_queue.h"

#include <utility>

namespace vantor {

// The moved-from turn keeps no queue and no grant, so only one of the two turns ever releases.
DeviceWriteQueue::Turn::Turn(Turn &&other) noexcept
    : m_queue(std::exchange(other.m_queue, nullptr)), m_granted(std::exchange(other.m_granted, false)),
      m_joined(std::exchange(other.m_joined, false)), m_refusal(std::move(other.m_refusal))
{
}

DeviceWriteQueue::Turn &DeviceWriteQueue::Turn::operator=(Turn &&other) noexcept
{
    if (this != &other) {
        // Whatever this turn held is released before it takes over the other one's.
        end();
        m_queue = std::exchange(other.m_queue, nullptr);
        m_granted = std::exchange(other.m_granted, false);
        m_joined = std::exchange(other.m_joined, false);
        m_refusal = std::move(other.m_refusal);
    }
    return *this;
}

void DeviceWriteQueue::Turn::end()
{
    m_joined = false;
    // Only a granted turn releases; a joined or refused turn, or one ended twice, hands nothing
    // back.
    const bool held = std::exchange(m_granted, false);
    if (DeviceWriteQueue *queue = m_queue.data(); held && queue)
        queue->_release();
    m_queue = nullptr;
}

QCoro::Task<DeviceWriteQueue::Turn> DeviceWriteQueue::take()
{
    return _take(false);
}

QCoro::Task<DeviceWriteQueue::Turn> DeviceWriteQueue::takeForOperation()
{
    return _take(true);
}

QCoro::Task<DeviceWriteQueue::Turn> DeviceWriteQueue::_take(bool operation)
{
    QPointer<DeviceWriteQueue> self(this);
    Turn turn;
    // A plain write inside an operation's turn joins it even when others are waiting; an operation
    // asked for inside another waits like any other.
    if (m_held && m_heldByOperation && !operation) {
        turn.m_joined = true;
        co_return turn;
    }
    if (!m_held) {
        m_held = true;
        m_heldByOperation = operation;
        Q_EMIT busyChanged();
    } else {
        // Shared, so the answer outlives whichever side finishes first.
        auto answer = std::make_shared<Completer<QString>>();
        m_waiting.push_back(Waiter{answer, operation});
        QString refusal;
        try {
            refusal = co_await answer->wait();
        } catch (const std::exception &) {
            // The queue went with the app.
        }
        // An empty answer after the queue has been destroyed still counts as a refusal.
        if (refusal.isEmpty() && !self)
            refusal = QStringLiteral("the write was abandoned");
        if (!refusal.isEmpty()) {
            turn.m_refusal = refusal;
            co_return turn;
        }
        // Handed over by the turn before: still held.
    }
    turn.m_queue = self;
    turn.m_granted = true;
    co_return turn;
}

void DeviceWriteQueue::_release()
{
    // The next waiter takes the turn over with no moment in which nobody
    // holds it; it resumes from the event loop.
    if (!m_waiting.empty()) {
        // Copied before pop_front, which destroys the front element.
        const Waiter next = m_waiting.front();
        m_waiting.pop_front();
        m_heldByOperation = next.operation;
        // m_held stays true and busyChanged is not emitted, since the queue stays busy across the
        // handover.
        next.answer->complete(QString());
        return;
    }
    m_held = false;
    m_heldByOperation = false;
    Q_EMIT busyChanged();
}

void DeviceWriteQueue::refuseWaiting(const QString &why)
{
    std::deque<Waiter> waiting;
    // Emptied before anyone is answered, so only the waiters queued so far are refused; the
    // current holder keeps its turn.
    waiting.swap(m_waiting);
    for (const Waiter &waiter : waiting)
        waiter.answer->complete(why);
}

} // namespace vantor
