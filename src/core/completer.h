#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include <QCoreApplication>
#include <QMetaObject>

#include "errors.h"

namespace vantor {

// A single-threaded one-shot result slot. The first value or error wins; the
// waiting coroutine is resumed from the event loop, never inside the producer's
// call. A Completer destroyed without a result fails its waiter instead of
// leaving it suspended forever.
template <typename T>
class Completer {
    struct State {
        std::optional<T> value;
        std::exception_ptr error;
        std::coroutine_handle<> waiter;
        bool done = false;

        void finish()
        {
            done = true;
            if (auto h = std::exchange(waiter, {})) {
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [h] { h.resume(); }, Qt::QueuedConnection);
            }
        }
    };

public:
    Completer() : m_state(std::make_shared<State>()) {}
    Completer(const Completer &) = delete;
    Completer &operator=(const Completer &) = delete;
    ~Completer()
    {
        if (!m_state->done)
            fail(std::make_exception_ptr(StateError(QStringLiteral("Operation abandoned"))));
    }

    bool isCompleted() const { return m_state->done; }

    void complete(T value)
    {
        if (m_state->done)
            return;
        m_state->value = std::move(value);
        m_state->finish();
    }

    void fail(std::exception_ptr error)
    {
        if (m_state->done)
            return;
        m_state->error = std::move(error);
        m_state->finish();
    }

    template <typename E>
    void fail(const E &error)
    {
        fail(std::make_exception_ptr(error));
    }

    // co_await completer.wait(): yields the value or rethrows the error. The
    // awaiter shares the state, so it stays valid if the Completer is dropped.
    auto wait() const
    {
        struct Awaiter {
            std::shared_ptr<State> state;
            bool await_ready() const noexcept { return state->done; }
            void await_suspend(std::coroutine_handle<> h) { state->waiter = h; }
            T await_resume()
            {
                if (state->error)
                    std::rethrow_exception(state->error);
                return std::move(*state->value);
            }
        };
        return Awaiter{m_state};
    }

private:
    std::shared_ptr<State> m_state;
};

} // namespace vantor
