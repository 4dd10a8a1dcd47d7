/*
 * Connects device writes to the change history. _beginHistory gives the recorder the confirmed
 * settings when a write starts, and _recordHistory passes the confirmed settings and the groups
 * written once it ends. A write whose outcome is unknown is postponed and recorded by _recordRead
 * after the next full read. The history is stored through the backup store under the profile kind
 * and the linked model's serial number, which is also how readChangeHistory finds it.
 */
#include "app_state.h"
#include "profile_document.h"
#include "settings_profile.h"

namespace vantor {

void AppState::_beginHistory(bool connect)
{
    m_historyRecorder.begin(connect ? settingsProfile(*m_connectConfirmed) : settingsProfile(*m_oneConfirmed));
}

void AppState::_recordHistory(bool connect, const QStringList &groups)
{
    // The confirmed models carry the settings; the device's identity is the linked model's.
    const qint64 serial = connect ? m_connectModel->serialNumber() : m_oneModel->serialNumber();
    const QString kind = profileKindName(connect ? ProfileKind::connect : ProfileKind::one);
    m_historyRecorder.finish(m_backupStore, kind, serial,
                             connect ? settingsProfile(*m_connectConfirmed) : settingsProfile(*m_oneConfirmed), groups);
}

HistoryRead AppState::readChangeHistory(bool connect) const
{
    // With no device of that kind linked there is no serial number to look up, so the read is
    // empty.
    if (!_isLinked(connect))
        return {};
    const qint64 serial = connect ? m_connectModel->serialNumber() : m_oneModel->serialNumber();
    const QString kind = profileKindName(connect ? ProfileKind::connect : ProfileKind::one);
    return ChangeHistory(m_backupStore, kind, serial).read();
}

Json AppState::confirmedProfile(bool connect) const
{
    return connect ? settingsProfile(*m_connectConfirmed) : settingsProfile(*m_oneConfirmed);
}

void AppState::_postponeHistory(bool connect, const QStringList &groups)
{
    const qint64 serial = connect ? m_connectModel->serialNumber() : m_oneModel->serialNumber();
    m_historyRecorder.postpone(profileKindName(connect ? ProfileKind::connect : ProfileKind::one), serial, groups);
}

void AppState::_recordRead(bool connect)
{
    const qint64 serial = connect ? m_connectModel->serialNumber() : m_oneModel->serialNumber();
    m_historyRecorder.finishRead(m_backupStore, profileKindName(connect ? ProfileKind::connect : ProfileKind::one), serial,
                                 connect ? settingsProfile(*m_connectConfirmed) : settingsProfile(*m_oneConfirmed));
}

} // namespace vantor
