#include "firmware_update_manager.h"

#include <QTimer>

#include "ble_vantor_repository.h"
#include "bluetooth_manager.h"
#include "delay.h"
#include "errors.h"
#include "firmware_logging.h"
#include "firmware_selection.h"
#include "firmware_version.h"
#include "message_header.h"

namespace vantor {

namespace fh = firmware_header;

namespace {

// Firmware messages shorter than this are padded with zero bytes.
constexpr int kMinimumMessageSize = 32;

const QString kNoWritable = QStringLiteral("No connected device or writable characteristic");
const QString kNoAnswer = QStringLiteral("The device did not answer in time");
const QString kNoInitAnswer = QStringLiteral("The device did not answer the start of the firmware transfer in time");
const QString kNoWindowAnswer = QStringLiteral("The device did not acknowledge the firmware data in time");
const QString kMtuTooSmall = QStringLiteral("The Bluetooth connection is too small for firmware data messages");

[[noreturn]] void throwClosed() { throw StateError(QStringLiteral("Firmware update manager closed")); }

FirmwareUpdateError deviceError(const QString &message)
{
    return FirmwareUpdateError(FirmwareUpdateErrorKind::invalidDeviceResponse, message);
}

FirmwareUpdateError updateFailed(const QString &message)
{
    return FirmwareUpdateError(FirmwareUpdateErrorKind::updateFailed, message);
}

// A non-zero integer "RSLT": the device refused.
std::optional<qint64> refusalCode(const Json &answer)
{
    const auto it = answer.find("RSLT");
    if (it == answer.end() || !it->is_number_integer())
        return std::nullopt;
    const qint64 code = it->get<qint64>();
    return code != 0 ? std::optional(code) : std::nullopt;
}

std::optional<QString> textMember(const Json &object, const char *key)
{
    if (!object.is_object())
        return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

const Json *objectMember(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_object() ? &*it : nullptr;
}

bool isValidBase64(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0x7F)
            return false;
    }
    const QByteArray ascii = text.toLatin1();
    for (const auto options : {QByteArray::Base64Encoding, QByteArray::Base64UrlEncoding}) {
        if (QByteArray::fromBase64Encoding(ascii, options | QByteArray::AbortOnBase64DecodingErrors))
            return true;
    }
    return false;
}

// Decoded bytes of a base64 text; nothing when it is not valid base64.
std::optional<QByteArray> decodeBase64(const std::string &text)
{
    auto result = QByteArray::fromBase64Encoding(QByteArray::fromStdString(text),
                                                 QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return *result;
}

std::string toStd(const QString &text) { return text.toStdString(); }

} // namespace

// While a raw or burst exchange of the update is open: ends it with a time-out
// when the device does not answer within the limit, and at once when the link
// drops (the transport itself would keep waiting). Also keeps the relayed
// secrets out of the transport's diagnostic lines.
class FirmwareUpdateManager::RawAnswerGuard {
public:
    RawAnswerGuard(BluetoothManager *bluetoothManager, std::chrono::milliseconds limit) : m_bluetooth(bluetoothManager)
    {
        BleTransportManager *transport = &bluetoothManager->transport();
        m_previousRedaction = transport->rawBodyRedaction();
        transport->setRawBodyRedaction(true);
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            _fail(std::make_exception_ptr(TimeoutError(QStringLiteral("Firmware answer timeout"))));
        });
        m_timer.start(limit);
        m_linkWatch = QObject::connect(bluetoothManager, &BluetoothManager::changed, &m_timer, [this] {
            if (m_bluetooth && !m_bluetooth->isConnected())
                _fail(std::make_exception_ptr(StateError(kNoWritable)));
        });
    }
    ~RawAnswerGuard()
    {
        QObject::disconnect(m_linkWatch);
        if (m_bluetooth)
            m_bluetooth->transport().setRawBodyRedaction(m_previousRedaction);
    }
    RawAnswerGuard(const RawAnswerGuard &) = delete;
    RawAnswerGuard &operator=(const RawAnswerGuard &) = delete;

