#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "app_state.h"
#include "pending_call.h"

namespace vantor {

// The Connect's hub settings as its information screen edits them: the
// saved values follow the model at every notification, the proposed ones are
// taken from it once per visit; save and reset report true or false.
class HubSettingsForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vantor::AppState *appState READ appState WRITE setAppState NOTIFY changed)
    Q_PROPERTY(QStringList volumeNames READ volumeNames CONSTANT)
    Q_PROPERTY(int savedVolume READ savedVolume NOTIFY changed)
    Q_PROPERTY(int proposedVolume READ proposedVolume WRITE setProposedVolume NOTIFY changed)
    Q_PROPERTY(QString proposedVolumeName READ proposedVolumeName NOTIFY changed)
    Q_PROPERTY(bool savedFeedbackLed READ savedFeedbackLed NOTIFY changed)
    Q_PROPERTY(bool proposedFeedbackLed READ proposedFeedbackLed WRITE setProposedFeedbackLed NOTIFY changed)
    Q_PROPERTY(bool volumeChanged READ volumeChanged NOTIFY changed)
    Q_PROPERTY(bool feedbackLedChanged READ feedbackLedChanged NOTIFY changed)
    Q_PROPERTY(bool hasUnsavedHubChanges READ hasUnsavedHubChanges NOTIFY changed)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY changed)
    Q_PROPERTY(bool isResetting READ isResetting NOTIFY changed)
public:
    explicit HubSettingsForm(QObject *parent = nullptr);

    AppState *appState() const { return m_appState; }
    void setAppState(AppState *appState);

    static QStringList volumeNames();
    int savedVolume() const { return m_savedVolume.index(); }
    int proposedVolume() const { return m_proposedVolume.index(); }
    void setProposedVolume(int index);
    QString proposedVolumeName() const { return m_proposedVolume.displayName(); }
    bool savedFeedbackLed() const { return m_savedFeedbackLed == FeedbackLed(FeedbackLed::on); }
    bool proposedFeedbackLed() const { return m_proposedFeedbackLed == FeedbackLed(FeedbackLed::on); }
    void setProposedFeedbackLed(bool on);
    bool volumeChanged() const { return !(m_savedVolume == m_proposedVolume); }
    bool feedbackLedChanged() const { return !(m_savedFeedbackLed == m_proposedFeedbackLed); }
    bool hasUnsavedHubChanges() const { return volumeChanged() || feedbackLedChanged(); }
    bool isSaving() const { return m_isSaving; }
    bool isResetting() const { return m_isResetting; }

    // Saved values from the model; the proposed ones only the first time.
    Q_INVOKABLE void seed();
    // Writes the proposed values and sends the hub group; completes with true
    // or false. A second call while one runs completes with false at once.
    Q_INVOKABLE vantor::PendingCall *save();
    // Resets every setting of the device; completes with true or false.
    Q_INVOKABLE vantor::PendingCall *resetDevice();

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<QVariant> _runSave(QPointer<HubSettingsForm> self, QPointer<AppState> state);
    static QCoro::Task<QVariant> _runReset(QPointer<HubSettingsForm> self, QPointer<AppState> state);
    PendingCall *_refused();

    QPointer<AppState> m_appState;
    QMetaObject::Connection m_connection;
    VolumeLevel m_savedVolume = VolumeLevel::medium;
    FeedbackLed m_savedFeedbackLed = FeedbackLed::on;
    VolumeLevel m_proposedVolume = VolumeLevel::medium;
    FeedbackLed m_proposedFeedbackLed = FeedbackLed::on;
    bool m_proposedSeeded = false;
    bool m_isSaving = false;
    bool m_isResetting = false;
};

} // namespace vantor
