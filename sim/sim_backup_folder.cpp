#include "sim_backup_folder.h"

#include <QDir>
#include <QTemporaryDir>

#include "sim_logging.h"

namespace vantor::sim {

SimBackupFolder::SimBackupFolder(const QString &stateFolder)
{
    if (!stateFolder.isEmpty()) {
        m_path = QDir(stateFolder).filePath(QStringLiteral("backups"));
        return;
    }
    m_temporary = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("vantor-sim-backups-XXXXXX")));
    // Should no temporary folder be made, a fixed one under the temporary
    // location: still apart from the real devices' backups.
    m_path = m_temporary->isValid() ? m_temporary->path() : QDir::temp().filePath(QStringLiteral("vantor-sim-backups"));
    qCDebug(lcSim).noquote() << "backups of this run go to" << m_path;
}

SimBackupFolder::~SimBackupFolder() = default;

} // namespace vantor::sim
