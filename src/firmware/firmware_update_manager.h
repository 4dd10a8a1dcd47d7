#pragma once

#include <exception>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include "ble_vantor_repository.h"
#include "bluetooth_manager.h"
#include "firmware_headers.h"
#include "firmware_responses.h"
#include "firmware_service_settings.h"
#include "firmware_update_error.h"
#include "firmware_update_http_client.h"
#include "firmware_update_timings.h"
#include "json.h"
#include "sleep_inhibitor.h"

namespace vantor {




// Drives a firmware update of the connected device: the check (server
// challenge, mutual authentication, version choice) and the update
// (encryption setup, download, streaming). The app only relays the opaque
// values between the service and the device. Observable: changed() follows
// every change of the state the screens read.
class FirmwareUpdateManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isUpdating READ isUpdating NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(bool updateAvailable READ updateAvailable NOTIFY changed)
    Q_PROPERTY(bool alertPending READ alertPending NOTIFY changed)
    Q_PROPERTY(QString alertMessage READ alertMessage NOTIFY changed)
    Q_PROPERTY(bool isError READ isError NOTIFY changed)
    Q_PROPERTY(AlertKind alertKind READ alertKind NOTIFY changed)
public:
    // What the pending alert reports, so a screen picks its title and action
    // without reading the message.
    enum class AlertKind { NoAlert, Completed, Canceled, Failed };
    Q_ENUM(AlertKind)

    static inline const QString successMessage = QStringLiteral(
            "Turn off and on the device. All lights will flash for approximately 20-30 seconds. The device will then "
            "automatically resume normal operation.");
    static inline const QString canceledMessage = QStringLiteral("Download canceled");
    // Messages of a window of data messages.
    static constexpr int windowSize = 5;

    FirmwareUpdateManager(BluetoothManager *bluetoothManager, BleVantorRepository *repository,
                          FirmwareServiceSettings settings, FirmwareUpdateTimings timings = {},
                          QObject *parent = nullptr);
    ~FirmwareUpdateManager() override;

    // State the screens read.
    bool isUpdating() const { return m_isUpdating; }
    double progress() const { return m_progress; }
    bool updateAvailable() const { return m_updateAvailable; }
    bool alertPending() const { return m_alertPending; }
    QString alertMessage() const { return m_alertMessage; }
    bool isError() const { return m_isError; }
    AlertKind alertKind() const { return m_alertPending ? m_alertKind : AlertKind::NoAlert; }

    // Working state, readable for diagnostics and tests.
    bool cancelRequested() const { return m_cancelRequested; }
    bool cancelledByUser() const { return m_cancelledByUser; }
    const std::optional<qint64> &deviceSerialNumber() const { return m_deviceSerialNumber; }
    const std::optional<QString> &deviceFirmwareVersion() const { return m_deviceFirmwareVersion; }
    const FirmwareHeaders &firmwareHeaders() const { return m_firmwareHeaders; }
    const std::optional<Json> &firmwareMetadata() const { return m_firmwareMetadata; }
    const std::optional<QDateTime> &serverChallengeTime() const { return m_serverChallengeTime; }
    const std::optional<QDateTime> &authenticationTime() const { return m_authenticationTime; }
    const std::optional<FirmwareDownloadResponse> &downloadResponse() const { return m_downloadResponse; }
    const std::optional<QString> &targetVersion() const { return m_targetVersion; }
    FirmwareUpdateHttpClient &httpClient() { return *m_httpClient; }
    const FirmwareServiceSettings &settings() const { return m_settings; }
    const FirmwareUpdateTimings &timings() const { return m_timings; }
    // Why the last check or update failed when the network, TLS or the
    // Bluetooth link was the reason ("the server's certificate is not
    // trusted"); "" otherwise. For front ends that can show it (the CLI).
    const QString &failureCause() const { return m_failureCause; }

    // The device's firmware version text ("" when unknown) and serial number.
    void updateDeviceInfo(const QString &firmwareVersion, std::optional<qint64> serialNumber);
    // Steps 1 to 3; completes with updateAvailable. A failure raises the error
    // alert (unless the user cancelled) and is then rethrown.
    QCoro::Task<bool> checkForFirmwareUpdate();
    // Steps 4 and 5. Reports every outcome through the state; fails only when
    // it refuses to start (no successful check held). Before anything is sent
    // it reads the battery again: below minimumBatteryForUpdate, or unknown
    // without allowUnknownBattery, it raises an error alert and sends nothing.
    QCoro::Task<void> performFirmwareUpdate(bool allowUnknownBattery = false);
    // Holds the computer's sleep off while an update runs; a logind lock by default.
    void setSleepInhibitor(std::unique_ptr<SleepInhibitor> inhibitor);
    Q_INVOKABLE void cancelFirmwareUpdate();
    Q_INVOKABLE void dismissAlert();

