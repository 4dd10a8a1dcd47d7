#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QDateTime>
#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <qcoro/qcorotask.h>
#include <QCoro/QCoroQml>

#include "tried_app_settings.h"
#include "trial_record.h"

namespace vantor {

class AppState;

// A change that could leave the person unable to move the pointer or press a
// key is tried first: after the device confirmed it, a countdown runs, and
// unless the person keeps the change the device gets back exactly the
// settings it held before (read from the model before the change, never
// defaults). The before-values are on disk from before the write until the
// change is kept or reverted, so a trial cut short by a lost link or a closed
// app is reverted the next time the app connects to that device.
//
// One program owns a device's trial at a time: the app and vantorctl each
// hold the lock file beside the device's record while their trial lasts, and
// neither starts a trial over a record it did not write. A revert reads the
// device first and puts back only the tried fields the device still holds
// as tried; a record found long after its deadline is not reverted without
// asking.
//
// A write is tried as prepare() (before the model changes) and finish()
// (after the write, confirmed or not), or in one call with tryWrite(). The
// time comes from an injected clock; tick() looks at it (a timer calls it
// while a trial runs, tests call it themselves).
class SettingsTrial : public QObject {
    Q_OBJECT
    Q_PROPERTY(vantor::SettingsTrial::State state READ state NOTIFY stateChanged)
    Q_PROPERTY(int secondsLeft READ secondsLeft NOTIFY secondsLeftChanged)
    // The seconds left as last announced to assistive technology: at the
    // start and every announceEverySeconds after it.
    Q_PROPERTY(int announcedSeconds READ announcedSeconds NOTIFY announcedSecondsChanged)
    Q_PROPERTY(vantor::SettingsTrial::Notice notice READ notice NOTIFY noticeChanged)
    Q_PROPERTY(QString deviceName READ deviceName NOTIFY stateChanged)
    // The trial in hand (or the last one) is of the app's own settings, not a device's.
    Q_PROPERTY(bool appSettings READ isAppSettings NOTIFY stateChanged)
    // What the last revert put back, and what it left as it was (changed
    // since the trial); profile paths.
    Q_PROPERTY(QStringList restoredFields READ restoredFields NOTIFY noticeChanged)
    Q_PROPERTY(QStringList leftAloneFields READ leftAloneFields NOTIFY noticeChanged)
    // Where a record that could not be read was moved (RecordSetAside).
    Q_PROPERTY(QString setAsidePath READ setAsidePath NOTIFY noticeChanged)
    // When the change of a StaleRecord was tried (its deadline).
    Q_PROPERTY(QDateTime staleTriedAt READ staleTriedAt NOTIFY stateChanged)
    // How long a change is tried; 0: changes are not tried.
    Q_PROPERTY(int trialSeconds READ trialSeconds WRITE setTrialSeconds NOTIFY trialSecondsChanged)
public:
    enum State {
        Idle, // nothing tried (a record of an interrupted trial may wait on disk)
        Trying, // the countdown runs
        Reverting, // the previous settings are being written
        RevertFailed, // the device did not take them back: tried again soon
        StaleRecord, // a change tried long ago was never kept: the person decides
    };
    Q_ENUM(State)
    // What the app says once a trial ended without being kept.
    enum Notice {
        NoNotice,
        Restored, // "Previous settings restored."
        RestoredAfterInterruption, // the same, at the connection after a lost link or a closed app
        RestoredAtStart, // the app's own settings tried when the app was last closed
        RecordSetAside, // a record that could not be read was moved out of the way
    };
    Q_ENUM(Notice)

    static constexpr int defaultSeconds = 20;
    static constexpr int minSeconds = 10;
    static constexpr int maxSeconds = 60;
    static constexpr int announceEverySeconds = 10;
    static constexpr int retrySeconds = 5;
    // A record found this long after its deadline is not reverted without asking.
    static constexpr int staleAfterHours = 24;

    using Clock = std::function<QDateTime()>;

    explicit SettingsTrial(AppState *state);

    // Tests: their own clock, and no timer (they call tick()).
    void setClock(Clock clock, bool ticking);

    int trialSeconds() const { return m_seconds; }
    // 0 turns trials off; other values are kept within minSeconds..maxSeconds.
    void setTrialSeconds(int seconds);

