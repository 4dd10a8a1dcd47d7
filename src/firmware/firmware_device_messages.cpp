/*
 * Sends firmware-update messages to the device over the Bluetooth link and reads their answers.
 * Each message is written as compact JSON behind a MessageHeader and sent through _exchangeRaw
 * while a RawAnswerGuard is alive. The answer body is decoded into a JSON object, or into an empty
 * one when it is not an object. sendFirmwareMessage turns a time-out into an update failure, while
 * sendFirmwareMessageWithRetry retries time-outs, up to three attempts in all; both check after
 * each wait that the manager still exists.
 */
#include "firmware_update_manager.h"

#include <QTimer>

#include "ble_vantor_repository.h"
#include "bluetooth_manager.h"
#include "delay.h"
#include "errors.h"
#include "firmware_logging.h"
#include "firmware_manager_helpers.h"
#include "message_header.h"

namespace vantor {

using namespace firmware_detail;

// While a raw or burst exchange of the update is open: ends it with a time-out
// when the device does not answer within the limit, and at once when the link
// drops (the transport itself would keep waiting) or the user cancels. Also
// keeps the relayed secrets out of the transport's diagnostic lines.
class FirmwareUpdateManager::RawAnswerGuard {
public:
    // The previous redaction setting is saved so the destructor restores it, which also holds when
    // guards nest.
    RawAnswerGuard(FirmwareUpdateManager *manager, BluetoothManager *bluetoothManager, std::chrono::milliseconds limit)
        : m_bluetooth(bluetoothManager)
    {
        BleTransportManager *transport = &bluetoothManager->transport();
        m_previousRedaction = transport->rawBodyRedaction();
        transport->setRawBodyRedaction(true);
        m_timer.setSingleShot(true);
        // Every connection uses m_timer as context, so none of the lambdas fires once the guard
        // and its timer are destroyed.
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            _fail(std::make_exception_ptr(TimeoutError(QStringLiteral("Firmware answer timeout"))));
        });
        // The limit runs from construction, so it covers sending as well as waiting for the
        // answer.
        m_timer.start(limit);
        m_linkWatch = QObject::connect(bluetoothManager, &BluetoothManager::changed, &m_timer, [this] {
            // Any change that leaves the link disconnected fails the pending answer at once,
            // without waiting for the timer.
            if (m_bluetooth && !m_bluetooth->isConnected())
                _fail(std::make_exception_ptr(StateError(kNoWritable)));
        });
        m_cancelWatch = QObject::connect(manager, &FirmwareUpdateManager::_cancelling, &m_timer, [this] {
            _fail(std::make_exception_ptr(FirmwareUpdateError::cancelled()));
        });
    }
    ~RawAnswerGuard()
    {
        QObject::disconnect(m_linkWatch);
        QObject::disconnect(m_cancelWatch);
        // Restored only while the Bluetooth manager exists; the QPointer reads null once it is
        // destroyed.
        if (m_bluetooth)
            m_bluetooth->transport().setRawBodyRedaction(m_previousRedaction);
    }
    RawAnswerGuard(const RawAnswerGuard &) = delete;
    RawAnswerGuard &operator=(const RawAnswerGuard &) = delete;

private:
    void _fail(std::exception_ptr error)
    {
        // Only a pending raw response is failed, so a timer, drop or cancel that comes after the
        // exchange has ended does nothing.
        if (m_bluetooth && m_bluetooth->transport().hasPendingRawResponse())
            m_bluetooth->transport().failPendingRawResponse(std::move(error));
    }

    QPointer<BluetoothManager> m_bluetooth;
    QTimer m_timer;
    QMetaObject::Connection m_linkWatch;
    QMetaObject::Connection m_cancelWatch;
    bool m_previousRedaction = false;
};



