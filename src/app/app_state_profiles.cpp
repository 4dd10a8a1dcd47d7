/*
 * Moves settings profiles between files, backups and a linked device. Export writes the linked
 * model's profile as JSON. Import reads a file, checks its kind against the linked device and
 * builds a ProfileChanges, which holds a target model (the device's settings with the profile
 * applied) and a write plan made from the device's model and that target. applyProfileChanges
 * rebuilds the target, takes a backup, writes the plan's groups through _write, and only once
 * every group has succeeded copies the target into the live model, confirms it and records
 * history. Backups are listed for the linked device's serial number, either at once or on a pool
 * thread.
 */
#include <memory>

#include <QFile>
#include <QPointer>
#include <QPromise>
#include <QSaveFile>
#include <QThreadPool>

#include "app_logging.h"
#include "app_state.h"
#include "home_devices.h"
#include "model_settings_copy.h"
#include "profile_document.h"
#include "profile_error.h"
#include "settings_profile.h"

namespace vantor {

namespace {

// The target model: the device's settings with the profile put over them.
void rebuildTarget(ProfileChanges &changes, VantorOneModel &oneModel, VantorConnectModel &connectModel)
{
    // An existing target is reused; copySettings first sets it to what the device's model holds
    // now, so each rebuild starts from the current settings.
    if (changes.connect) {
        if (!changes.connectTarget)
            changes.connectTarget = std::make_unique<VantorConnectModel>();
        copySettings(connectModel, *changes.connectTarget);
        changes.connectProfile->applyTo(*changes.connectTarget);
        // The plan is replaced on every rebuild, so it always pairs the current model with the
        // current target.
        changes.plan = ProfileWritePlan::forConnect(connectModel, *changes.connectTarget);
    } else {
        if (!changes.oneTarget)
            changes.oneTarget = std::make_unique<VantorOneModel>();
        copySettings(oneModel, *changes.oneTarget);
        changes.oneProfile->applyTo(*changes.oneTarget);
        changes.plan = ProfileWritePlan::forOne(oneModel, *changes.oneTarget);
    }
}

// The plan's group names in order, used as the labels of the progress reports.
QStringList groupNames(const ProfileWritePlan &plan)
{
    QStringList names;
    for (const ProfileWritePlan::Group &group : plan.groups())
        names << group.name;
    return names;
}

} // namespace

// True only when a device is linked and its kind matches the request; asking for a Connect while a
// One is linked gives false.
bool AppState::_isLinked(bool connect) const
{
    return isConnected() && isConnectName(connectedDeviceName()) == connect;
}

void AppState::exportSettingsProfile(bool connect, const QString &path)
{
    if (!_isLinked(connect))
        throw StateError(tr("No device is connected."));
    const Json profile = connect ? settingsProfile(*m_connectModel) : settingsProfile(*m_oneModel);
    // In nlohmann's dump this means two-space indentation, no escaping of non-ASCII text, and
    // invalid UTF-8 replaced instead of throwing. A final newline follows.
    const QByteArray text = QByteArray::fromStdString(profile.dump(2, ' ', false, Json::error_handler_t::replace) + '\n');
    // Written to a temporary file and renamed into place: an interrupted
    // export never leaves half a profile under the chosen name.
    QSaveFile file(path);
    // Any of these three failures throws; without commit, QSaveFile drops its temporary file and
    // the chosen name is left untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw VantorError(tr("Cannot write %1: %2").arg(path, file.errorString()));
    qCDebug(lcApp).noquote() << "settings exported to" << path;
}

std::shared_ptr<ProfileChanges> AppState::readProfileChanges(bool connect, const QString &path)
{
    if (!_isLinked(connect))
        throw ProfileError(QString(), tr("No device is connected."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ProfileError(QString(), tr("Cannot read %1: %2").arg(path, file.errorString()));
    // One byte more than a profile may have, so that an oversized file is refused as such.
    const ProfileDocument document = parseProfileDocument(file.read(maxProfileTextSize + 1));
    // A profile of the other device kind is refused by name before any of its contents are read.
    const ProfileKind deviceKind = connect ? ProfileKind::connect : ProfileKind::one;
    if (document.kind != deviceKind)
        throw ProfileError(QStringLiteral("kind"), tr("a profile of a %1 cannot be applied to %2, a %3")
                                                           .arg(profileKindName(document.kind), connectedDeviceName(),
                                                                profileKindName(deviceKind)));
    return profileChangesTo(connect, document.json);
}

// Shared ownership lets the summary that is shown and the later apply work on the same changes.
std::shared_ptr<ProfileChanges> AppState::profileChangesTo(bool connect, const Json &profile)
{
    if (!_isLinked(connect))
        throw ProfileError(QString(), tr("No device is connected."));
    auto changes = std::make_shared<ProfileChanges>();
    changes->connect = connect;
    if (connect)
        changes->connectProfile = ConnectProfile::read(profile);
    else
        changes->oneProfile = OneProfile::read(profile);
    // The target and plan are built now so that a summary can be shown; applyProfileChanges builds
    // them again before writing.
    rebuildTarget(*changes, *m_oneModel, *m_connectModel);
    return changes;
}

QList<BackupEntry> AppState::deviceBackups(bool connect) const
{
    // With no matching device linked the list is empty, not an error.
    if (!_isLinked(connect))
        return {};
    const qint64 serial = connect ? m_connectModel->serialNumber() : m_oneModel->serialNumber();
    return m_backupStore.list(profileKindName(connect ? ProfileKind::connect : ProfileKind::one), serial);
}

QFuture<QList<BackupEntry>> AppState::listDeviceBackups(bool connect) const
{
    if (!_isLinked(connect))
        return QtFuture::makeReadyFuture(QList<BackupEntry>{});
    const qint64 serial = connect ? m_connectModel->serialNumber() : m_oneModel->serialNumber();
    const QString kind = profileKindName(connect ? ProfileKind::connect : ProfileKind::one);
    // The worker gets copies: the store and the app state may change meanwhile.
    auto promise = std::make_shared<QPromise<QList<BackupEntry>>>();
    QFuture<QList<BackupEntry>> future = promise->future();
    // Started before it is handed to the worker, so the future reports running at once; finish()
    // then tells its watchers.
    promise->start();
    QThreadPool::globalInstance()->start([promise, store = m_backupStore, kind, serial] {
        promise->addResult(store.list(kind, serial));
        promise->finish();
    });
    return future;
}

// Every early return stores its result in m_lastWrite; after a write, _write has stored it
// already.
QCoro::Task<ProfileApplyResult> AppState::applyProfileChanges(std::shared_ptr<ProfileChanges> changes, QString reason,
                                                              ProfileProgress progress)
{
    ProfileApplyResult result;
    // A null changes, a lost link, or a device of the other kind now linked refuses with started
    // left false.
    if (!changes || !_isLinked(changes->connect)) {
        result.refusal = tr("No device is connected.");
        m_lastWrite = result;
        co_return result;
    }
    const bool connect = changes->connect;
    // The model may have changed since the summary was made.
    try {
        rebuildTarget(*changes, *m_oneModel, *m_connectModel);
    } catch (const ProfileError &e) {
        result.refusal = e.message();
        m_lastWrite = result;
        co_return result;
    }
    // An empty reason skips the backup, otherwise a backup that fails refuses the apply before
    // anything is sent.
    if (!reason.isEmpty() && !_backUpSettings(connect, reason)) {
        result.refusal = m_lastBackupError;
        result.notBackedUp = true;
        m_lastWrite = result;
        co_return result;
    }
    result.started = true;
    // When the profile matches the device there is nothing to send: the result is started with no
    // groups written.
    if (changes->plan.isEmpty()) {
        m_lastWrite = result;
        co_return result;
    }

    const QStringList names = groupNames(changes->plan);
    const int total = int(names.size());
    // With groups "gesture" and "jack" the reports are (0,2,"gesture") here, then (1,2,"jack") and
    // (2,2,"") from onWritten, because names.value(2) is empty.
    if (progress)
        progress(0, total, names.first());
    int written = 0;
    // The AppState may be destroyed while the write is awaited; self turns null then and no member
    // is touched.
    QPointer<AppState> self(this);
    // A named local: g++ 12 mishandles a temporary with a destructor in a co_await.
    const WrittenGroup onWritten = [&written, total, names, progress](const QString &) {
        ++written;
        if (progress)
            progress(written, total, names.value(written));
    };
    // The plan writes from its target model; the device's model changes only
    // once every group is written (and after a failure is read again).
    std::vector<DeviceWriteStep> steps;
    for (const ProfileWritePlan::Group &group : changes->plan.groups())
        steps.push_back({group.name, group.write, {}});
    result = co_await _write(connect, std::move(steps), onWritten);
    // Here the error is not rethrown as in _writeOk; the result's failure text reports it.
    if (self)
        m_lastWriteError = nullptr; // told in the result
    if (!self || !result.ok())
        co_return result;
    // The live model takes the target only after a full success, and _confirm then makes the
    // confirmed settings equal to it.
    if (connect)
        copySettings(*changes->connectTarget, *m_connectModel);
    else
        copySettings(*changes->oneTarget, *m_oneModel);
    _confirm(connect);
    _recordHistory(connect, result.write.written);
    co_return result;
}

} // namespace vantor
