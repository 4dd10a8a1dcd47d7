#include "settings_trial.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include "diagnostic_record.h"
#include "app_logging.h"
#include "app_state.h"
#include "change_history.h"
#include "home_devices.h"
#include "profile_apply.h"
#include "profile_document.h"
#include "qml_task.h"
#include "settings_profile.h"
#include "trial_revert.h"

namespace vantor {

namespace {

// How often the countdown looks at the clock while it runs.
constexpr int tickIntervalMs = 200;

QStringList fieldsOf(const Json &values)
{
    QStringList fields;
    for (auto it = values.begin(); it != values.end(); ++it)
        fields << QString::fromStdString(it.key());
    return fields;
}

} // namespace

SettingsTrial::SettingsTrial(AppState *state)
    : QObject(state), m_appState(state), m_clock(&QDateTime::currentDateTimeUtc),
      m_owner(QStringLiteral("app-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    m_timer.setInterval(tickIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &SettingsTrial::tick);
    connect(state, &AppState::linkChanged, this, &SettingsTrial::_onLinkChanged);
}

void SettingsTrial::setClock(Clock clock, bool ticking)
{
    m_clock = std::move(clock);
    m_ticking = ticking;
    if (!ticking)
        m_timer.stop();
}

void SettingsTrial::setTrialSeconds(int seconds)
{
    const int value = seconds <= 0 ? 0 : std::clamp(seconds, minSeconds, maxSeconds);
    if (value == m_seconds)
        return;
    m_seconds = value;
    Q_EMIT trialSecondsChanged();
}

std::optional<SettingsTrial::Linked> SettingsTrial::_linked() const
{
    if (!m_appState->isConnected())
        return std::nullopt;
    const QString name = m_appState->connectedDeviceName();
    const bool connect = isConnectName(name);
    const qint64 serial = connect ? m_appState->connectModel()->serialNumber() : m_appState->oneModel()->serialNumber();
    return Linked{connect, profileKindName(connect ? ProfileKind::connect : ProfileKind::one), serial, name};
}

bool SettingsTrial::_isRecordLinked() const
{
    const auto linked = _linked();
    return m_record && linked && linked->kind == m_record->kind && linked->serialNumber == m_record->serialNumber;
}

void SettingsTrial::_recordKept(const TrialRecord &record)
{
    // The device keeps what it holds: the entry says which tried fields stay.
    const Json kept = _deviceProfile(record.kind == profileKindName(ProfileKind::connect), true);
    try {
        ChangeHistory(m_appState->backupStore(), record.kind, record.serialNumber)
                .record(QStringLiteral("Keep Tried Settings"), profileFieldChanges(record.before, kept));
    } catch (const BackupError &e) {
        qCWarning(lcApp).noquote() << "keep not recorded in the history:" << e.message();
    }
}

bool SettingsTrial::prepare(bool connect, const QString &change)
{
    m_prepared.reset();
    const auto linked = _linked();
    // (While a revert runs the dialog holds the screens: nothing else writes.)
    if (m_seconds <= 0 || !linked || linked->connect != connect || m_state == Reverting)
        return true;
    // Whoever reaches a device write works the app with its tried settings.
    if (_isAppRecord())
        keep();
    TrialRecord record;
    const bool running = (m_state == Trying || m_state == RevertFailed) && _isRecordLinked();
    if (running) {
        record = *m_record;
        record.change = m_record->change + QStringLiteral(", ") + change;
    } else {
        const auto refuse = [this](const QString &why) {
            qCWarning(lcApp).noquote() << "not tried, not written:" << why;
            m_lastError = why;
            Q_EMIT m_appState->trialRefused(why);
            return false;
        };
        const QString lockFolder = QFileInfo(TrialRecordStore(m_appState->backupStore()).lockPath(linked->kind, linked->serialNumber)).absolutePath();
        if (!QDir().mkpath(lockFolder)) {
            // Nowhere to record the settings before the change: as a backup that cannot be saved.
            const QString why = QCoreApplication::translate("Backups", "Cannot create the backup folder %1").arg(lockFolder);
            qCWarning(lcApp).noquote() << "not tried, not written:" << why;
            m_lastError = why;
            Q_EMIT m_appState->backupFailed(why);
            return false;
        }
        if (!_lockDevice(linked->kind, linked->serialNumber))
            return refuse(QCoreApplication::translate("SettingsTrial", "Another program is trying a change on %1. "
                                                                       "Try again once that change is kept or reverted.")
                                  .arg(linked->name));
        // A record nobody holds is another trial's, not yet reverted: never written over.
        if (TrialRecordStore(m_appState->backupStore()).load(linked->kind, linked->serialNumber)) {
            _unlockDevice();
            return refuse(QCoreApplication::translate("SettingsTrial", "A change tried earlier on %1 was never kept or "
                                                                       "reverted. Connect to the device again to answer for it first.")
                                  .arg(linked->name));
        }
        record.kind = linked->kind;
        record.serialNumber = linked->serialNumber;
        record.deviceName = linked->name;
        record.before = _deviceProfile(connect, false);
        record.change = change;
        record.owner = m_owner;
    }
    // A crash during the write leaves a record already past its time.
    record.deadline = m_clock().addSecs(m_seconds);
    try {
        TrialRecordStore(m_appState->backupStore()).save(record);
    } catch (const BackupError &e) {
        qCWarning(lcApp).noquote() << "not tried, not written:" << e.message();
        m_lastError = e.message();
        if (!running)
            _unlockDevice();
        Q_EMIT m_appState->backupFailed(e.message());
        return false;
    }
    m_prepared = std::move(record);
    return true;
}

Json SettingsTrial::_deviceProfile(bool connect, bool confirmedOnly) const
{
    if (confirmedOnly)
        return connect ? settingsProfile(m_appState->confirmedConnectSettings()) : settingsProfile(m_appState->confirmedOneSettings());
    return connect ? settingsProfile(*m_appState->connectModel()) : settingsProfile(*m_appState->oneModel());
}

bool SettingsTrial::_lockDevice(const QString &kind, qint64 serialNumber)
{
    const QString path = TrialRecordStore(m_appState->backupStore()).lockPath(kind, serialNumber);
    if (m_lock && m_lock->fileName() == path)
        return true;
    _unlockDevice();
    QDir().mkpath(QFileInfo(path).absolutePath());
    auto lock = std::make_unique<QLockFile>(path);
    // Stale only when its program is gone, however long a trial waits.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        qCDebug(lcApp).noquote() << "the trial of" << kind << serialNumber << "is held by another program";
        return false;
    }
    m_lock = std::move(lock);
    return true;
}

void SettingsTrial::_unlockDevice()
{
    m_lock.reset();
}

void SettingsTrial::finish(bool confirmed)
{
    if (!m_prepared)
        return;
    TrialRecord record = std::move(*m_prepared);
    m_prepared.reset();
    const bool running = (m_state == Trying || m_state == RevertFailed) && _isRecordLinked();
    const auto linked = _linked();
    if (!linked || linked->kind != record.kind || linked->serialNumber != record.serialNumber) {
        // The link went during the write: what reached the device is not
        // known. The record stays, every field that differs from before
        // goes back at the next connection.
        record.changedFields.clear();
        record.tried = Json::object();
        _saveRecord(record);
        _unlockDevice();
        return;
    }
    // Whatever reached the device is tried, the whole write or only part of
    // it: after a failed write only the confirmed settings count (the model
    // may still hold values the device never took).
    const bool connect = record.kind == profileKindName(ProfileKind::connect);
    const Json now = _deviceProfile(connect, !confirmed);
    record.changedFields = triedFields(record.before, now);
    record.tried = Json::object();
    for (const QString &field : std::as_const(record.changedFields)) {
        if (const Json *value = profileValueAt(now, field))
            record.tried[field.toStdString()] = *value;
    }
    if (record.changedFields.isEmpty()) {
        // The device holds what it held before: nothing to try.
        _removeRecord(record);
        _unlockDevice();
        if (running) {
            m_record.reset();
            _setState(Idle);
        }
        return;
    }
    if (!confirmed && running && record.changedFields == m_record->changedFields && record.tried == m_record->tried) {
        // Nothing more reached the device: the trial goes on as it was.
        _saveRecord(*m_record);
        return;
    }
    if (!confirmed)
        qCDebug(lcApp).noquote() << "written in part, tried all the same:" << record.changedFields.join(QStringLiteral(", "));
    record.deadline = m_clock().addSecs(m_seconds);
    _saveRecord(record);
    m_record = std::move(record);
    qCDebug(lcApp).noquote() << "trying" << m_record->change << "on" << DiagnosticRecord::privateName(m_record->deviceName) << "until"
                             << m_record->deadline.toString(Qt::ISODate);
    m_announcedSeconds = -1;
    _setNotice(NoNotice);
    _setState(Trying);
    _updateCountdown();
}

QCoro::Task<bool> SettingsTrial::tryWrite(bool connect, QString change, std::function<QCoro::Task<bool>()> write)
{
    if (!prepare(connect, change))
        co_return false;
    QPointer<SettingsTrial> self(this);
    bool ok = false;
    try {
        ok = co_await write();
    } catch (...) {
        if (self)
            self->finish(false);
        throw;
    }
    if (self)
        self->finish(ok);
    co_return ok;
}

void SettingsTrial::keep()
{
    if (m_state != Trying && m_state != RevertFailed && m_state != StaleRecord)
        return;
    qCDebug(lcApp).noquote() << "kept:" << m_record->change;
    m_lastWasAppSettings = _isAppRecord();
    if (!m_lastWasAppSettings && _isRecordLinked())
        _recordKept(*m_record);
    _removeRecord(*m_record);
    if (!m_lastWasAppSettings)
        _unlockDevice();
    m_record.reset();
    _setState(Idle);
}

QCoro::Task<bool> SettingsTrial::revert()
{
    if (!m_record || m_state == Reverting)
        return []() -> QCoro::Task<bool> { co_return false; }();
    if (_isAppRecord()) {
        _revertAppSettings(false);
        return []() -> QCoro::Task<bool> { co_return true; }();
    }
    return _revert(this, false);
}

QCoro::QmlTask SettingsTrial::revertNow()
{
    return toQmlTask(this, asVariant(revert()), QVariant(false), QStringLiteral("Revert of tried settings"));
}

QCoro::Task<void> SettingsTrial::revertPending()
{
    const auto linked = _linked();
    if (!linked || m_state == Reverting)
        co_return;
    if (m_record && !_isRecordLinked())
        co_return; // a trial of another device is in hand
    // The lock first: a trial another program runs is that program's to end.
    if (!_lockDevice(linked->kind, linked->serialNumber))
        co_return;
    TrialRecordLoad found = TrialRecordStore(m_appState->backupStore()).read(linked->kind, linked->serialNumber);
    if (!found.setAsideAs.isEmpty()) {
        m_setAsidePath = found.setAsideAs;
        m_notice = NoNotice;
        _setNotice(RecordSetAside);
    }
    if (!found.record) {
        if (!m_record)
            _unlockDevice();
        co_return;
    }
    m_record = std::move(found.record);
    if (m_record->deadline.isValid() && m_clock() > m_record->deadline.addSecs(qint64(staleAfterHours) * 3600)) {
        // A record restored from an old copy of the home folder must not roll
        // the device back by months without asking.
        qCDebug(lcApp).noquote() << "a trial long past its time on" << DiagnosticRecord::privateName(linked->name) << "-" << m_record->change;
        _setState(StaleRecord);
        co_return;
    }
    qCDebug(lcApp).noquote() << "reverting an interrupted trial on" << DiagnosticRecord::privateName(linked->name) << "-" << m_record->change;
    co_await _revert(this, true);
}

// Static, holding the trial by QPointer: the app may end while the device is written.
QCoro::Task<bool> SettingsTrial::_revert(QPointer<SettingsTrial> self, bool interrupted)
{
    const TrialRecord record = *self->m_record;
    QPointer<AppState> state = self->m_appState;
    // The first attempt backed the device up already; a retry every few
    // seconds must not push every earlier backup out of the kept few.
    const bool retry = self->m_state == RevertFailed;
    self->_setState(Reverting);
    const bool connect = record.kind == profileKindName(ProfileKind::connect);
    ProfileApplyResult result;
    TrialRevertPlan plan;
    // Once the writes started before it ended: the device is read after them.
    const DeviceWriteQueue::Turn turn = co_await state->writeQueue().takeForOperation();
    if (!self || !state)
        co_return false;
    // A device that could not be read (link lost, no reply) has put nothing back.
    bool failed = false;
    try {
        if (!turn.granted()) {
            result.refusal = turn.refusal();
        } else if (self->_isRecordLinked()) {
            // What the device holds now: a change made since the trial (by
            // another program, from another computer) stays.
            if (connect)
                co_await state->loadVantorConnectSettings();
            else
                co_await state->loadVantorOneSettings();
        }
        if (!self)
            co_return false;
        if (!turn.granted()) {
            // Refused above: nothing to plan.
        } else if (self->_isRecordLinked()) {
            plan = planTrialRevert(record, self->_deviceProfile(connect, true));
            auto changes = std::make_shared<ProfileChanges>();
            changes->connect = connect;
            if (connect)
                changes->connectProfile = ConnectProfile::read(plan.target);
            else
                changes->oneProfile = OneProfile::read(plan.target);
            if (plan.putBack.isEmpty())
                result.started = true; // the device holds none of the tried values any more
            else
                result = co_await state->applyProfileChanges(changes, retry ? QString() : QStringLiteral("before reverting tried settings"));
        } else {
            result.refusal = QStringLiteral("the device is not connected");
        }
    } catch (const std::exception &e) {
        result.started = true;
        result.write.failure = QString::fromUtf8(e.what());
        failed = true;
    }
    if (!self)
        co_return !failed && result.ok();
    if (!failed && result.ok()) {
        qCDebug(lcApp).noquote() << "previous settings restored on" << DiagnosticRecord::privateName(record.deviceName) << "-" << plan.putBack.join(QStringLiteral(", "))
                                 << "; left as they were:" << plan.leftAlone.join(QStringLiteral(", "));
        self->_removeRecord(record);
        self->_unlockDevice();
        self->m_restoredFields = plan.putBack;
        self->m_leftAloneFields = plan.leftAlone;
        self->m_notice = NoNotice; // told afresh
        self->m_lastDeviceName = record.deviceName;
        self->m_lastWasAppSettings = false;
        self->m_record.reset();
        self->_setState(Idle);
        self->_setNotice(interrupted ? RestoredAfterInterruption : Restored);
        Q_EMIT self->reverted(connect);
        co_return true;
    }
    const QString why = result.refusal.isEmpty() ? result.write.failure : result.refusal;
    qCWarning(lcApp).noquote() << "previous settings not restored on" << DiagnosticRecord::privateName(record.deviceName) << "-" << why;
    if (!self->_isRecordLinked()) {
        // The record stays on disk: reverted at the next connection.
        self->_unlockDevice();
        self->m_record.reset();
        self->_setState(Idle);
        co_return false;
    }
    self->m_retryAt = self->m_clock().addSecs(retrySeconds);
    self->_setState(RevertFailed);
    self->_updateCountdown();
    co_return false;
}

void SettingsTrial::tick()
{
    // A write under way ends first (its own part of the trial included);
    // the next tick reverts.
    const bool writing = m_appState->isWriting();
    if (m_state == Trying) {
        _updateCountdown();
        if (m_clock() >= m_record->deadline && !writing) {
            qCDebug(lcApp).noquote() << "not kept in time:" << m_record->change;
            revert();
        }
    } else if (m_state == RevertFailed) {
        _updateCountdown();
        if (m_clock() >= m_retryAt && !writing)
            revert();
    }
}

void SettingsTrial::clearNotice()
{
    _setNotice(NoNotice);
}

void SettingsTrial::_onLinkChanged()
{
    if (_isAppRecord())
        return;
    if ((m_state == Trying || m_state == RevertFailed || m_state == StaleRecord) && !_isRecordLinked()) {
        // Its record stays on disk: reverted at the next connection.
        qCDebug(lcApp).noquote() << "link lost while trying" << m_record->change;
        _unlockDevice();
        m_lastDeviceName = m_record->deviceName;
        m_lastWasAppSettings = false;
        m_record.reset();
        _setState(Idle);
    }
}

void SettingsTrial::_setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    if (m_ticking && (state == Trying || state == RevertFailed))
        m_timer.start();
    else
        m_timer.stop();
    Q_EMIT stateChanged();
}

