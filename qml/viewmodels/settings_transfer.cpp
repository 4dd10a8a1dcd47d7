/*
 * Turns the linked device's settings into files and back, for QML screens. A read (a profile file,
 * a backup, or a history entry to undo or return to) works out the changes it would make, keeps
 * them in m_changes and shows them as titled sections, or records a refusal. apply() then writes
 * those changes through the application state's write queue as a settings trial and reports
 * progress and the outcome. Backups are listed on a worker thread. Each read replaces the last,
 * and a write refuses to start while another runs. forConnect chooses which of the device's
 * profiles every call works on.
 */
#include "settings_transfer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QUrl>

#include "history_undo.h"
#include "profile_change_texts.h"
#include "profile_error.h"
#include "vocabulary.h"

Q_LOGGING_CATEGORY(lcSettingsTransfer, "vantor.settingstransfer", QtWarningMsg)

namespace vantor {

namespace {

// Group names become screen titles in the order first met; groups that share a title appear once.
QStringList titles(const QStringList &groups, const VantorConnectModel *connect)
{
    QStringList result;
    for (const QString &group : groups) {
        const QString title = profileGroupTitle(group, connect);
        if (!result.contains(title))
            result << title;
    }
    return result;
}

// Backup files record their reason in English (the command line writes
// them too); the list shows a known reason in the user's language.
QString reasonText(const QString &reason)
{
    // Order matters: only the text before %1 is compared, so "before resetting the actions of %1"
    // must come before the general "before resetting %1". The exact patterns also come first, so
    // "before resetting the jack settings" matches itself.
    static const char *const reasons[] = {
            QT_TRANSLATE_NOOP("BackupReasons", "before a device reset"),
            QT_TRANSLATE_NOOP("BackupReasons", "before a firmware update"),
            QT_TRANSLATE_NOOP("BackupReasons", "before restoring a backup"),
            QT_TRANSLATE_NOOP("BackupReasons", "before resetting the gesture settings"),
            QT_TRANSLATE_NOOP("BackupReasons", "before resetting the jack settings"),
            QT_TRANSLATE_NOOP("BackupReasons", "before applying %1"),
            QT_TRANSLATE_NOOP("BackupReasons", "before importing %1"),
            QT_TRANSLATE_NOOP("BackupReasons", "before undoing change %1"),
            QT_TRANSLATE_NOOP("BackupReasons", "before going back to change %1"),
            QT_TRANSLATE_NOOP("BackupReasons", "before resetting the actions of %1"),
            QT_TRANSLATE_NOOP("BackupReasons", "before resetting %1"),
    };
    for (const char *english : reasons) {
        const QString pattern = QString::fromLatin1(english);
        const qsizetype slot = pattern.indexOf(QLatin1String("%1"));
        if (slot < 0) {
            if (reason == pattern)
                return QCoreApplication::translate("BackupReasons", english);
            continue;
        }
        // The reason needs at least one character in place of %1. For example, "before importing
        // a.json" keeps "a.json" (everything from the slot's position) and puts that name's
        // translation into the translated pattern.
        if (reason.size() > pattern.size() - 2 && reason.startsWith(pattern.left(slot)))
            return QCoreApplication::translate("BackupReasons", english)
                    .arg(vocabularyText(reason.mid(slot)));
    }
    // An unknown reason is shown as recorded, in English.
    return reason;
}

QString sentenceCase(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

SettingsTransfer::SettingsTransfer(QObject *parent) : QObject(parent) {}

void SettingsTransfer::setAppState(AppState *appState)
{
    if (m_appState == appState)
        return;
    m_appState = appState;
    Q_EMIT appStateChanged();
}

void SettingsTransfer::setForConnect(bool forConnect)
{
    if (m_forConnect == forConnect)
        return;
    m_forConnect = forConnect;
    // forConnect shares appStateChanged as its NOTIFY signal, so a binding to either property
    // re-reads both.
    Q_EMIT appStateChanged();
}

QString SettingsTransfer::localPath(const QString &file)
{
    const QUrl url(file);
    // A file URL from a file dialog becomes a local path; any other text, a plain path included,
    // is used unchanged.
    return url.isLocalFile() ? url.toLocalFile() : file;
}

QString SettingsTransfer::exportTo(const QString &file)
{
    if (!m_appState)
        return tr("No device is connected.");
    try {
        m_appState->exportSettingsProfile(m_forConnect, localPath(file));
    } catch (const VantorError &e) {
        qCWarning(lcSettingsTransfer).noquote() << "export failed:" << e.message();
        // Only a VantorError becomes a message for the screen; the empty return on success tells
        // QML that the file was written.
        return e.message();
    }
    return {};
}

bool SettingsTransfer::readFile(const QString &file)
{
    const QString path = localPath(file);
    // The reasons are kept in English in the forms reasonText recognises. This one carries only
    // the file name, not the full path.
    return _read(path, QStringLiteral("before importing %1").arg(QFileInfo(path).fileName()));
}

bool SettingsTransfer::readBackup(const QString &file)
{
    return _read(localPath(file), QStringLiteral("before restoring a backup"));
}

bool SettingsTransfer::_beginRead(const QString &reason)
{
    // m_changes is reset first, so isRead stays false until this read succeeds and a failed read
    // never leaves the previous changes ready to apply.
    m_changes.reset();
    m_refusal.clear();
    m_leftAlone.clear();
    m_reason = reason;
    if (m_appState)
        return true;
    m_refusal = tr("No device is connected.");
    _showChanges();
    return false;
}

bool SettingsTransfer::_read(const QString &path, const QString &reason)
{
    if (!_beginRead(reason))
        return false;
    try {
        // Only a ProfileError becomes the refusal; any other exception reaches the caller.
        m_changes = m_appState->readProfileChanges(m_forConnect, path);
    } catch (const ProfileError &e) {
        m_refusal = e.message();
    }
    _showChanges();
    return m_changes != nullptr;
}

bool SettingsTransfer::readHistoryUndo(qint64 id)
{
    return _readHistory(id, QStringLiteral("before undoing change %1").arg(id), true);
}

bool SettingsTransfer::readHistoryPoint(qint64 id)
{
    return _readHistory(id, QStringLiteral("before going back to change %1").arg(id), false);
}

bool SettingsTransfer::_readHistory(qint64 id, const QString &reason, bool undo)
{
    if (!_beginRead(reason))
        return false;
    const QList<HistoryEntry> entries = m_appState->readChangeHistory(m_forConnect).entries;
    const std::optional<HistoryEntry> entry = findEntry(entries, id);
    // Happens when the history no longer holds this id, for example after it was trimmed since the
    // list was shown.
    if (!entry) {
        m_refusal = tr("This change is no longer in the device's history.");
        _showChanges();
        return false;
    }
    // The same rules as vantorctl's undo and rollback.
    const Json current = m_appState->confirmedProfile(m_forConnect);
    Json target;
    if (undo) {
        const HistoryUndo taken = undoEntry(current, *entry);
        target = taken.profile;
        for (const ProfileFieldChange &field : entry->fields) {
            // A field that a later change has touched is not taken back. It is listed in leftAlone
            // with its current value instead, which is shown as a discarded value when the current
            // profile has no such path.
            if (!taken.changedSince.contains(field.path))
                continue;
            const std::optional<Json::json_pointer> pointer = profilePointer(field.path);
            const Json now = pointer && current.contains(*pointer) ? current[*pointer] : Json(Json::value_t::discarded);
            m_leftAlone << tr("%1: now %2").arg(profileChangeLabel(field), profileFieldValueText(now, field.path));
        }
    } else {
        // Going back to an entry rebuilds the profile as it stood right after that entry, from the
        // current profile and the history entries.
        target = *profileAfterEntry(current, entries, id);
    }
    try {
        m_changes = m_appState->profileChangesTo(m_forConnect, target);
    } catch (const ProfileError &e) {
        m_refusal = e.message();
    }
    _showChanges();
    return m_changes != nullptr;
}

void SettingsTransfer::_showChanges()
{
    m_sections.clear();
    // Only the connect profile needs the connect model to name its groups; otherwise titles are
    // worked out without it.
    if (m_changes) {
        const VantorConnectModel *connect = m_forConnect ? m_appState->connectModel() : nullptr;
        for (const ProfileChangeSection &section : profileChangeSections(m_changes->plan, connect))
            m_sections.append(QVariantMap{{QStringLiteral("title"), section.title}, {QStringLiteral("lines"), section.lines}});
    } else {
        qCDebug(lcSettingsTransfer).noquote() << "profile refused:" << m_refusal;
    }
    // This is emitted on refusal too, so that refusal, leftAlone and isRead update along with the
    // sections.
    Q_EMIT changesChanged();
}

void SettingsTransfer::loadBackups()
{
    // With no device, the listing ends at once as empty and backupsListed still becomes true.
    if (!m_appState) {
        _showBackups({});
        return;
    }
    // Assigning the new watcher destroys any earlier one, so only the latest listing can fill the
    // list.
    m_backupListing = std::make_unique<QFutureWatcher<QList<BackupEntry>>>();
    auto *watcher = m_backupListing.get();
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        // This check drops a finished signal from a watcher that has already been replaced.
        if (watcher != m_backupListing.get())
            return;
        _showBackups(watcher->future().result());
        // Not deleted here: it is the sender.
        m_backupListing.release()->deleteLater();
    });
    watcher->setFuture(m_appState->listDeviceBackups(m_forConnect));
}

void SettingsTransfer::_showBackups(const QList<BackupEntry> &entries)
{
    m_backups.clear();
    m_backupsListed = true;
    // The default QLocale follows the user's settings. Dates use its short format, and times
    // always use the fixed 24-hour "HH:mm:ss" pattern.
    const QLocale locale;
    for (const BackupEntry &entry : entries) {
        const QDateTime local = entry.time.toLocalTime();
        const QString when = tr("%1, %2").arg(locale.toString(local.date(), QLocale::ShortFormat),
                                              locale.toString(local.time(), QStringLiteral("HH:mm:ss")));
        m_backups.append(QVariantMap{{QStringLiteral("title"), when},
                                     {QStringLiteral("reason"), sentenceCase(reasonText(entry.reason))},
                                     {QStringLiteral("file"), entry.filePath}});
    }
    Q_EMIT backupsChanged();
}

QCoro::QmlTask SettingsTransfer::apply()
{
    return toQmlTask(this, asVariant(applyChanges()), QVariant::fromValue(PartlyWritten), QStringLiteral("Settings import"));
}

QCoro::Task<SettingsTransfer::Outcome> SettingsTransfer::applyChanges()
{
    // Busy covers both a write already in progress and nothing having been read, including a read
    // that was refused.
    if (m_isWriting || !m_changes)
        co_return Busy;
    // m_isWriting is set before the first suspension, so a second apply() in the meantime returns
    // Busy.
    m_isWriting = true;
    m_resultTitle.clear();
    m_resultMessage.clear();
    Q_EMIT resultChanged();
    // The progress comes from the write once the backup is saved.
    _setProgress(0, 0, QString());
    co_return co_await _run(this, m_appState, m_changes, m_reason);
}

// Static, holding the view model by QPointer: the screen may close while the
// device is written, and the write goes on without it.
QCoro::Task<SettingsTransfer::Outcome> SettingsTransfer::_run(QPointer<SettingsTransfer> self, QPointer<AppState> state,
                                                             std::shared_ptr<ProfileChanges> changes, QString reason)
{
    ProfileApplyResult result;
    if (state) {
        // The callback holds self only weakly, so progress from a write that outlives the screen
        // is dropped.
        const AppState::ProfileProgress progress = [self](int written, int total, const QString &next) {
            if (self)
                self->_setProgress(written, total, next);
        };
        // Tried first: a profile may change how the device recognises movement.
        // The record and the backup are made once earlier writes ended.
        QPointer<SettingsTrial> trial = state->settingsTrial();
        // The trial is captured before waiting for the write queue. After the wait, both it and
        // the application state may be gone, which the next branch checks.
        const DeviceWriteQueue::Turn turn = co_await state->writeQueue().takeForOperation();
        if (!state || !trial) {
            result.refusal = tr("No device is connected.");
        } else if (!turn.granted()) {
            result.refusal = turn.refusal();
        } else if (!trial->prepare(changes->connect, QStringLiteral("settings applied (%1)").arg(reason))) {
            result.refusal = trial->lastError();
        } else {
            try {
                result = co_await state->applyProfileChanges(changes, reason, progress);
            } catch (const std::exception &e) {
                // Any exception from the write counts as a started write that stopped part-way, so
                // it is reported as PartlyWritten with the exception text as the device's answer.
                result.started = true;
                result.write.failure = QString::fromUtf8(e.what());
            }
            // What reached the device is tried, even when the write stopped part-way.
            if (trial)
                trial->finish(result.started);
        }
    } else {
        result.refusal = tr("No device is connected.");
    }
    if (!self)
        co_return result.ok() ? Applied : (result.started ? PartlyWritten : NotStarted);
    self->m_isWriting = false;
    Q_EMIT self->progressChanged();
    self->_setResult(result);
    if (result.ok()) {
        // Applied: the device holds the profile; read again, nothing is left to change.
        self->m_changes.reset();
        // Clearing both the changes and the sections makes isRead and hasChanges false, so the
        // same changes cannot be applied twice.
        self->m_sections.clear();
        Q_EMIT self->changesChanged();
        co_return Applied;
    }
    co_return result.started ? PartlyWritten : NotStarted;
}

void SettingsTransfer::_setProgress(int written, int total, const QString &nextGroup)
{
    m_written = written;
    m_total = total;
    const VantorConnectModel *connect = m_forConnect && m_appState ? m_appState->connectModel() : nullptr;
    // For example, written 2, total 5 and a next group give "Writing <title> (3 of 5)", while
    // progress() reads 0.4. An empty next group clears the text.
    m_progressText = nextGroup.isEmpty() ? QString()
                                         : tr("Writing %1 (%2 of %3)")
                                                   .arg(profileGroupTitle(nextGroup, connect))
                                                   .arg(written + 1)
                                                   .arg(total);
    Q_EMIT progressChanged();
}

void SettingsTransfer::_setResult(const ProfileApplyResult &result)
{
    const VantorConnectModel *connect = m_forConnect && m_appState ? m_appState->connectModel() : nullptr;
    if (result.ok()) {
        m_resultTitle.clear();
        m_resultMessage.clear();
    } else if (!result.started) {
        m_resultTitle = tr("Settings Not Written");
        // A write that never started shows the refusal from the queue, the trial or the missing
        // device.
        m_resultMessage = tr("%1\nNothing was written.").arg(result.refusal);
    } else {
        const QStringList written = titles(result.write.written, connect);
        const QStringList notWritten = titles(result.write.notWritten, connect);
        m_resultTitle = tr("Settings Partly Written");
        const QString writtenText = written.isEmpty() ? tr("Nothing was written.")
                                                      : tr("Written: %1.").arg(written.join(QStringLiteral(", ")));
        m_resultMessage = tr("%1\nNot written: %2.\nThe device reported: %3\nThe settings from before are kept as a backup.")
                                  .arg(writtenText, notWritten.join(QStringLiteral(", ")), result.write.failure);
        qCWarning(lcSettingsTransfer).noquote() << "write failed:" << result.write.failure;
    }
    Q_EMIT resultChanged();
}

} // namespace vantor
