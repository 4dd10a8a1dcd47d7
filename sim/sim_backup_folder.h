#pragma once

#include <memory>

#include <QString>

class QTemporaryDir;

namespace vantor::sim {

// Where a run on the simulated devices (the app's demo mode, vantorctl
// --simulator) keeps the settings backups it takes: "<state folder>/backups"
// when the simulator keeps its state in a folder, otherwise a temporary
// folder removed when the run ends. Never the user's own backup folder,
// which holds the backups of real devices.
class SimBackupFolder {
public:
    explicit SimBackupFolder(const QString &stateFolder = {});
    ~SimBackupFolder();
    SimBackupFolder(const SimBackupFolder &) = delete;
    SimBackupFolder &operator=(const SimBackupFolder &) = delete;

    const QString &path() const { return m_path; }

private:
    std::unique_ptr<QTemporaryDir> m_temporary;
    QString m_path;
};

} // namespace vantor::sim
