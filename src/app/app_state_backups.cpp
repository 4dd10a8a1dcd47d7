/*
 * Saves the settings in the linked device's model as a backup before a reset or a firmware update.
 * A successful save also passes its reason to the history recorder for the next recorded change. A
 * failed save keeps the message in m_lastBackupError and raises backupFailed.
 */
#include "app_logging.h"
#include "app_state.h"
#include "settings_profile.h"

namespace vantor {

bool AppState::_backUpSettings(bool connect, const QString &reason)
{
    // Taken before an operation changes the model: what the device holds.
    const Json profile = connect ? settingsProfile(*m_connectModel) : settingsProfile(*m_oneModel);
    try {
        m_backupStore.save(profile, reason);
        m_historyRecorder.setNextReason(reason);
        m_lastBackupError.clear();
        return true;
    } catch (const BackupError &e) {
        qCWarning(lcApp).noquote() << "not started:" << e.message();
        m_lastBackupError = e.message();
        Q_EMIT backupFailed(m_lastBackupError);
        return false;
    }
}

bool AppState::backUpBeforeFirmwareUpdate(bool connect)
{
    return backUpBeforeReset(connect, QStringLiteral("before a firmware update"));
}

bool AppState::backUpBeforeReset(bool connect, const QString &reason)
{
    // When no device is linked there is nothing to save, so the caller may go ahead.
    if (!_isLinked(connect))
        return true;
    return _backUpSettings(connect, reason);
}

} // namespace vantor