QByteArray FirmwareUpdateManager::buildFirmwareMessageBytes(const Json &message) const
{
    // Compact dump (indent -1), with invalid UTF-8 replaced instead of throwing.
    QString text = QString::fromStdString(message.dump(-1, ' ', false, Json::error_handler_t::replace));
    text.replace(QLatin1String("\\/"), QLatin1String("/"));
    const QByteArray body = text.toUtf8();

    MessageHeader header;
    // Without a repository the One designator is used.
    header.designator = m_repository ? m_repository->designatorForCurrentDevice() : oneDesignator;
    header.sourceId = messageSourceId();
    header.targetId = messageTargetId();
    header.messageType = 1;
    // messageLength counts only the JSON body, neither the header nor the padding added below.
    header.messageLength = body.size();
    QByteArray bytes = header.toBytes() + body;
    // Short messages are padded with zero bytes up to kMinimumMessageSize; the padding lies beyond
    // messageLength.
    if (bytes.size() < kMinimumMessageSize)
        bytes.append(QByteArray(kMinimumMessageSize - bytes.size(), '\0'));
    return bytes;
}

Json FirmwareUpdateManager::_decodeAnswer(const QByteArray &body) const
{
    // The round trip through QString replaces malformed UTF-8 before parsing.
    const QByteArray utf8 = QString::fromUtf8(body).toUtf8();
    Json parsed;
    try {
        parsed = Json::parse(utf8.constBegin(), utf8.constEnd());
    } catch (const Json::exception &e) {
        qCDebug(lcFirmware).noquote() << QStringLiteral("FirmwareUpdateManager: Failed to parse response (%1 bytes): %2")
                                                 .arg(body.size())
                                                 .arg(QString::fromUtf8(e.what()));
        // A parse failure is logged with the byte count and answered with an empty object instead
        // of an error; a valid answer that is not an object also becomes an empty object.
        return Json::object();
    }
    return parsed.is_object() ? parsed : Json::object();
}

QCoro::Task<QByteArray> FirmwareUpdateManager::_exchangeRaw(QList<QByteArray> packets, bool burst,
                                                            std::chrono::milliseconds limit)
{
    // Tested before the guard is built, as the guard uses the Bluetooth manager at once.
    if (!m_bluetoothManager)
        throw FirmwareUpdateError::bluetoothNotAvailable();
    BluetoothManager *bluetooth = m_bluetoothManager;
    // The guard lives across the co_await, so redaction, the time limit and the watches hold for
    // exactly as long as the exchange is pending.
    const RawAnswerGuard guard(this, bluetooth, limit);
    // A burst sends every packet and waits for all answers; otherwise only the first packet is
    // sent.
    if (burst)
        co_return co_await bluetooth->transport().sendBurstRawAndWaitForAllResponses(packets);
    co_return co_await bluetooth->sendRawAndWaitForResponse(packets.first());
}

QCoro::Task<Json> FirmwareUpdateManager::_sendFirmwareMessageOnce(Json message)
{
    // The QPointer shows whether the manager was destroyed while the task was suspended.
    QPointer<FirmwareUpdateManager> self(this);
    throwIfCancelled();
    if (!m_bluetoothManager || !m_repository)
        throw FirmwareUpdateError::bluetoothNotAvailable();
    QList<QByteArray> packets{buildFirmwareMessageBytes(message)};
    const QByteArray body = co_await _exchangeRaw(packets, false, m_timings.deviceAnswerLimit);
    // After resuming, the task goes on only while self is set; otherwise throwClosed ends it.
    if (!self)
        throwClosed();
    co_return _decodeAnswer(body);
}

QCoro::Task<Json> FirmwareUpdateManager::sendFirmwareMessage(Json message)
{
    // Only a time-out becomes updateFailed(kNoAnswer); other failures, cancellation among them,
    // pass through unchanged.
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
    // With 3 attempts, the first two time-outs are each followed by initRetryPause, and a third
    // throws updateFailed(kNoInitAnswer).
    constexpr int maxAttempts = 3;
    for (int attempt = 1;; ++attempt) {
        // Tested at the start of every attempt, so a cancel during the pause stops before the next
        // send.
        throwIfCancelled();
        // Only time-outs are retried; every other failure propagates from here.
        try {
            // message is passed by value, so each attempt sends its own copy of the same JSON.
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

} // namespace vantor
