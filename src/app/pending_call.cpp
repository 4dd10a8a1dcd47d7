/*
 * Implements the settle-once life of a PendingCall. start launches a coroutine that awaits the
 * task and then resolves or rejects the call, unless the call was deleted meanwhile. Settling
 * records the outcome, completes the shared Completer for C++ waiters, emits finishedChanged, runs
 * the queued script callbacks and drops the parent. then() either queues a callback or, once
 * settled, posts it to the event loop with a snapshot of the outcome.
 */
#include "pending_call.h"

#include <QJSEngine>
#include <QPointer>
#include <QTimer>

#include "app_logging.h"
#include "errors.h"

namespace vantor {

namespace {

QCoro::Task<void> drive(QPointer<PendingCall> call, QCoro::Task<QVariant> task)
{
    QVariant value;
    QString error;
    bool failed = false;
    try {
        value = co_await task;
    } catch (const std::exception &e) {
        failed = true;
        error = QString::fromUtf8(e.what());
    }
    // The call may have been deleted while the task ran; the QPointer then reads null and the
    // outcome is dropped.
    if (!call)
        co_return;
    if (failed)
        call->reject(error);
    else
        call->resolve(value);
}

} // namespace

PendingCall::PendingCall(QObject *owner) : QObject(owner), m_completer(std::make_shared<Completer<QVariant>>()) {}

PendingCall *PendingCall::start(QCoro::Task<QVariant> task, QObject *owner)
{
    auto *call = new PendingCall(owner);
    drive(call, std::move(task));
    return call;
}

void PendingCall::resolve(const QVariant &value)
{
    // A call settles only once, so a later resolve or reject is ignored.
    if (m_finished)
        return;
    m_result = value;
    m_completer->complete(value);
    _settle();
}

void PendingCall::reject(const QString &message)
{
    if (m_finished)
        return;
    m_failed = true;
    m_error = message;
    m_completer->fail(VantorError(message));
    _settle();
}

void PendingCall::_settle()
{
    m_finished = true;
    Q_EMIT finishedChanged();
    // The list is emptied before the loop, so each queued callback runs once. A then() made from
    // inside a callback is posted instead, because m_finished is already set.
    const QList<Callback> callbacks = std::exchange(m_callbacks, {});
    for (const Callback &callback : callbacks)
        _invoke(callback, m_failed, m_result, m_error);
    // Handed to a script: the garbage collector takes it from here. Never
    // handed out: nobody else will delete it.
    setParent(nullptr);
    if (QJSEngine::objectOwnership(this) == QJSEngine::CppOwnership)
        deleteLater();
}

void PendingCall::_invoke(const Callback &callback, bool failed, const QVariant &result, const QString &error)
{
    const QJSValue &function = failed ? callback.onRejected : callback.onFulfilled;
    if (!function.isCallable()) {
        if (failed)
            qCDebug(lcApp).noquote() << "Asynchronous operation failed without a handler:" << error;
        return;
    }
    QJSValue argument;
    if (failed)
        argument = QJSValue(error);
    else if (callback.engine)
        argument = callback.engine->toScriptValue(result);
    const QJSValue outcome = function.call({argument});
    if (outcome.isError())
        qCWarning(lcApp).noquote() << "Script callback failed:" << outcome.toString();
}

void PendingCall::then(const QJSValue &onFulfilled, const QJSValue &onRejected)
{
    Callback callback{onFulfilled, onRejected, qjsEngine(this)};
    if (!m_finished) {
        m_callbacks.append(callback);
        return;
    }
    // The outcome is copied into the lambda because the call may be deleted before the timer
    // fires.
    QTimer::singleShot(0, [callback, failed = m_failed, result = m_result, error = m_error] {
        _invoke(callback, failed, result, error);
    });
}

QCoro::Task<QVariant> PendingCall::wait()
{
    // The shared completer is copied so that it outlives the call, which may delete itself once
    // settled.
    auto completer = m_completer;
    co_return co_await completer->wait();
}

} // namespace vantor
