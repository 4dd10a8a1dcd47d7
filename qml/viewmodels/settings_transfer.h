#pragma once

#include <memory>

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "app_state.h"
#include "qml_task.h"

namespace vantor {

// Export, import and backup restore of the linked device's settings, for the
// device information screens and the screens of the changes and the backups:
// the changes a profile file or backup would make, by screen and in words;
// the device's backups; the write's progress and how it ended.
class SettingsTransfer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vantor::AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(bool forConnect READ forConnect WRITE setForConnect NOTIFY appStateChanged)
    // [{ title, lines: ["Single Gesture: Enter → Space", ...] }], one per screen.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changesChanged)
    Q_PROPERTY(bool isRead READ isRead NOTIFY changesChanged)
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY changesChanged)
    // Why the last file or backup read was refused; empty when it was read.
    Q_PROPERTY(QString refusal READ refusal NOTIFY changesChanged)
    // An undo's fields that a later change touched: they stay as they are
    // ("Duration Between Gestures: now 400 ms").
    Q_PROPERTY(QStringList leftAlone READ leftAlone NOTIFY changesChanged)
    // [{ title: date and time (local), reason, file }], newest first.
    Q_PROPERTY(QVariantList backups READ backups NOTIFY backupsChanged)
    // False until the first listing has come back from the disk.
    Q_PROPERTY(bool backupsListed READ backupsListed NOTIFY backupsChanged)
    Q_PROPERTY(bool isWriting READ isWriting NOTIFY progressChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(QString progressText READ progressText NOTIFY progressChanged)
    // After a write that did not end well: a title and what was and was not written.
    Q_PROPERTY(QString resultTitle READ resultTitle NOTIFY resultChanged)
    Q_PROPERTY(QString resultMessage READ resultMessage NOTIFY resultChanged)
public:
    // How apply() ended.
    enum Outcome {
        Applied, // every changed group written (or nothing needed writing)
        NotStarted, // nothing written: no backup could be saved, or no device
        PartlyWritten, // a write failed; resultMessage names the groups
        Busy, // a write was already running, or nothing was read
    };
    Q_ENUM(Outcome)

    explicit SettingsTransfer(QObject *parent = nullptr);

    AppState *appState() const { return m_appState; }
    void setAppState(AppState *appState);
    bool forConnect() const { return m_forConnect; }
    void setForConnect(bool forConnect);

    QVariantList sections() const { return m_sections; }
    bool isRead() const { return m_changes != nullptr; }
    bool hasChanges() const { return m_changes && !m_changes->plan.isEmpty(); }
    QString refusal() const { return m_refusal; }
    QStringList leftAlone() const { return m_leftAlone; }
    QVariantList backups() const { return m_backups; }
    bool backupsListed() const { return m_backupsListed; }
    bool isWriting() const { return m_isWriting; }
    double progress() const { return m_total > 0 ? double(m_written) / m_total : 0.0; }
    QString progressText() const { return m_progressText; }
    QString resultTitle() const { return m_resultTitle; }
    QString resultMessage() const { return m_resultMessage; }

    // Writes the device's profile to the file (a path or a file URL, as a
    // file dialog gives it); an empty text when written, else why not.
    Q_INVOKABLE QString exportTo(const QString &file);
    // Reads a profile file or a backup and works out its changes; false
    // when refused (refusal says why).
    Q_INVOKABLE bool readFile(const QString &file);
    Q_INVOKABLE bool readBackup(const QString &file);
    // The same for an entry of the device's change history (by its id):
    // taking it back (only the fields the device still holds at the entry's
    // after-values), or going back to what the device held just after it.
    Q_INVOKABLE bool readHistoryUndo(qint64 id);
    Q_INVOKABLE bool readHistoryPoint(qint64 id);
    // Lists the device's backups again, on a worker thread; backups follow
    // when the listing is done.
    Q_INVOKABLE void loadBackups();
    // Backs the device up, then writes the changes read last; resolves to an Outcome.
    Q_INVOKABLE QCoro::QmlTask apply();
    QCoro::Task<Outcome> applyChanges();

    // A file dialog's URL or a plain path, as a local path.
    static QString localPath(const QString &file);

Q_SIGNALS:
    void appStateChanged();
    void changesChanged();
    void backupsChanged();
    void progressChanged();
    void resultChanged();

private:
    // Clears the last reading; false (with the refusal shown) when no device is linked.
    bool _beginRead(const QString &reason);
    bool _read(const QString &file, const QString &reason);
    // Works out the changes to the profile `targetOf` makes of the device's
    // profile (nothing when no history entry has that id).
    bool _readHistory(qint64 id, const QString &reason, bool undo);
    void _showChanges();
    void _showBackups(const QList<BackupEntry> &entries);
    void _setProgress(int written, int total, const QString &nextGroup);
    void _setResult(const ProfileApplyResult &result);
    static QCoro::Task<Outcome> _run(QPointer<SettingsTransfer> self, QPointer<AppState> state,
                                     std::shared_ptr<ProfileChanges> changes, QString reason);

    QPointer<AppState> m_appState;
    bool m_forConnect = false;
    std::shared_ptr<ProfileChanges> m_changes;
    QString m_reason;
    QVariantList m_sections;
    QString m_refusal;
    QStringList m_leftAlone;
    QVariantList m_backups;
    bool m_backupsListed = false;
    // The listing under way; a new one replaces it, and it goes with this object.
    std::unique_ptr<QFutureWatcher<QList<BackupEntry>>> m_backupListing;
    bool m_isWriting = false;
    int m_written = 0;
    int m_total = 0;
    QString m_progressText;
    QString m_resultTitle;
    QString m_resultMessage;
};

} // namespace vantor