private:
    void _fail(std::exception_ptr error)
    {
        if (m_bluetooth && m_bluetooth->transport().hasPendingRawResponse())
            m_bluetooth->transport().failPendingRawResponse(std::move(error));
    }

    QPointer<BluetoothManager> m_bluetooth;
    QTimer m_timer;
    QMetaObject::Connection m_linkWatch;
    bool m_previousRedaction = false;
};

FirmwareUpdateManager::FirmwareUpdateManager(BluetoothManager *bluetoothManager, BleVantorRepository *repository,
                                             FirmwareServiceSettings settings, FirmwareUpdateTimings timings,
                                             QObject *parent)
    : QObject(parent), m_bluetoothManager(bluetoothManager), m_repository(repository), m_settings(std::move(settings)),
      m_timings(std::move(timings)),
      m_httpClient(std::make_unique<FirmwareUpdateHttpClient>(m_settings.baseUrl, m_settings.extraCaCertificates(),
                                                               m_timings.http))
{
    if (!m_timings.clock)
        m_timings.clock = [] { return QDateTime::currentDateTime(); };
}

FirmwareUpdateManager::~FirmwareUpdateManager() = default;

// ---------------------------------------------------------------- state

void FirmwareUpdateManager::updateDeviceInfo(const QString &firmwareVersion, std::optional<qint64> serialNumber)
{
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
    m_cancelRequested = true;
    m_cancelledByUser = true;
    _resetForFreshStart(true, true);
}

void FirmwareUpdateManager::_resetForFreshStart(bool preserveCancelFlag, bool showCancelledAlert)
{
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

void FirmwareUpdateManager::_presentError(const QString &message)
{
    _resetForFreshStart();
    m_isError = true;
    m_alertMessage = message;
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
    if (m_serverChallengeTime && m_serverChallengeTime->msecsTo(now) > lifetime)
        throw updateFailed(QStringLiteral("Server challenge TTL expired"));
    if (m_authenticationTime && m_authenticationTime->msecsTo(now) > lifetime)
        throw updateFailed(QStringLiteral("Authentication TTL expired"));
}

// ---------------------------------------------------------------- check

QCoro::Task<bool> FirmwareUpdateManager::checkForFirmwareUpdate()
{
    QPointer<FirmwareUpdateManager> self(this);
    m_cancelledByUser = false;
    m_cancelRequested = false;

    std::exception_ptr failure;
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
        qCDebug(lcFirmware).noquote() << "FirmwareUpdate: check failed: " + failureText(failure);
        if (!m_cancelledByUser)
            _presentError(standardizedErrorMessage(failure));
        std::rethrow_exception(failure);
    }
    co_return m_updateAvailable;
}

QCoro::Task<void> FirmwareUpdateManager::step1RequestAndCompleteServerChallenge()
{
    QPointer<FirmwareUpdateManager> self(this);
    _notify();
    FirmwareHeaders challenge;
    bool failed = false;
    try {
        challenge = co_await m_httpClient->requestServerChallenge();
    } catch (...) {
        failed = true;
        qCDebug(lcFirmware).noquote() << "FirmwareUpdate: server challenge request failed: "
                        + failureText(std::current_exception());
    }
    if (!self)
        throwClosed();
    if (failed)
        throw FirmwareUpdateError::missingServerChallengeData();

    for (const auto &[key, value] : challenge.entries())
        m_firmwareHeaders.set(key, value);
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
    if (!isValidBase64(*salt) || !isValidBase64(*message))
        throw deviceError(QStringLiteral("Server challenge salt or message is not valid base64"));

    co_await preciseDelay(m_timings.devicePause);
    if (!self)
        throwClosed();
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
    co_await _requestAuthenticationChallenge();
    if (!self)
        throwClosed();
    co_await _getServerAuthentication();
    if (!self)
        throwClosed();
    co_await _sendAuthenticationSignature();
    if (!self)
        throwClosed();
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
        response = co_await m_httpClient->getAuthAndFirmwareMetadata(m_firmwareHeaders);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        throwClosed();
    if (failure) {
        throw FirmwareUpdateError(FirmwareUpdateErrorKind::networkError,
                                  QStringLiteral("Authentication request: ") + failureText(failure));
    }
    m_firmwareHeaders.set(fh::deviceAuthSignature, response.deviceAuthSignature);
    m_firmwareMetadata = response.firmwareMetadata;
}

