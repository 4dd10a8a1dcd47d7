#pragma once

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QStringList>

namespace vantor::test {

// A stand-in for systemd-logind's manager object on a test bus: Inhibit()
// hands out one end of a pipe, so a test can see when the client lets the
// lock go (the other end reads end-of-file).
class FakeLogin1 : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    explicit FakeLogin1(QDBusConnection bus, QObject *parent = nullptr);
    ~FakeLogin1() override;

    // Registers org.freedesktop.login1 and its manager object.
    bool start();

    // Arguments of each Inhibit call: what, who, why, mode.
    QList<QStringList> calls;
    // Locks handed out and not yet closed by the client.
    int openLocks();

public Q_SLOTS:
    QDBusUnixFileDescriptor Inhibit(const QString &what, const QString &who, const QString &why, const QString &mode);

private:
    QDBusConnection m_bus;
    QList<int> m_readEnds;
};

} // namespace vantor::test