void SettingsTrial::_setNotice(Notice notice)
{
    if (m_notice == notice)
        return;
    m_notice = notice;
    Q_EMIT noticeChanged();
}

void SettingsTrial::_updateCountdown()
{
    const QDateTime until = m_state == RevertFailed ? m_retryAt : (m_record ? m_record->deadline : QDateTime());
    const qint64 ms = until.isValid() ? std::max<qint64>(0, m_clock().msecsTo(until)) : 0;
    const int left = int((ms + 999) / 1000);
    if (left != m_secondsLeft) {
        m_secondsLeft = left;
        Q_EMIT secondsLeftChanged();
    }
    // Announced at the start and then every announceEverySeconds, not every second.
    if (m_state == Trying) {
        const int step = std::max(0, (m_seconds - left) / announceEverySeconds);
        const int announce = std::max(0, m_seconds - step * announceEverySeconds);
        if (m_announcedSeconds < 0 || (announce < m_announcedSeconds && left > 0)) {
            m_announcedSeconds = announce;
            Q_EMIT announcedSecondsChanged();
        }
    }
}

void SettingsTrial::_saveRecord(const TrialRecord &record)
{
    if (m_appSettings && record.kind == m_appSettings->kind()) {
        m_appSettings->saveRecord(record);
        return;
    }
    try {
        TrialRecordStore(m_appState->backupStore()).save(record);
    } catch (const BackupError &e) {
        qCWarning(lcApp).noquote() << "trial record not updated:" << e.message();
    }
}

