/*
 * Tracks three things for each characteristic path: reads in flight, Value changes held during
 * them, and read results whose echo has not yet arrived. readStarted and readFinished bracket each
 * read, and accept is asked about every change; a path's state is erased once nothing is pending.
 */
#include "read_echo_filter.h"

namespace vantor::bluez {

void ReadEchoFilter::readStarted(const QString &path)
{
    ++m_states[path].readsInFlight;
}

QList<QByteArray> ReadEchoFilter::readFinished(const QString &path, std::optional<QByteArray> value)
{
    auto it = m_states.find(path);
    if (it == m_states.end())
        return {};
    State &state = *it;
    // Clamped at zero, so an extra readFinished cannot make the count negative.
    state.readsInFlight = std::max(0, state.readsInFlight - 1);
    state.expectedEchoes.removeIf([](const auto &echo) { return echo.second.hasExpired(); });
    if (value) {
        // The echo precedes the reply, so it is the latest equal change held.
        const qsizetype echo = state.held.lastIndexOf(*value);
        if (echo >= 0)
            state.held.removeAt(echo);
        else
            state.expectedEchoes.append({*value, QDeadlineTimer(m_echoWindow)});
    }
    // While other reads are still in flight, every held change stays back, since any of them may
    // be a later read's echo.
    if (state.readsInFlight > 0)
        return {};
    QList<QByteArray> released = std::exchange(state.held, {});
    if (state.expectedEchoes.isEmpty())
        m_states.erase(it);
    return released;
}

bool ReadEchoFilter::accept(const QString &path, const QByteArray &value)
{
    auto it = m_states.find(path);
    if (it == m_states.end())
        return true;
    State &state = *it;
    if (state.readsInFlight > 0) {
        state.held.append(value);
        return false;
    }
    state.expectedEchoes.removeIf([](const auto &echo) { return echo.second.hasExpired(); });
    bool echo = false;
    // Only the oldest expected echo is compared; a differing change is delivered, and the
    // expectation stays until it expires.
    if (!state.expectedEchoes.isEmpty() && state.expectedEchoes.constFirst().first == value) {
        state.expectedEchoes.removeFirst();
        echo = true;
    }
    if (state.expectedEchoes.isEmpty() && state.held.isEmpty())
        m_states.erase(it);
    return !echo;
}

} // namespace vantor::bluez
