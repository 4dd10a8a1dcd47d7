#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace vantor::test {

// A dbus-daemon of the tests' own (its configuration and socket in a
// temporary folder) installed as this process's system bus, so that code that
// talks to "the system bus" reaches the fake services on it and nothing else.
class PrivateSystemBus {
public:
    PrivateSystemBus() = default;
    ~PrivateSystemBus();
    PrivateSystemBus(const PrivateSystemBus &) = delete;
    PrivateSystemBus &operator=(const PrivateSystemBus &) = delete;

    // Starts the daemon and points DBUS_SYSTEM_BUS_ADDRESS at it. Must run
    // before anything in the process opens the system bus. On failure returns
    // false and errorString() says why (for instance a missing dbus-daemon).
    bool start();
    QString address() const { return m_address; }
    QString errorString() const { return m_error; }

    // True only when DBUS_SYSTEM_BUS_ADDRESS is this bus and the process's
    // system bus connection reaches this daemon. Tests refuse to run otherwise.
    bool isSystemBus(QString *why = nullptr) const;

    // A further connection to this bus (for a fake service).
    QDBusConnection connect(const QString &connectionName) const;

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
    QString m_error;
};

} // namespace vantor::test
