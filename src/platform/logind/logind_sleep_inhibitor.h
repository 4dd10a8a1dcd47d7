#pragma once

#include <memory>

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>

#include "sleep_inhibitor.h"

namespace vantor {

// A systemd-logind inhibitor lock ("sleep:idle", block mode) on the system
// bus. logind keeps the lock while the file descriptor it hands out is open;
// release() closes it. The request is asynchronous: the work it guards starts
// at once, and a lock granted after release() is closed on arrival.
class LogindSleepInhibitor : public QObject, public SleepInhibitor {
    Q_OBJECT
public:
    // The application's name as logind shows it to the user ("who").
    explicit LogindSleepInhibitor(QString who, QDBusConnection bus = QDBusConnection::systemBus(),
                                  QObject *parent = nullptr);
    ~LogindSleepInhibitor() override;

    void acquire(const QString &why) override;
    void release() override;

    // A lock is held now (granted and not yet released).
    bool isHeld() const { return m_lock.isValid(); }

Q_SIGNALS:
    // The request was answered: granted or refused (logged either way).
    void requestFinished(bool granted);

private:
    QString m_who;
    QDBusConnection m_bus;
    QDBusUnixFileDescriptor m_lock;
    // Counts requests, so a reply to one released since is dropped.
    quint64 m_request = 0;
    bool m_wanted = false;
};

} // namespace vantor
