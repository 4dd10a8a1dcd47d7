/*
 * Serves Inhibit on a test bus by handing each caller the write end of a fresh pipe and keeping
 * the read end, so openLocks can poll the kept ends and count the locks the client still holds;
 * the destructor drops the name and the object and closes every kept end.
 */
#include "fake_login1.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace vantor::test {

FakeLogin1::FakeLogin1(QDBusConnection bus, QObject *parent) : QObject(parent), m_bus(std::move(bus)) {}

FakeLogin1::~FakeLogin1()
{
    m_bus.unregisterObject(QStringLiteral("/org/freedesktop/login1"));
    m_bus.unregisterService(QStringLiteral("org.freedesktop.login1"));
    for (int fd : m_readEnds)
        ::close(fd);
}

bool FakeLogin1::start()
{
    return m_bus.isConnected() && m_bus.registerService(QStringLiteral("org.freedesktop.login1"))
            && m_bus.registerObject(QStringLiteral("/org/freedesktop/login1"), this, QDBusConnection::ExportAllSlots);
}

QDBusUnixFileDescriptor FakeLogin1::Inhibit(const QString &what, const QString &who, const QString &why,
                                            const QString &mode)
{
    calls.append({what, who, why, mode});
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return {};
    m_readEnds.append(ends[0]);
    // Closing our end right after leaves the wrapper's copy, and once the reply is sent the
    // client's, as the pipe's only writers.
    QDBusUnixFileDescriptor lock(ends[1]); // keeps its own copy
    ::close(ends[1]);
    return lock;
}

int FakeLogin1::openLocks()
{
    int open = 0;
    for (int fd : m_readEnds) {
        pollfd p{fd, POLLIN, 0};
        // Readable with nothing to read (or hung up): every writer has closed it.
        const bool closed = ::poll(&p, 1, 0) == 1 && (p.revents & (POLLHUP | POLLIN));
        if (!closed)
            ++open;
    }
    return open;
}

} // namespace vantor::test
