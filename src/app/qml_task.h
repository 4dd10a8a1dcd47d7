#pragma once

#include <type_traits>

#include <QString>
#include <QVariant>

#include <qcoro/qcorotask.h>
#include <QCoro/QCoroQml>

class QObject;

namespace vantor {

// A C++ operation as QML receives it: obj.operation().then(result => ...).
//
// A QmlTask has no error path, so a failure is logged and delivered as
// `onFailure`. The callback never runs once the script engine of `caller` is
// gone (calling into a deleted engine crashes): a screen torn down with its
// window simply never hears back.
QCoro::QmlTask toQmlTask(const QObject *caller, QCoro::Task<QVariant> task, QVariant onFailure, QString what);

// A task's value as a QVariant; an operation without a value gives true.
template <typename T>
QCoro::Task<QVariant> asVariant(QCoro::Task<T> task)
{
    if constexpr (std::is_void_v<T>) {
        co_await task;
        co_return QVariant(true);
    } else {
        co_return QVariant::fromValue(co_await task);
    }
}

} // namespace vantor
