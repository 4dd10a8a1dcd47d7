#pragma once

#include <chrono>
#include <exception>
#include <optional>
#include <type_traits>

#include <QEventLoop>
#include <QTimer>

#include <qcoro/qcorotask.h>

namespace vantor::test {

// Runs a coroutine to completion on a nested event loop and returns its value,
// rethrowing its error. Unlike QCoro::waitFor it does not hang on a throwing
// task, and it gives up (throwing) after the limit so a test never hangs.
template <typename T>
T runAsync(QCoro::Task<T> task, std::chrono::milliseconds limit = std::chrono::seconds(20))
{
    QEventLoop loop;
    bool done = false;
    std::exception_ptr error;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> result{};

    auto wrapper = [&]() -> QCoro::Task<void> {
        try {
            if constexpr (std::is_void_v<T>)
                co_await task;
            else
                result = co_await task;
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto running = wrapper();
    if (!done) {
        QTimer::singleShot(limit, &loop, [&loop] { loop.quit(); });
        loop.exec();
    }
    if (!done)
        throw std::runtime_error("runAsync: the operation did not finish in time");
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

// Spins the event loop for the given time (for effects that have no awaitable).
inline void spin(std::chrono::milliseconds duration)
{
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, [&loop] { loop.quit(); });
    loop.exec();
}

} // namespace vantor::test