QCoro::Task<void> FirmwareUpdateManager::_sendAuthenticationSignature()
{
    QPointer<FirmwareUpdateManager> self(this);
    const QString signature = m_firmwareHeaders.value(fh::deviceAuthSignature).value_or(QString());
    co_await preciseDelay(m_timings.devicePause);
    if (!self)
        throwClosed();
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
    m_targetVersion = getNextUpgradeVersion(*m_firmwareMetadata, deviceType, current);
    m_updateAvailable = current < parseVersion(*m_targetVersion);
    qCDebug(lcFirmware).noquote() << QStringLiteral("FirmwareUpdate: current=%1 target=%2 deviceType=%3 updateAvailable=%4")
                                             .arg(*m_deviceFirmwareVersion, *m_targetVersion, deviceType)
                                             .arg(m_updateAvailable);
    _notify();
    co_return;
}

// ---------------------------------------------------------------- update

QCoro::Task<void> FirmwareUpdateManager::performFirmwareUpdate()
{
    if (m_firmwareHeaders.isEmpty() || !m_firmwareMetadata)
        throw updateFailed(QStringLiteral("Missing server challenge data"));
    QPointer<FirmwareUpdateManager> self(this);

    m_cancelRequested = false;
    m_cancelledByUser = false;
    m_isUpdating = true;
    m_progress = 0.0;
    m_isError = false;
    _notify();

    std::exception_ptr failure;
    try {
        co_await step4DownloadFirmware();
        co_await step5StreamFirmwareToDevice();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;

    if (!failure) {
        m_progress = 1.0;
        m_isUpdating = false;
        m_alertMessage = successMessage;
        m_alertPending = true;
        _notify();
        co_return;
    }

    qCDebug(lcFirmware).noquote() << "FirmwareUpdate: performFirmwareUpdate error: " + failureText(failure);
    bool wasCancelled = false;
    try {
        std::rethrow_exception(failure);
    } catch (const FirmwareUpdateError &e) {
        wasCancelled = e.kind() == FirmwareUpdateErrorKind::cancelled;
    } catch (...) {
    }
    if (wasCancelled) {
        m_isUpdating = false;
        m_isError = false;
        m_cancelRequested = true;
        m_alertMessage = canceledMessage;
        m_alertPending = true;
        _notify();
    } else if (m_cancelRequested) {
        m_isUpdating = false;
        m_alertMessage = canceledMessage;
        m_alertPending = true;
        _notify();
    } else if (!m_cancelledByUser) {
        _presentError(standardizedErrorMessage(failure));
    }
}

QCoro::Task<void> FirmwareUpdateManager::step4DownloadFirmware()
{
    QPointer<FirmwareUpdateManager> self(this);
    _notify();
    throwIfCancelled();
    _checkTtlValidity();

    co_await _setupEncryptionWithDevice();
    if (!self)
        throwClosed();

    const QString serial = m_firmwareHeaders.value(fh::deviceSerialNumber).value_or(QStringLiteral("0"));
    const QString deviceType = determineDeviceType(serial);
    QString version;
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
        throw FirmwareUpdateError(FirmwareUpdateErrorKind::networkError,
                                  QStringLiteral("Firmware download failed: ") + failureText(failure));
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

// ---------------------------------------------------------------- messages

QByteArray FirmwareUpdateManager::buildFirmwareMessageBytes(const Json &message) const
{
    QString text = QString::fromStdString(message.dump(-1, ' ', false, Json::error_handler_t::replace));
    text.replace(QLatin1String("\\/"), QLatin1String("/"));
    const QByteArray body = text.toUtf8();

    MessageHeader header;
    header.designator = m_repository ? m_repository->designatorForCurrentDevice() : oneDesignator;
    header.sourceId = messageSourceId();
    header.targetId = messageTargetId();
    header.messageType = 1;
    header.messageLength = body.size();
    QByteArray bytes = header.toBytes() + body;
    if (bytes.size() < kMinimumMessageSize)
        bytes.append(QByteArray(kMinimumMessageSize - bytes.size(), '\0'));
    return bytes;
}

Json FirmwareUpdateManager::_decodeAnswer(const QByteArray &body) const
{
    const QByteArray utf8 = QString::fromUtf8(body).toUtf8();
    Json parsed;
    try {
        parsed = Json::parse(utf8.constBegin(), utf8.constEnd());
    } catch (const Json::exception &e) {
        qCDebug(lcFirmware).noquote() << QStringLiteral("FirmwareUpdateManager: Failed to parse response (%1 bytes): %2")
                                                 .arg(body.size())
                                                 .arg(QString::fromUtf8(e.what()));
        return Json::object();
    }
    return parsed.is_object() ? parsed : Json::object();
}

QCoro::Task<QByteArray> FirmwareUpdateManager::_exchangeRaw(QList<QByteArray> packets, bool burst,
                                                            std::chrono::milliseconds limit)
{
    if (!m_bluetoothManager)
        throw FirmwareUpdateError::bluetoothNotAvailable();
    BluetoothManager *bluetooth = m_bluetoothManager;
    const RawAnswerGuard guard(bluetooth, limit);
    if (burst)
        co_return co_await bluetooth->transport().sendBurstRawAndWaitForAllResponses(packets);
    co_return co_await bluetooth->sendRawAndWaitForResponse(packets.first());
}

QCoro::Task<Json> FirmwareUpdateManager::_sendFirmwareMessageOnce(Json message)
{
    QPointer<FirmwareUpdateManager> self(this);
    throwIfCancelled();
    if (!m_bluetoothManager || !m_repository)
        throw FirmwareUpdateError::bluetoothNotAvailable();
    QList<QByteArray> packets{buildFirmwareMessageBytes(message)};
    const QByteArray body = co_await _exchangeRaw(packets, false, m_timings.deviceAnswerLimit);
    if (!self)
        throwClosed();
    co_return _decodeAnswer(body);
}

QCoro::Task<Json> FirmwareUpdateManager::sendFirmwareMessage(Json message)
{
    bool timedOut = false;
    Json answer;
    try {
        answer = co_await _sendFirmwareMessageOnce(std::move(message));
    } catch (const TimeoutError &) {
        timedOut = true;
    }
    if (timedOut)
        throw updateFailed(kNoAnswer);
    co_return answer;
}

QCoro::Task<Json> FirmwareUpdateManager::sendFirmwareMessageWithRetry(Json message)
{
    QPointer<FirmwareUpdateManager> self(this);
    constexpr int maxAttempts = 3;
    for (int attempt = 1;; ++attempt) {
        throwIfCancelled();
        // Only time-outs are retried; every other failure propagates from here.
        try {
            co_return co_await _sendFirmwareMessageOnce(message);
        } catch (const TimeoutError &) {
        }
        if (!self)
            throwClosed();
        qCDebug(lcFirmware).noquote() << QStringLiteral("FirmwareUpdate: Init attempt %1 timed out").arg(attempt);
        if (attempt >= maxAttempts)
            throw updateFailed(kNoInitAnswer);
        co_await preciseDelay(m_timings.initRetryPause);
        if (!self)
            throwClosed();
    }
}

// ---------------------------------------------------------------- streaming

QCoro::Task<void> FirmwareUpdateManager::step5StreamFirmwareToDevice()
{
    QPointer<FirmwareUpdateManager> self(this);
    m_progress = 0.0;
    _notify();
    throwIfCancelled();

    if (!m_downloadResponse)
        throw updateFailed(QStringLiteral("Missing firmware payload"));
    const qint64 fileSize = m_downloadResponse->fileSize();
    const QString nonce = m_downloadResponse->nonce();
    const QList<Json> chunks = m_downloadResponse->chunks();
    if (nonce.isEmpty())
        throw updateFailed(QStringLiteral("Missing nonce in firmware payload"));
    if (chunks.isEmpty())
        throw updateFailed(QStringLiteral("Missing data array in firmware payload"));

    qint64 totalChunkBytes = 0;
    for (const Json &chunk : chunks) {
        if (!chunk.is_object())
            continue;
        const auto data = chunk.find("chunk");
        if (data == chunk.end() || data->is_null())
            continue;
        if (!data->is_string())
            throw TypeError(QStringLiteral("Firmware chunk data is a %1, not a text").arg(QString::fromUtf8(data->type_name())));
        const auto decoded = decodeBase64(data->get<std::string>());
        if (!decoded)
            throw TypeError(QStringLiteral("Firmware chunk data is not valid base64"));
        totalChunkBytes += decoded->size();
    }
    const qsizetype count = chunks.size();
    qCDebug(lcFirmware).noquote() << QStringLiteral("FirmwareUpdate: fileSize=%1, totalChunkBytes=%2, chunks=%3, delta=%4")
                                             .arg(fileSize)
                                             .arg(totalChunkBytes)
                                             .arg(count)
                                             .arg(totalChunkBytes - fileSize);

    throwIfCancelled();
    const Json init{{"I", {{"FS", std::max<qint64>(fileSize, 0)}, {"NC", toStd(nonce)}}}};
    const Json initAnswer = co_await sendFirmwareMessageWithRetry(init);
    if (!self)
        throwClosed();
    if (const auto code = refusalCode(initAnswer))
        throw updateFailed(QStringLiteral("Init failed with RSLT=%1").arg(*code));

    qint64 sent = 0;
    for (qsizetype i = 0; i < count; ++i) {
        if (m_cancelRequested)
            throw FirmwareUpdateError::cancelled();
        const Json &chunk = chunks[i];
        const auto tag = textMember(chunk, "tag");
        if (!tag)
            throw updateFailed(QStringLiteral("Missing tag in firmware payload"));
        const auto data = textMember(chunk, "chunk");
        const auto decoded = data ? decodeBase64(data->toStdString()) : std::nullopt;
        if (!decoded)
            throw updateFailed(QStringLiteral("Invalid chunk in firmware payload"));
        QByteArray bytes = *decoded;

        if (fileSize >= 1 && sent + bytes.size() > fileSize) {
            const qint64 remaining = fileSize - sent;
            qCDebug(lcFirmware).noquote()
                    << QStringLiteral("FirmwareUpdate: Clamping chunk #%1 from %2 to %3 bytes (fileSize=%4, sent=%5)")
                               .arg(i + 1)
                               .arg(bytes.size())
                               .arg(remaining)
                               .arg(fileSize)
                               .arg(sent);
            if (remaining < 1) {
                qCDebug(lcFirmware).noquote()
                        << QStringLiteral("FirmwareUpdate: All %1 bytes sent, skipping remaining %2 chunks").arg(fileSize).arg(count - i);
                break;
            }
            bytes.truncate(remaining);
        }

        co_await streamOneChunk(bytes, int(i), *tag, int(count));
        if (!self)
            throwClosed();
        if (i + 1 < count) {
            co_await preciseDelay(m_timings.chunkPause);
            if (!self)
                throwClosed();
        }

        m_progress = std::min(1.0, double(i + 1) / double(count > 0 ? count : 1));
        qCDebug(lcFirmware).noquote() << QStringLiteral("FirmwareUpdate: Chunk #%1/%2 complete (%3%)")
                                                 .arg(i + 1)
                                                 .arg(count)
                                                 .arg(int(m_progress * 100));
        _notify();
        sent += bytes.size();
    }

    qCDebug(lcFirmware).noquote()
            << QStringLiteral("FirmwareUpdate: Streaming complete. globalBytesSent=%1, fileSize=%2").arg(sent).arg(fileSize);
    m_progress = 1.0;
    _notify();
}

QList<QByteArray> FirmwareUpdateManager::_dataMessagesForChunk(const QByteArray &bytes, const QString &tag) const
{
    QList<QByteArray> messages;
    qsizetype offset = 0;
    bool first = true;
    while (first || offset < bytes.size()) {
        const int size = dataMessageRawBytes(first, tag);
        if (size <= 0)
            throw updateFailed(kMtuTooSmall);
        const QByteArray piece = bytes.mid(offset, size);
        offset += piece.size();
        const std::string data = piece.toBase64().toStdString();
        const Json message = first ? Json{{"D", {{"TG", toStd(tag)}, {"ED", data}}}} : Json{{"D", {{"ED", data}}}};
        messages.append(buildFirmwareMessageBytes(message));
        first = false;
    }
    return messages;
}

QCoro::Task<void> FirmwareUpdateManager::streamOneChunk(QByteArray bytes, int index, QString tag, int count)
{
    QPointer<FirmwareUpdateManager> self(this);
    throwIfCancelled();
    if (!m_repository)
        throw FirmwareUpdateError::bluetoothNotAvailable();
    const QList<QByteArray> messages = _dataMessagesForChunk(bytes, tag);
    const qsizetype windows = (messages.size() + windowSize - 1) / windowSize;
    const int chunkNumber = index + 1;
    qCDebug(lcFirmware).noquote()
            << QStringLiteral("FirmwareUpdate: Chunk #%1/%2 %3 sub-chunks in %4 windows of up to %5, chunkBytes=%6")
                       .arg(chunkNumber)
                       .arg(count)
                       .arg(messages.size())
                       .arg(windows)
                       .arg(windowSize)
                       .arg(bytes.size());

    for (qsizetype w = 0; w < windows; ++w) {
        if (m_cancelRequested)
            throw FirmwareUpdateError::cancelled();
        const QList<QByteArray> window = messages.mid(w * windowSize, windowSize);
        const qsizetype windowNumber = w + 1;
        qCDebug(lcFirmware).noquote() << QStringLiteral("FirmwareUpdate: Chunk #%1 window %2/%3 (%4 sub-chunks)")
                                                 .arg(chunkNumber)
                                                 .arg(windowNumber)
                                                 .arg(windows)
                                                 .arg(window.size());
        QByteArray body;
        bool timedOut = false;
        try {
            body = co_await _exchangeRaw(window, true, m_timings.windowAnswerLimit);
        } catch (const TimeoutError &) {
            timedOut = true;
        }
        if (!self)
            throwClosed();
        if (timedOut) {
            qCDebug(lcFirmware).noquote()
                    << QStringLiteral("FirmwareUpdate: Chunk #%1 window %2 got no answer in time").arg(chunkNumber).arg(windowNumber);
            throw updateFailed(kNoWindowAnswer);
        }

        const QByteArray utf8 = QString::fromUtf8(body).toUtf8();
        Json answer;
        QString parseFailure;
        try {
            answer = Json::parse(utf8.constBegin(), utf8.constEnd());
            if (!answer.is_object())
                parseFailure = QStringLiteral("not a JSON object");
        } catch (const Json::exception &e) {
            parseFailure = QString::fromUtf8(e.what());
        }
        if (parseFailure.isEmpty()) {
            if (const auto code = refusalCode(answer)) {
                throw updateFailed(
                        QStringLiteral("Chunk #%1 window %2 failed: RSLT=%3").arg(chunkNumber).arg(windowNumber).arg(*code));
            }
        } else {
            throw updateFailed(QStringLiteral("Chunk #%1 window %2 response parse error: %3")
                                       .arg(chunkNumber)
                                       .arg(windowNumber)
                                       .arg(parseFailure));
        }
    }
}

} // namespace vantor