    QString standardizedErrorMessage(const std::exception_ptr &failure) const;

    // One firmware message to the device and its decoded answer.
    QCoro::Task<Json> sendFirmwareMessage(Json message);
    QByteArray buildFirmwareMessageBytes(const Json &message) const;
    void throwIfCancelled() const;

    QCoro::Task<void> step1RequestAndCompleteServerChallenge();
    QCoro::Task<void> step2AuthenticateServerWithDevice();
    QCoro::Task<void> step3CheckIfUpdateAvailable();
    QCoro::Task<void> step4DownloadFirmware();
    QCoro::Task<void> step5StreamFirmwareToDevice();
    // The Init message, retried on time-outs.
    QCoro::Task<Json> sendFirmwareMessageWithRetry(Json message);
    // Cuts one chunk into data messages and sends them window by window.
    virtual QCoro::Task<void> streamOneChunk(QByteArray bytes, int index, QString tag, int count);

    // The file name prefix, and the sourceId / targetId of firmware messages.
    virtual QString devicePrefix() const = 0;
    virtual int messageSourceId() const = 0;
    virtual int messageTargetId() const = 0;

Q_SIGNALS:
    void changed();
    // The user cancelled: open waits for the device end at once.
    void _cancelling();

protected:
    // Raw bytes of one data message; 0 means no data fits in a message.
    virtual int dataMessageRawBytes(bool firstOfChunk, const QString &tag) const = 0;

    BluetoothManager *bluetoothManager() const { return m_bluetoothManager; }

private:
    class RawAnswerGuard;

    QCoro::Task<Json> _sendFirmwareMessageOnce(Json message);
    QCoro::Task<QByteArray> _exchangeRaw(QList<QByteArray> packets, bool burst, std::chrono::milliseconds limit);
    Json _decodeAnswer(const QByteArray &body) const;
    QCoro::Task<void> _sendServerMessageToDevice();
    QCoro::Task<void> _requestAuthenticationChallenge();
    QCoro::Task<void> _getServerAuthentication();
    QCoro::Task<void> _sendAuthenticationSignature();
    QCoro::Task<void> _setupEncryptionWithDevice();
    void _checkTtlValidity() const;
    void _presentError(const QString &message);
    void _refuseToStart(const QString &message);
    void _resetForFreshStart(bool preserveCancelFlag = false, bool showCancelledAlert = false);
    // Waits for a cancelled transfer to stop, so that clearing the cancel
    // for a new check or update cannot set it going again.
    QCoro::Task<void> _awaitCancelledTransfer();
    QList<QByteArray> _dataMessagesForChunk(const QByteArray &bytes, const QString &tag) const;
    void _notify() { Q_EMIT changed(); }
    void _noteFailureCause(const std::exception_ptr &failure);

    QPointer<BluetoothManager> m_bluetoothManager;
    BleVantorRepository *m_repository;
    FirmwareServiceSettings m_settings;
    FirmwareUpdateTimings m_timings;

    bool m_isUpdating = false;
    // The transfer's coroutine still runs: after a cancel it ends at its next
    // check, while the screens already show the update as stopped.
    bool m_transferRunning = false;
    double m_progress = 0.0;
    bool m_alertPending = false;
    QString m_alertMessage;
    bool m_isError = false;
    AlertKind m_alertKind = AlertKind::NoAlert;
    bool m_updateAvailable = false;
    bool m_cancelRequested = false;
    bool m_cancelledByUser = false;
    std::optional<qint64> m_deviceSerialNumber;
    std::optional<QString> m_deviceFirmwareVersion;
    FirmwareHeaders m_firmwareHeaders;
    std::optional<Json> m_firmwareMetadata;
    std::optional<QDateTime> m_serverChallengeTime;
    std::optional<QDateTime> m_authenticationTime;
    std::optional<FirmwareDownloadResponse> m_downloadResponse;
    std::optional<QString> m_targetVersion;
    QString m_failureCause;
    std::unique_ptr<FirmwareUpdateHttpClient> m_httpClient;
    std::unique_ptr<SleepInhibitor> m_sleepInhibitor;
};

} // namespace vantor