    State state() const { return m_state; }
    int secondsLeft() const { return m_secondsLeft; }
    int announcedSeconds() const { return m_announcedSeconds; }
    Notice notice() const { return m_notice; }
    QStringList restoredFields() const { return m_restoredFields; }
    QStringList leftAloneFields() const { return m_leftAloneFields; }
    QString setAsidePath() const { return m_setAsidePath; }
    QDateTime staleTriedAt() const { return m_state == StaleRecord && m_record ? m_record->deadline : QDateTime(); }
    // The device of the trial in hand, else of the last one.
    QString deviceName() const { return m_record ? m_record->deviceName : m_lastDeviceName; }
    // The record of the trial in hand (running, reverting or failed to revert).
    const std::optional<TrialRecord> &record() const { return m_record; }
    // Why the last prepare() failed.
    QString lastError() const { return m_lastError; }

    // Before the model is changed for a write of the linked device (of the
    // kind asked for): records its settings on disk. False when the record
    // cannot be written (and AppState::backupFailed says why) or another
    // trial holds the device (AppState::trialRefused): the write must not
    // start. True without recording when trials are off or no such
    // device is linked. During a trial of the same device the first
    // before-values stay.
    bool prepare(bool connect, const QString &change);
    // After the write prepared for: a confirmed write that changed something
    // starts the countdown; otherwise the record goes (a trial already
    // running goes on as it was).
    void finish(bool confirmed);
    // prepare(), the write, finish(): false when the write was not started
    // or not confirmed; the write's errors pass through.
    QCoro::Task<bool> tryWrite(bool connect, QString change, std::function<QCoro::Task<bool>()> write);

    // The person keeps the change (or, for a StaleRecord, the device's
    // settings as they are): the record goes.
    Q_INVOKABLE void keep();
    // Writes the previous settings now; true once the device took them.
    QCoro::Task<bool> revert();
    Q_INVOKABLE QCoro::QmlTask revertNow();
    // At the clock's time: counts down, reverts at the deadline, retries a
    // failed revert.
    void tick();
    // After the linked device's settings were loaded: reverts a trial of that
    // device that was not kept (a lost link, a closed app), or asks first
    // (StaleRecord) when its deadline is long past. Leaves a trial another
    // program runs on the device to that program.
    QCoro::Task<void> revertPending();
    Q_INVOKABLE void clearNotice();

    // The app's own settings that are tried too (not owned; one set).
    void setAppSettings(TriedAppSettings *settings);
    TriedAppSettings *appSettings() const { return m_appSettings; }
    bool isAppSettings() const;
    // After the app's settings changed from `before` (the change is in force
    // at once): starts or goes on with their trial. False when the change
    // cannot be tried now and was put back (a device's trial holds the app).
    // With trials off the change simply stays.
    bool tryAppSettings(const QString &change, const Json &before);
    // At start: puts back the app's settings of a trial that was not kept.
    void revertPendingAppSettings();

Q_SIGNALS:
    void stateChanged();
    void secondsLeftChanged();
    void announcedSecondsChanged();
    void noticeChanged();
    void trialSecondsChanged();
    // The model holds the restored settings: editing screens read them again.
    void reverted(bool connect);

private:
    struct Linked {
        bool connect;
        QString kind;
        qint64 serialNumber;
        QString name;
    };
    std::optional<Linked> _linked() const;
    bool _isRecordLinked() const;
    bool _isAppRecord() const;
    void _revertAppSettings(bool atStart);
    static QCoro::Task<bool> _revert(QPointer<SettingsTrial> self, bool interrupted);
    void _onLinkChanged();
    void _setState(State state);
    void _setNotice(Notice notice);
    void _updateCountdown();
    void _saveRecord(const TrialRecord &record);
    void _removeRecord(const TrialRecord &record);
    // An entry in the device's change history: the tried change was kept.
    void _recordKept(const TrialRecord &record);
    // Takes the device's trial lock (kept while held already); false when
    // another program holds it.
    bool _lockDevice(const QString &kind, qint64 serialNumber);
    void _unlockDevice();
    // The settings the device holds as far as the app knows.
    Json _deviceProfile(bool connect, bool confirmedOnly) const;

    AppState *m_appState;
    Clock m_clock;
    QTimer m_timer;
    bool m_ticking = true;
    // Off until the app's setting says otherwise (TrialSettings, on by default).
    int m_seconds = 0;
    State m_state = Idle;
    int m_secondsLeft = 0;
    int m_announcedSeconds = 0;
    Notice m_notice = NoNotice;
    std::optional<TrialRecord> m_record;
    std::optional<TrialRecord> m_prepared;
    QDateTime m_retryAt;
    QString m_lastError;
    QString m_lastDeviceName;
    bool m_lastWasAppSettings = false;
    TriedAppSettings *m_appSettings = nullptr;
    // This app's token in the records it writes.
    QString m_owner;
    std::unique_ptr<QLockFile> m_lock;
    QStringList m_restoredFields;
    QStringList m_leftAloneFields;
    QString m_setAsidePath;
};

} // namespace vantor
