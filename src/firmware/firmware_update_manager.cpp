/*
 * Runs a device's firmware update in two calls. checkForFirmwareUpdate gets a server challenge
 * from the firmware service, has the device sign it, completes mutual authentication and compares
 * the device's version with the target the metadata names. performFirmwareUpdate checks the
 * battery, then runs step 4 (encryption setup with the device and the download) and
 * step5StreamFirmwareToDevice. Values from the service and the device gather in m_firmwareHeaders,
 * which service requests relay, so an update depends on a finished check within the two challenge
 * lifetimes. After awaits the code checks through a QPointer that the manager still exists before
 * touching members; status, progress and alerts are published through _notify.
 */
#include "firmware_update_manager.h"

#include "ble_vantor_repository.h"
#include "bluetooth_manager.h"
#include "delay.h"
#include "errors.h"
#include "firmware_failure_cause.h"
#include "firmware_battery_rule.h"
#include "firmware_logging.h"
#include "logind_sleep_inhibitor.h"
#include "firmware_manager_helpers.h"
#include "firmware_selection.h"
#include "firmware_version.h"

namespace vantor {

using namespace firmware_detail;

namespace fh = firmware_header;

FirmwareUpdateManager::FirmwareUpdateManager(BluetoothManager *bluetoothManager, BleVantorRepository *repository,
                                             FirmwareServiceSettings settings, FirmwareUpdateTimings timings,
                                             QObject *parent)
    : QObject(parent), m_bluetoothManager(bluetoothManager), m_repository(repository), m_settings(std::move(settings)),
      m_timings(std::move(timings)),
      m_httpClient(std::make_unique<FirmwareUpdateHttpClient>(m_settings.baseUrl, m_settings.extraCaCertificates(),
                                                               m_timings.http))
{
    // A clock given in the timings is kept; only an empty one gets the system clock, which the
    // timestamps and TTL checks read.
    if (!m_timings.clock)
        m_timings.clock = [] { return QDateTime::currentDateTime(); };
    // setSleepInhibitor can replace this; a null one turns acquiring and releasing off, since
    // performFirmwareUpdate checks the pointer.
    m_sleepInhibitor = std::make_unique<LogindSleepInhibitor>(QStringLiteral("Vantor Setup"));
}

FirmwareUpdateManager::~FirmwareUpdateManager() = default;

void FirmwareUpdateManager::setSleepInhibitor(std::unique_ptr<SleepInhibitor> inhibitor)
{
    m_sleepInhibitor = std::move(inhibitor);
}

// ---------------------------------------------------------------- state

void FirmwareUpdateManager::updateDeviceInfo(const QString &firmwareVersion, std::optional<qint64> serialNumber)
{
    // Step 3 needs a non-empty version, and step 1 sends the serial ("0" when none is set), so
    // this must come before a check.
    m_deviceFirmwareVersion = firmwareVersion;
    m_deviceSerialNumber = serialNumber;
}

void FirmwareUpdateManager::dismissAlert()
{
    m_alertPending = false;
    _notify();
}

void FirmwareUpdateManager::cancelFirmwareUpdate()
{
    qCDebug(lcFirmware) << "FirmwareUpdate: cancel requested";
    // Both flags stay set through the reset below (preserveCancelFlag), so throwIfCancelled in the
    // running steps and the outcome handling in performFirmwareUpdate both see the cancel.
    m_cancelRequested = true;
    m_cancelledByUser = true;
    // The Canceled alert shows at once, without waiting for the running operation to unwind.
    _resetForFreshStart(true, true);
    // Whatever the running operation waits for (the service, the device) ends now.
    m_httpClient->abortRequests();
    // Signals the cancel to anything connected to it, beyond the HTTP requests aborted above.
    Q_EMIT _cancelling();
}

void FirmwareUpdateManager::_resetForFreshStart(bool preserveCancelFlag, bool showCancelledAlert)
{
    // Clears everything a check gathered, so no update can start from it afterwards, since
    // performFirmwareUpdate requires headers and metadata. m_transferRunning, m_cancelledByUser
    // and m_failureCause are left as they are.
    m_firmwareHeaders.clear();
    m_firmwareMetadata.reset();
    m_serverChallengeTime.reset();
    m_authenticationTime.reset();
    m_downloadResponse.reset();
    m_targetVersion.reset();
    m_isUpdating = false;
    m_isError = false;
    if (showCancelledAlert) {
        m_alertMessage = canceledMessage;
        m_alertKind = AlertKind::Canceled;
        m_alertPending = true;
    } else {
        m_alertMessage.clear();
        m_alertPending = false;
    }
    m_progress = 0.0;
    m_updateAvailable = false;
    if (!preserveCancelFlag)
        m_cancelRequested = false;
    _notify();
}

// An alert that the update did not start; the check stays held, so the user
// can start again once the cause is gone.
void FirmwareUpdateManager::_refuseToStart(const QString &message)
{
    qCDebug(lcFirmware).noquote() << "FirmwareUpdate: not started: " + message;
    m_isError = true;
    m_alertMessage = message;
    m_alertKind = AlertKind::Failed;
    m_alertPending = true;
    _notify();
}

void FirmwareUpdateManager::_presentError(const QString &message)
{
    // The reset also clears the alert and the cancel flag, so the Failed alert set after it is the
    // only one pending.
    _resetForFreshStart();
    m_isError = true;
    m_alertMessage = message;
    m_alertKind = AlertKind::Failed;
    m_alertPending = true;
    _notify();
}

QString FirmwareUpdateManager::standardizedErrorMessage(const std::exception_ptr &failure) const
{
    return vantor::standardizedErrorMessage(failure, m_settings.supportContact);
}

void FirmwareUpdateManager::throwIfCancelled() const
{
    if (m_cancelRequested)
        throw FirmwareUpdateError::cancelled();
}

void FirmwareUpdateManager::_checkTtlValidity() const
{
    const QDateTime now = m_timings.clock();
    const qint64 lifetime = m_timings.challengeLifetime.count();
    // Example with a lifetime of 60000 ms: a challenge taken 65000 ms ago throws, while one taken
    // exactly 60000 ms ago passes; a time not yet set is not checked.
    if (m_serverChallengeTime && m_serverChallengeTime->msecsTo(now) > lifetime)
        throw updateFailed(QStringLiteral("Server challenge TTL expired"));
    if (m_authenticationTime && m_authenticationTime->msecsTo(now) > lifetime)
        throw updateFailed(QStringLiteral("Authentication TTL expired"));
}

// ---------------------------------------------------------------- check

QCoro::Task<void> FirmwareUpdateManager::_awaitCancelledTransfer()
{
    QPointer<FirmwareUpdateManager> self(this);
    // A previous performFirmwareUpdate clears m_transferRunning only once its steps have unwound,
    // which after a cancel may come later. This polls every 10 ms until then so a new run does not
    // overlap it, and it stops if the manager is destroyed.
    while (self && m_transferRunning)
        co_await preciseDelay(std::chrono::milliseconds(10));
}

QCoro::Task<bool> FirmwareUpdateManager::checkForFirmwareUpdate()
{
    QPointer<FirmwareUpdateManager> self(this);
    co_await _awaitCancelledTransfer();
    // If the manager was destroyed while waiting, this reports no update rather than throwing.
    if (!self)
        co_return false;
    // Flags left by an earlier cancel are cleared, so this run is not taken as cancelled.
    m_cancelledByUser = false;
    m_cancelRequested = false;
    m_failureCause.clear();

    std::exception_ptr failure;
    // The failure is only captured here and is handled after the self check, so no member of a
    // destroyed manager is touched.
    try {
        co_await step1RequestAndCompleteServerChallenge();
        co_await step2AuthenticateServerWithDevice();
        co_await step3CheckIfUpdateAvailable();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        throwClosed();
    if (failure) {
        _noteFailureCause(failure);
        qCDebug(lcFirmware).noquote() << "FirmwareUpdate: check failed: " + failureText(failure);
        // After a user cancel the Canceled alert is already showing, so no error alert is added;
        // the failure still reaches the caller.
        if (!m_cancelledByUser)
            _presentError(standardizedErrorMessage(failure));
        std::rethrow_exception(failure);
    }
    // Set by step 3; false after any reset.
    co_return m_updateAvailable;
}

QCoro::Task<void> FirmwareUpdateManager::step1RequestAndCompleteServerChallenge()
{
    QPointer<FirmwareUpdateManager> self(this);
    _notify();
    FirmwareHeaders challenge;
    std::exception_ptr failure;
    try {
        challenge = co_await m_httpClient->requestServerChallenge();
    } catch (...) {
        failure = std::current_exception();
        qCDebug(lcFirmware).noquote() << "FirmwareUpdate: server challenge request failed: " + failureText(failure);
    }
    if (!self)
        throwClosed();
    if (failure) {
        // A cancel during the request reports as cancelled. Any other failure reports as missing
        // challenge data, which gets a fixed code from extractErrorCodeAndMessage, while
        // _noteFailureCause keeps the real cause.
        throwIfCancelled();
        _noteFailureCause(failure);
        throw FirmwareUpdateError::missingServerChallengeData();
    }

    // The challenge values join the headers that later service requests relay.
    for (const auto &[key, value] : challenge.entries())
        m_firmwareHeaders.set(key, value);
    // Starts the challenge lifetime, which _checkTtlValidity checks before the download.
    m_serverChallengeTime = m_timings.clock();
    m_firmwareHeaders.set(fh::deviceSerialNumber,
                          m_deviceSerialNumber ? QString::number(*m_deviceSerialNumber) : QStringLiteral("0"));
    co_await _sendServerMessageToDevice();
}

QCoro::Task<void> FirmwareUpdateManager::_sendServerMessageToDevice()
{
    QPointer<FirmwareUpdateManager> self(this);
    const auto salt = m_firmwareHeaders.value(fh::serverChallengeServerSalt);
    const auto message = m_firmwareHeaders.value(fh::serverChallengeMessage);
    if (!salt || !message)
        throw FirmwareUpdateError::missingServerChallengeData();
    // Checked before any device message is sent, so malformed values fail without contacting the
    // device.
    if (!isValidBase64(*salt) || !isValidBase64(*message))
        throw deviceError(QStringLiteral("Server challenge salt or message is not valid base64"));

    // Each device message of the check is preceded by this pause.
    co_await preciseDelay(m_timings.devicePause);
    if (!self)
        throwClosed();
    // Sends {"S": {"SI": salt, "SM": message}}; the answer's S object must carry SO and SG, which
    // are stored as the device's salt and signature for the next service request.
    const Json request{{"S", {{"SI", toStd(*salt)}, {"SM", toStd(*message)}}}};
    const Json answer = co_await sendFirmwareMessage(request);
    if (!self)
        throwClosed();
    if (const auto code = refusalCode(answer))
        throw deviceError(QStringLiteral("Server challenge signing failed (RSLT=%1)").arg(*code));
    const Json *s = objectMember(answer, "S");
    if (!s)
        throw deviceError(QStringLiteral("Server challenge response missing S field"));
    const auto deviceSalt = textMember(*s, "SO");
    const auto signature = textMember(*s, "SG");
    if (!deviceSalt || !signature)
        throw deviceError(QStringLiteral("Server challenge response missing SO or SG field"));
    m_firmwareHeaders.set(fh::serverChallengeDeviceSalt, *deviceSalt);
    m_firmwareHeaders.set(fh::serverChallengeDeviceSignature, *signature);
    _notify();
}

QCoro::Task<void> FirmwareUpdateManager::step2AuthenticateServerWithDevice()
{
    QPointer<FirmwareUpdateManager> self(this);
    _notify();
    // The three exchanges must run in this order: the device's challenge answer goes into the
    // headers the service request relays, and the signature the service returns is what the third
    // message sends.
    co_await _requestAuthenticationChallenge();
    if (!self)
        throwClosed();
    co_await _getServerAuthentication();
    if (!self)
        throwClosed();
    co_await _sendAuthenticationSignature();
    if (!self)
        throwClosed();
    // Starts the second lifetime, checked alongside the first before the download.
    m_authenticationTime = m_timings.clock();
    _notify();
}

QCoro::Task<void> FirmwareUpdateManager::_requestAuthenticationChallenge()
{
    QPointer<FirmwareUpdateManager> self(this);
    const auto serverSalt = m_firmwareHeaders.value(fh::deviceAuthServerSalt);
    if (!serverSalt)
        throw FirmwareUpdateError::missingServerChallengeData();
    co_await preciseDelay(m_timings.devicePause);
    if (!self)
        throwClosed();
    // Sends {"A": {"SI": salt}}; the answer's A object must carry SO and AM, which are stored for
    // the service request.
    const Json request{{"A", {{"SI", toStd(*serverSalt)}}}};
    const Json answer = co_await sendFirmwareMessage(request);
    if (!self)
        throwClosed();
    if (const auto code = refusalCode(answer))
        throw deviceError(QStringLiteral("Authentication challenge failed (RSLT=%1)").arg(*code));
    const Json *a = objectMember(answer, "A");
    if (!a)
        throw deviceError(QStringLiteral("Auth challenge response missing A field"));
    const auto deviceSalt = textMember(*a, "SO");
    const auto authMessage = textMember(*a, "AM");
    if (!deviceSalt || !authMessage)
        throw deviceError(QStringLiteral("Auth challenge response missing SO or AM field"));
    m_firmwareHeaders.set(fh::deviceAuthDeviceSalt, *deviceSalt);
    m_firmwareHeaders.set(fh::deviceAuthMessage, *authMessage);
}

QCoro::Task<void> FirmwareUpdateManager::_getServerAuthentication()
{
    QPointer<FirmwareUpdateManager> self(this);
    AuthAndMetadataResponse response;
    std::exception_ptr failure;
    try {
        // Sends every header collected so far, including the device's answers from step 1 and from
        // the challenge just above.
        response = co_await m_httpClient->getAuthAndFirmwareMetadata(m_firmwareHeaders);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        throwClosed();
    if (failure) {
        throwIfCancelled();
        _noteFailureCause(failure);
        // The prefix names the stage; serviceFailure builds the thrown error from it and from the
        // original failure.
        throw serviceFailure(QStringLiteral("Authentication request: "), failure);
    }
    m_firmwareHeaders.set(fh::deviceAuthSignature, response.deviceAuthSignature);
    // Kept for step 3's version choice and for performFirmwareUpdate's precondition.
    m_firmwareMetadata = response.firmwareMetadata;
}

QCoro::Task<void> FirmwareUpdateManager::_sendAuthenticationSignature()
{
    QPointer<FirmwareUpdateManager> self(this);
    const QString signature = m_firmwareHeaders.value(fh::deviceAuthSignature).value_or(QString());
    co_await preciseDelay(m_timings.devicePause);
    if (!self)
        throwClosed();
    // Only a refusal code is checked; the rest of the answer is not used.
    const Json request{{"A", {{"SG", toStd(signature)}}}};
    const Json answer = co_await sendFirmwareMessage(request);
    if (!self)
        throwClosed();
    if (const auto code = refusalCode(answer))
        throw deviceError(QStringLiteral("Authentication signature failed (RSLT=%1)").arg(*code));
}

QCoro::Task<void> FirmwareUpdateManager::step3CheckIfUpdateAvailable()
{
    _notify();
    if (!m_firmwareMetadata)
        throw FirmwareUpdateError::missingServerChallengeData();
    const auto serial = m_firmwareHeaders.value(fh::deviceSerialNumber);
    if (!serial)
        throw deviceError(QStringLiteral("Missing device info"));
    if (!m_deviceFirmwareVersion || m_deviceFirmwareVersion->isEmpty())
        throw deviceError(QStringLiteral("Missing firmware version"));

    const QString deviceType = determineDeviceType(*serial);
    const FirmwareVersion current = parseVersion(*m_deviceFirmwareVersion);
    // m_targetVersion is kept so that step 4 downloads the same version the check found.
    m_targetVersion = getNextUpgradeVersion(*m_firmwareMetadata, deviceType, current);
    // Only a target strictly greater than the current version, as FirmwareVersion compares them,
    // marks an update; an equal target leaves it false.
    m_updateAvailable = current < parseVersion(*m_targetVersion);
    qCDebug(lcFirmware).noquote() << QStringLiteral("FirmwareUpdate: current=%1 target=%2 deviceType=%3 updateAvailable=%4")
                                             .arg(*m_deviceFirmwareVersion, *m_targetVersion, deviceType)
                                             .arg(m_updateAvailable);
    _notify();
    // Makes this a coroutine: with no co_await in the body, a Task return type needs the
    // co_return.
    co_return;
}

// ---------------------------------------------------------------- update

QCoro::Task<void> FirmwareUpdateManager::performFirmwareUpdate(bool allowUnknownBattery)
{
    // Requires a finished check, whose data a reset after a cancel or an error clears.
    if (m_firmwareHeaders.isEmpty() || !m_firmwareMetadata)
        throw updateFailed(QStringLiteral("Missing server challenge data"));
    QPointer<FirmwareUpdateManager> self(this);

    // The battery as it is now, not as it was at connection. Without a link
    // there is nothing to read; the first device message then fails as usual.
    if (m_bluetoothManager && m_bluetoothManager->isConnected()) {
        co_await m_bluetoothManager->readBattery();
        if (!self)
            co_return;
        // A missing manager reads as -1, which updateBatteryFor classifies like any other level.
        const int level = m_bluetoothManager ? m_bluetoothManager->batteryLevel() : -1;
        qCDebug(lcFirmware).noquote() << QStringLiteral("FirmwareUpdate: battery level %1").arg(level);
        // A low level always refuses. An unknown one refuses unless allowUnknownBattery is set.
        // _refuseToStart keeps the check's data, so the call can be repeated.
        switch (updateBatteryFor(level)) {
        case UpdateBattery::sufficient:
            break;
        case UpdateBattery::low:
            _refuseToStart(lowBatteryForUpdateMessage);
            co_return;
        case UpdateBattery::unknown:
            if (!allowUnknownBattery) {
                _refuseToStart(unknownBatteryForUpdateMessage);
                co_return;
            }
            break;
        }
    }

    // A transfer from a previous cancelled run must end before the flags below are reset.
    co_await _awaitCancelledTransfer();
    if (!self)
        co_return;
    // Clears any earlier cancel so this run is not taken as cancelled.
    m_cancelRequested = false;
    m_cancelledByUser = false;
    m_failureCause.clear();
    m_isUpdating = true;
    m_progress = 0.0;
    m_isError = false;
    _notify();

    // From the first firmware message (encryption setup) to the end of the update.
    if (m_sleepInhibitor)
        m_sleepInhibitor->acquire(QStringLiteral("Updating the firmware of a Vantor device"));
    std::exception_ptr failure;
    // Stays true until both steps have unwound, which _awaitCancelledTransfer waits for.
    m_transferRunning = true;
    try {
        co_await step4DownloadFirmware();
        co_await step5StreamFirmwareToDevice();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    m_transferRunning = false;
    if (m_sleepInhibitor)
        m_sleepInhibitor->release();

    if (!failure) {
        m_progress = 1.0;
        m_isUpdating = false;
        m_alertMessage = successMessage;
        m_alertKind = AlertKind::Completed;
        m_alertPending = true;
        _notify();
        co_return;
    }

    qCDebug(lcFirmware).noquote() << "FirmwareUpdate: performFirmwareUpdate error: " + failureText(failure);
    _noteFailureCause(failure);
    if (m_cancelledByUser) {
        // The user's cancel already showed "Download canceled" and reset the
        // state; raising it again would show a second alert once the transfer stops.
        m_isUpdating = false;
        m_cancelRequested = true;
        _notify();
    } else if (isCancellation(failure)) {
        m_isUpdating = false;
        m_isError = false;
        m_cancelRequested = true;
        m_alertMessage = canceledMessage;
        m_alertKind = AlertKind::Canceled;
        m_alertPending = true;
        _notify();
    } else if (m_cancelRequested) {
        m_isUpdating = false;
        m_alertMessage = canceledMessage;
        m_alertKind = AlertKind::Canceled;
        m_alertPending = true;
        _notify();
    } else {
        // Any other failure resets the state and shows the standardized message with the support
        // contact.
        _presentError(standardizedErrorMessage(failure));
    }
}

void FirmwareUpdateManager::_noteFailureCause(const std::exception_ptr &failure)
{
    // The first cause wins: when step 1 notes a network cause, the check's later call with the
    // resulting missingServerChallengeData changes nothing.
    if (m_failureCause.isEmpty())
        m_failureCause = firmwareFailureCause(failure);
}

QCoro::Task<void> FirmwareUpdateManager::step4DownloadFirmware()
{
    QPointer<FirmwareUpdateManager> self(this);
    _notify();
    // A cancel that came before this point fails the step before the device is contacted.
    throwIfCancelled();
    // Throws when either lifetime has passed since the check, so the user must check again.
    _checkTtlValidity();

    co_await _setupEncryptionWithDevice();
    if (!self)
        throwClosed();

    // "0" matches the fallback step 1 used for the header.
    const QString serial = m_firmwareHeaders.value(fh::deviceSerialNumber).value_or(QStringLiteral("0"));
    const QString deviceType = determineDeviceType(serial);
    QString version;
    // Normally the target found by step 3; otherwise it is computed now from the metadata, with
    // "v0.0" taken for an unknown current version.
    if (m_targetVersion) {
        version = *m_targetVersion;
    } else {
        const FirmwareVersion current = parseVersion(m_deviceFirmwareVersion.value_or(QStringLiteral("v0.0")));
        version = getNextUpgradeVersion(m_firmwareMetadata.value_or(Json::object()), deviceType, current);
    }
    const QString fileName = buildFirmwareFilename(serial, devicePrefix(), version);
    qCDebug(lcFirmware).noquote() << QStringLiteral("FirmwareUpdate: requesting filename=\"%1\" prefix=%2 serial=%3 deviceType=%4 version=%5")
                                             .arg(fileName, devicePrefix(), serial, deviceType, version);

    std::optional<FirmwareDownloadResponse> download;
    std::exception_ptr failure;
    try {
        download = co_await m_httpClient->downloadFirmware(m_firmwareHeaders, fileName);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        throwClosed();
    if (failure) {
        // As in step 1: a cancel comes first, then the cause is noted, then a prefixed service
        // failure is thrown.
        throwIfCancelled();
        _noteFailureCause(failure);
        throw serviceFailure(QStringLiteral("Firmware download failed: "), failure);
    }
    m_downloadResponse = std::move(download);
    _notify();
}

QCoro::Task<void> FirmwareUpdateManager::_setupEncryptionWithDevice()
{
    QPointer<FirmwareUpdateManager> self(this);
    const auto serverSalt = m_firmwareHeaders.value(fh::encryptionServerSalt);
    if (!serverSalt)
        throw FirmwareUpdateError::missingServerChallengeData();
    // Sends {"E": {"SI": salt}}; a missing E object and a missing SO in it both give the same
    // error, and the device's salt joins the headers the download request relays.
    const Json request{{"E", {{"SI", toStd(*serverSalt)}}}};
    const Json answer = co_await sendFirmwareMessage(request);
    if (!self)
        throwClosed();
    if (const auto code = refusalCode(answer))
        throw deviceError(QStringLiteral("Device encryption setup failed with code %1").arg(*code));
    const Json *e = objectMember(answer, "E");
    const auto deviceSalt = e ? textMember(*e, "SO") : std::nullopt;
    if (!deviceSalt)
        throw deviceError(QStringLiteral("Invalid encryption setup response"));
    m_firmwareHeaders.set(fh::encryptionDeviceSalt, *deviceSalt);
}

} // namespace vantor