void SettingsTrial::_removeRecord(const TrialRecord &record)
{
    if (m_appSettings && record.kind == m_appSettings->kind()) {
        m_appSettings->removeRecord();
        return;
    }
    TrialRecordStore(m_appState->backupStore()).remove(record.kind, record.serialNumber);
}

void SettingsTrial::setAppSettings(TriedAppSettings *settings)
{
    m_appSettings = settings;
}

bool SettingsTrial::_isAppRecord() const
{
    return m_record && m_appSettings && m_record->kind == m_appSettings->kind();
}

bool SettingsTrial::isAppSettings() const
{
    return m_record ? _isAppRecord() : m_lastWasAppSettings;
}

bool SettingsTrial::tryAppSettings(const QString &change, const Json &before)
{
    if (!m_appSettings || m_seconds <= 0)
        return true;
    if (m_record && !_isAppRecord()) {
        // A device's trial (or its revert) holds the app: one trial at a time.
        m_appSettings->restore(before, fieldsOf(before));
        return false;
    }
    TrialRecord record;
    if (m_record) {
        record = *m_record;
        record.change = m_record->change + QStringLiteral(", ") + change;
    } else {
        record.kind = m_appSettings->kind();
        record.before = before;
        record.change = change;
    }
    const Json now = m_appSettings->values();
    record.changedFields.clear();
    for (auto it = record.before.begin(); it != record.before.end(); ++it) {
        const auto found = now.find(it.key());
        if (found == now.end() || *found != it.value())
            record.changedFields << QString::fromStdString(it.key());
    }
    if (record.changedFields.isEmpty()) {
        // Back to what they were: nothing to try.
        if (m_record) {
            m_appSettings->removeRecord();
            m_record.reset();
            m_lastWasAppSettings = true;
            _setState(Idle);
        }
        return true;
    }
    record.deadline = m_clock().addSecs(m_seconds);
    m_appSettings->saveRecord(record);
    m_record = std::move(record);
    qCDebug(lcApp).noquote() << "trying" << m_record->change << "until" << m_record->deadline.toString(Qt::ISODate);
    // Each change gets the whole time again, announced afresh.
    m_announcedSeconds = -1;
    _setNotice(NoNotice);
    _setState(Trying);
    _updateCountdown();
    return true;
}

void SettingsTrial::revertPendingAppSettings()
{
    if (!m_appSettings || m_record)
        return;
    TrialRecordLoad found = m_appSettings->loadRecord();
    if (!found.setAsideAs.isEmpty()) {
        m_setAsidePath = found.setAsideAs;
        _setNotice(RecordSetAside);
    }
    if (!found.record)
        return;
    qCDebug(lcApp).noquote() << "reverting the app settings tried when the app was closed -" << found.record->change;
    m_record = std::move(found.record);
    _revertAppSettings(true);
}

void SettingsTrial::_revertAppSettings(bool atStart)
{
    const TrialRecord record = *m_record;
    m_appSettings->restore(record.before, record.changedFields);
    m_appSettings->removeRecord();
    m_restoredFields = record.changedFields;
    m_leftAloneFields.clear();
    m_lastDeviceName.clear();
    m_lastWasAppSettings = true;
    m_record.reset();
    _setState(Idle);
    _setNotice(atStart ? RestoredAtStart : Restored);
}

} // namespace vantor
