/*
 * Runs a throwaway dbus-daemon as the process's system bus: start() writes an allow-everything
 * config with a socket in a temporary folder, launches the daemon, reads the address it prints and
 * exports it as DBUS_SYSTEM_BUS_ADDRESS. isSystemBus() then checks that the address, the
 * environment and the bus ids all agree, and connect() opens further named connections to the same
 * daemon. The destructor stops the daemon, first politely and then by force.
 */
#include "private_system_bus.h"

#include <QDBusMessage>
#include <QFile>
#include <QStandardPaths>

namespace vantor::test {

namespace {

const QString busDaemonService = QStringLiteral("org.freedesktop.DBus");

// Any name may be owned and anything sent: the bus serves the tests only.
QByteArray configFor(const QString &socketPath)
{
    // The socket path is HTML-escaped because it is placed inside XML; %1 is the only placeholder.
    return QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <listen>unix:path=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow receive_sender="*"/>
    <allow eavesdrop="true"/>
  </policy>
</busconfig>
)")
            .arg(socketPath.toHtmlEscaped())
            .toUtf8();
}

QString busId(const QDBusConnection &connection)
{
    // Asking the daemon for its id identifies the bus itself, whatever connection or address was
    // used to reach it.
    const QDBusMessage call = QDBusMessage::createMethodCall(busDaemonService, QStringLiteral("/org/freedesktop/DBus"),
                                                             busDaemonService, QStringLiteral("GetId"));
    const QDBusMessage reply = connection.call(call, QDBus::Block, 5000);
    // An error reply, or no reply within five seconds, yields an empty id, which isSystemBus
    // treats as a mismatch.
    return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toString() : QString();
}

} // namespace

PrivateSystemBus::~PrivateSystemBus()
{
    // terminate asks the daemon to stop and gives it two seconds; only then is it killed.
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(2000)) {
            m_daemon.kill();
            m_daemon.waitForFinished(2000);
        }
    }
}

bool PrivateSystemBus::start()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (program.isEmpty()) {
        m_error = QStringLiteral("dbus-daemon not found on PATH: install the dbus-daemon package (scripts/install-deps)");
        return false;
    }
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("Cannot create a temporary folder: %1").arg(m_dir.errorString());
        return false;
    }
    const QString configPath = m_dir.filePath(QStringLiteral("bus.conf"));
    QFile config(configPath);
    if (!config.open(QIODevice::WriteOnly) || config.write(configFor(m_dir.filePath(QStringLiteral("bus")))) < 0) {
        m_error = QStringLiteral("Cannot write %1: %2").arg(configPath, config.errorString());
        return false;
    }
    config.close();

    m_daemon.setProgram(program);
    m_daemon.setArguments({QStringLiteral("--config-file=") + configPath, QStringLiteral("--print-address"),
                           QStringLiteral("--nofork"), QStringLiteral("--nopidfile")});
    m_daemon.start();
    if (!m_daemon.waitForStarted(5000)) {
        m_error = QStringLiteral("Cannot start %1: %2").arg(program, m_daemon.errorString());
        return false;
    }
    // --print-address writes the address as one line on standard output; any five-second wait with
    // no new data ends start with the daemon's standard error as the reason.
    while (!m_daemon.canReadLine()) {
        if (!m_daemon.waitForReadyRead(5000)) {
            m_error = QStringLiteral("dbus-daemon printed no address: %1")
                              .arg(QString::fromLocal8Bit(m_daemon.readAllStandardError()).trimmed());
            return false;
        }
    }
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    if (m_address.isEmpty()) {
        m_error = QStringLiteral("dbus-daemon printed an empty address");
        return false;
    }
    // System bus connections opened before this are unaffected, which is why isSystemBus compares
    // bus ids and not only the variable.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_address.toUtf8());
    return true;
}

bool PrivateSystemBus::isSystemBus(QString *why) const
{
    const auto refuse = [why](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (m_address.isEmpty())
        return refuse(QStringLiteral("the private bus is not running"));
    const QString env = qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS");
    if (env != m_address)
        return refuse(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS is \"%1\", not the private bus \"%2\"").arg(env, m_address));
    const QDBusConnection system = QDBusConnection::systemBus();
    if (!system.isConnected())
        return refuse(QStringLiteral("the system bus connection is not open: %1").arg(system.lastError().message()));
    // A fresh connection to our own address is compared with the process's system connection; an
    // empty id on our side also refuses.
    const QString ours = busId(connect(QStringLiteral("vantor-private-bus-check")));
    const QString theirs = busId(system);
    if (ours.isEmpty() || ours != theirs)
        return refuse(QStringLiteral("the process's system bus (id \"%1\") is not the private bus (id \"%2\")").arg(theirs, ours));
    return true;
}

QDBusConnection PrivateSystemBus::connect(const QString &connectionName) const
{
    return QDBusConnection::connectToBus(m_address, connectionName);
}

} // namespace vantor::test
