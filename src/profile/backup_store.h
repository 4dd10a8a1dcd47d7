#pragma once

#include <functional>

#include <QDateTime>
#include <QList>
#include <QString>

#include "errors.h"
#include "json.h"

namespace vantor {

// A backup that could not be written; the message says why.
class BackupError : public VantorError {
public:
    using VantorError::VantorError;
};

struct BackupEntry {
    QDateTime time; // UTC
    QString reason;
    QString filePath;
};

// Profiles saved before an operation overwrites many settings at once, one
// folder per device ("one-<serial>", "connect-<serial>"), one file per backup
// named after its UTC time. A backup is an ordinary profile (apply restores
// it) with a "backup" member holding the time and the reason. Files are
// written atomically; only the newest few per device are kept.
class BackupStore {
public:
    static constexpr int defaultKeepPerDevice = 20;
    using Clock = std::function<QDateTime()>;

    explicit BackupStore(QString folder = defaultFolder(), int keepPerDevice = defaultKeepPerDevice,
                         Clock clock = &QDateTime::currentDateTimeUtc);

    // The application's data folder + "/backups". The app and vantorctl share
    // it: the folder is the app's ("Vantor"), whichever program asks.
    static QString defaultFolder();

    const QString &folder() const { return m_folder; }

    // Saves the profile (a settingsProfile() document) and prunes the device's
    // folder; returns the file written. Throws BackupError when it cannot be written.
    QString save(const Json &profile, const QString &reason);
    // The device's backups, newest first.
    QList<BackupEntry> list(const QString &kind, qint64 serialNumber) const;
    QString deviceFolder(const QString &kind, qint64 serialNumber) const;

private:
    void _prune(const QString &deviceFolder, const QString &justWritten) const;

    QString m_folder;
    int m_keepPerDevice;
    Clock m_clock;
};

} // namespace vantor
