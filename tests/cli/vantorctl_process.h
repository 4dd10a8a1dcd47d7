#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// One run of the real vantorctl binary.
struct VantorctlRun {
    int status;
    QString out;
    QString err;
};

// The environment every run gets: without --simulator the system's Bluetooth
// stack is used, so point it at a bus that is not there; and the backups
// taken before large writes go to a folder of the test's own.
inline QProcessEnvironment vantorctlEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/vantor-test-bus"));
    static const QTemporaryDir dataHome;
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome.path());
    return environment;
}

inline VantorctlRun runVantorctl(const QStringList &arguments,
                                 const QProcessEnvironment &environment = vantorctlEnvironment(), int limitMs = 40000)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VANTORCTL_PATH), arguments);
    if (!process.waitForFinished(limitMs)) {
        process.kill();
        process.waitForFinished();
        return {-1, {}, QStringLiteral("timed out")};
    }
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
