#pragma once

#include <functional>

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "app_state.h"
#include "qml_task.h"

namespace vantor {

// What the progress layer shows under its texts while the firmware streams.
struct TransferTexts {
    QString rate;     // "12.5 KB/s"
    QString timeLeft; // "1:05 left"
};
// Empty texts until there is a rate to show.
TransferTexts transferTexts(double bytesPerSecond, double bytesLeft);

// A device information screen's way to its kind's firmware manager: the
// check with the device's identity from the model, the update started
// without waiting for it, and the transfer rate and time left while the
// firmware streams.
class FirmwareFlow : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vantor::AppState *appState READ appState WRITE setAppState NOTIFY managerChanged)
    Q_PROPERTY(bool forConnect READ forConnect WRITE setForConnect NOTIFY managerChanged)
    Q_PROPERTY(vantor::FirmwareUpdateManager *manager READ manager NOTIFY managerChanged)
    Q_PROPERTY(QString transferRateText READ transferRateText NOTIFY transferChanged)
    Q_PROPERTY(QString timeLeftText READ timeLeftText NOTIFY transferChanged)
public:
    // What a check found.
    enum class CheckResult { UpdateAvailable, UpToDate, Failed };
    Q_ENUM(CheckResult)
    // The device's battery for an update (the rule is the firmware layer's).
    enum BatteryState { BatterySufficient, BatteryLow, BatteryUnknown };
    Q_ENUM(BatteryState)

    explicit FirmwareFlow(QObject *parent = nullptr);

    AppState *appState() const { return m_appState; }
    void setAppState(AppState *appState);
    bool forConnect() const { return m_forConnect; }
    void setForConnect(bool forConnect);
    FirmwareUpdateManager *manager() const;

    QString transferRateText() const { return m_texts.rate; }
    QString timeLeftText() const { return m_texts.timeLeft; }

    // Hands the model's firmware version and serial number to the manager and
    // runs its check; delivers the outcome (the manager raises its own error
    // alert when the check fails).
    Q_INVOKABLE QCoro::QmlTask check();
    // Reads the device's battery again; completes with a BatteryState. The
    // screen asks the user to confirm an update on an unknown level.
    Q_INVOKABLE QCoro::QmlTask prepareUpdate();
    // Saves the device's settings as a backup, then starts the update
    // without waiting for it; its outcome arrives through the manager's state
    // (a low battery, or an unknown one without the user's consent, is
    // refused with the manager's alert). After a successful update the device
    // information is read again, so the screen shows the firmware version the
    // device now reports. False, with nothing started, when the backup could
    // not be written (AppState::backupFailed says why).
    Q_INVOKABLE bool startUpdate(bool allowUnknownBattery = false);

    // Milliseconds since some fixed point; tests replace it.
    std::function<qint64()> clock;

Q_SIGNALS:
    void managerChanged();
    void transferChanged();

private:
    void _rewire();
    void _onManagerChanged();

    QPointer<AppState> m_appState;
    bool m_forConnect = false;
    QPointer<FirmwareUpdateManager> m_watched;
    QMetaObject::Connection m_connection;
    // Where the measurement started: the time and the share already sent.
    std::optional<std::pair<qint64, double>> m_start;
    TransferTexts m_texts;
};

} // namespace vantor
