/*
 * Holds a logind sleep inhibitor by keeping the file descriptor returned by Manager.Inhibit.
 * acquire sends the call asynchronously and tags it with a request number. release clears the
 * wish, bumps the number and drops any held descriptor, so a stale reply is let go instead of
 * stored. Each acquire that passes the already-wanted check ends in one requestFinished signal.
 */
#include "logind_sleep_inhibitor.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcSleep, "vantor.sleep", QtWarningMsg)

namespace vantor {

namespace {
const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kInterface = QStringLiteral("org.freedesktop.login1.Manager");
} // namespace

LogindSleepInhibitor::LogindSleepInhibitor(QString who, QDBusConnection bus, QObject *parent)
    : QObject(parent), m_who(std::move(who)), m_bus(std::move(bus))
{
}

LogindSleepInhibitor::~LogindSleepInhibitor() = default;

void LogindSleepInhibitor::acquire(const QString &why)
{
    if (m_wanted)
        return;
    m_wanted = true;
    // The reply handler compares against this number: any release or later acquire since then
    // changes m_request and makes the reply stale.
    const quint64 request = ++m_request;
    if (!m_bus.isConnected()) {
        qCDebug(lcSleep).noquote() << "No system bus: the computer may sleep during the update:"
                                  << m_bus.lastError().message();
        Q_EMIT requestFinished(false);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Inhibit"));
    // Arguments in the order Inhibit takes them: what, who, why, mode.
    call << QStringLiteral("sleep:idle") << m_who << why << QStringLiteral("block");
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, request] {
        watcher->deleteLater();
        const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *watcher;
        if (reply.isError()) {
            qCDebug(lcSleep).noquote() << "logind refused the sleep inhibitor; the computer may sleep during the update:"
                                      << reply.error().message();
            Q_EMIT requestFinished(false);
            return;
        }
        // Released (or asked again) since: letting the descriptor go ends that lock.
        if (!m_wanted || request != m_request) {
            Q_EMIT requestFinished(false);
            return;
        }
        m_lock = reply.value();
        qCDebug(lcSleep) << "Sleep inhibitor held";
        // Reports the descriptor's validity, so a reply carrying an unusable descriptor counts as
        // not granted.
        Q_EMIT requestFinished(m_lock.isValid());
    });
}

void LogindSleepInhibitor::release()
{
    m_wanted = false;
    ++m_request;
    if (m_lock.isValid())
        qCDebug(lcSleep) << "Sleep inhibitor released";
    // Assigning an empty descriptor drops the held one, which ends the lock.
    m_lock = QDBusUnixFileDescriptor();
}

} // namespace vantor
