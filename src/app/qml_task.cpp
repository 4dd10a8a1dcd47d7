/*
 * Wraps a task for QML. A failure is logged and replaced by a fallback value, and the result
 * becomes an exception if the caller's script engine died meanwhile, so that QCoro never calls
 * into it.
 */
#include "qml_task.h"

#include <QJSEngine>
#include <QPointer>

#include "app_logging.h"
#include "errors.h"

namespace vantor {

namespace {

QCoro::Task<QVariant> settle(QPointer<QJSEngine> engine, bool hadEngine, QCoro::Task<QVariant> task,
                             QVariant onFailure, QString what)
{
    QVariant value;
    try {
        value = co_await task;
    } catch (const std::exception &e) {
        qCWarning(lcApp).noquote() << what << "failed:" << e.what();
        value = std::move(onFailure);
    }
    // QCoro drops a failed task's continuation: the script is not called.
    if (hadEngine && !engine)
        throw StateError(QStringLiteral("The script engine is gone"));
    co_return value;
}

} // namespace

QCoro::QmlTask toQmlTask(const QObject *caller, QCoro::Task<QVariant> task, QVariant onFailure, QString what)
{
    // With no caller or no engine, hadEngine stays false and the result is always delivered.
    QJSEngine *engine = caller ? qjsEngine(caller) : nullptr;
    return QCoro::QmlTask(settle(engine, engine != nullptr, std::move(task), std::move(onFailure), std::move(what)));
}

} // namespace vantor
