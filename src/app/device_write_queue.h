#pragma once

#include <deque>
#include <memory>

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include "completer.h"

namespace vantor {

// Writes to the devices run one at a time: a write (or an operation made of
// several, such as a reset with its backup and its trial) takes a turn,
// waits while an earlier one runs, and the turns come in the order they were
// asked for. When the link goes, the writes still waiting are refused with a
// reason instead of writing to a device that is no longer there.
//
// An operation that changes the model or records a trial before it writes
// takes its turn before it does so; the writes it starts while it holds the
// turn are part of it and do not wait for it.
class DeviceWriteQueue : public QObject {
    Q_OBJECT
public:
    // A turn: held until it is ended or goes. A refused turn holds nothing
    // and says why.
    class Turn {
    public:
        Turn() = default;
        Turn(const Turn &) = delete;
        Turn &operator=(const Turn &) = delete;
        Turn(Turn &&other) noexcept;
        Turn &operator=(Turn &&other) noexcept;
        ~Turn() { end(); }

        bool granted() const { return m_granted || m_joined; }
        const QString &refusal() const { return m_refusal; }
        void end();

    private:
        friend class DeviceWriteQueue;
        QPointer<DeviceWriteQueue> m_queue;
        bool m_granted = false;
        // Part of an operation's turn: ends nothing.
        bool m_joined = false;
        QString m_refusal;
    };

    explicit DeviceWriteQueue(QObject *parent = nullptr) : QObject(parent) {}

    // A write's turn, once every earlier one has ended; at once while an
    // operation holds the turn (the write is part of it).
    QCoro::Task<Turn> take();
    // An operation's turn, once every earlier one has ended.
    QCoro::Task<Turn> takeForOperation();
    // Whether a turn is held (a write runs) or waited for.
    bool isBusy() const { return m_held; }
    int waiting() const { return int(m_waiting.size()); }
    // Refuses every turn still waited for (the link went).
    void refuseWaiting(const QString &why);

Q_SIGNALS:
    void busyChanged();

private:
    QCoro::Task<Turn> _take(bool operation);
    void _release();

    bool m_held = false;
    bool m_heldByOperation = false;
    // Each waiter's answer (and whether it is an operation's): empty when granted, else why not.
    struct Waiter {
        std::shared_ptr<Completer<QString>> answer;
        bool operation;
    };
    std::deque<Waiter> m_waiting;
};

} // namespace vantor
