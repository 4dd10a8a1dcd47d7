#pragma once

#include <memory>

#include <QJSEngine>
#include <QJSValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <qcoro/qcorotask.h>

#include "completer.h"

namespace vantor {

// The outcome of an asynchronous operation started from QML: a promise-like
// object with then(onFulfilled, onRejected), so screens can chain on it or
// adopt it with Promise.resolve(). C++ callers await wait() instead.
//
// While running it is a child of the object that started it, so the garbage
// collector cannot take it (and the callbacks with it) early; once finished it
// lets go of its parent and belongs to the script that holds it, or, when no
// script ever saw it, deletes itself on the next turn of the event loop. C++
// code therefore takes the outcome through wait() or finishedChanged, never by
// keeping the pointer past the finish.
class PendingCall : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool finished READ isFinished NOTIFY finishedChanged)
    Q_PROPERTY(bool succeeded READ succeeded NOTIFY finishedChanged)
    Q_PROPERTY(QVariant result READ result NOTIFY finishedChanged)
    Q_PROPERTY(QString error READ error NOTIFY finishedChanged)
public:
    explicit PendingCall(QObject *owner);

    // Runs the task to completion and settles the call with its value, or
    // with the message of the exception it throws.
    static PendingCall *start(QCoro::Task<QVariant> task, QObject *owner);

    bool isFinished() const { return m_finished; }
    bool succeeded() const { return m_finished && !m_failed; }
    const QVariant &result() const { return m_result; }
    const QString &error() const { return m_error; }

    void resolve(const QVariant &value);
    void reject(const QString &message);

    // Either callback may be omitted. Callbacks registered after the call
    // finished run on the next turn of the event loop, as with promises.
    Q_INVOKABLE void then(const QJSValue &onFulfilled, const QJSValue &onRejected = QJSValue());

    // The value, or a VantorError carrying the failure message.
    QCoro::Task<QVariant> wait();

Q_SIGNALS:
    void finishedChanged();

private:
    struct Callback {
        QJSValue onFulfilled;
        QJSValue onRejected;
        QPointer<QJSEngine> engine;
    };
    void _settle();
    static void _invoke(const Callback &callback, bool failed, const QVariant &result, const QString &error);

    bool m_finished = false;
    bool m_failed = false;
    QVariant m_result;
    QString m_error;
    QList<Callback> m_callbacks;
    std::shared_ptr<Completer<QVariant>> m_completer;
};

} // namespace vantor
