/*
 * Keeps one Bluetooth LE link to a device on top of BleCentral and carries request/response
 * exchanges over it. A timer refreshes the device list and probes the link, and connect() links a
 * device and finds the frame service's write and notify characteristics. Every exchange writes
 * through writeData and waits on a shared BytesCompleter, which _onValueChange completes from
 * notifications. Framed messages are reassembled by m_joiner, checked by a ReplyMatcher and
 * retried on timeout; raw packets and raw bursts take the first accepted bodies, and a pending raw
 * wait takes notifications ahead of a framed one. Each coroutine re-checks a QPointer to itself
 * after every co_await, and state changes are announced with changed().
 */
#include "diagnostic_record.h"
#include "ble_transport_manager.h"

#include <chrono>

#include "body_text.h"
#include "delay.h"
#include "errors.h"
#include "transport_logging.h"

namespace vantor {

namespace {

const QString kNoWritable = QStringLiteral("No connected device or writable characteristic");
const QString kResponseTimeout = QStringLiteral("BLE response timeout");

QString errorText(const std::exception &e) { return QString::fromUtf8(e.what()); }

// The body is cut before conversion, so a log line shows at most `count` bytes.
QString firstChars(const QByteArray &body, int count) { return bodyAsText(body.left(count)); }

// The transport object is gone: a coroutine that resumes after that must not touch it.
[[noreturn]] void throwDestroyed() { throw StateError(QStringLiteral("Transport closed")); }

} // namespace

BleTransportManager::BleTransportManager(BleTransportConfig config, BleCentral *central, PnpIdCallback onPnpIdRead,
                                         QObject *parent)
    : QObject(parent), m_config(std::move(config)), m_central(central), m_onPnpIdRead(std::move(onPnpIdRead)),
      m_mtu(m_config.defaultMtu)
{
    // The first refresh comes one refreshInterval after construction. m_mtu stays at defaultMtu
    // until requestMtu succeeds.
    m_connectionTimer.setInterval(m_config.refreshInterval);
    QObject::connect(&m_connectionTimer, &QTimer::timeout, this, [this] { refreshDevices(); });
    m_connectionTimer.start();

    m_responseTimer.setSingleShot(true);
    m_responseTimer.setTimerType(Qt::PreciseTimer);
    // Fails only the framed request pending when the timer fires. finish() stops the timer when a
    // request ends, and a late firing finds no completer or a completed one. Raw exchanges have no
    // timer of their own.
    QObject::connect(&m_responseTimer, &QTimer::timeout, this, [this] {
        if (m_pendingResponse && !m_pendingResponse->isCompleted())
            m_pendingResponse->fail(TimeoutError(kResponseTimeout));
    });

    // Without a central, no signals are connected, and the first refresh fails with a StateError
    // and stops the timer.
    if (m_central) {
        QObject::connect(m_central, &BleCentral::connectionChanged, this, &BleTransportManager::_onConnectionChange);
        QObject::connect(m_central, &BleCentral::valueChanged, this, &BleTransportManager::_onValueChange);
    }
}

BleTransportManager::~BleTransportManager() = default;

bool BleTransportManager::_sameUuid(const QString &a, const QString &b) const
{
    // UUIDs match regardless of letter case, so upper- and lower-case hex compare equal.
    return a.toLower() == b.toLower();
}

// ---------------------------------------------------------------- refresh

QCoro::Task<void> BleTransportManager::refreshDevices()
{
    // Works as a re-entrancy guard: a timer tick during a slow await returns at once. After a
    // failure, nothing runs until resumeRefresh().
    if (m_refreshStopped || m_isRefreshing)
        co_return;
    // The object may be destroyed while this coroutine is suspended, so `self` is checked after
    // every await.
    QPointer<BleTransportManager> self(this);
    m_isRefreshing = true;
    // The periodic refresh mostly finds what the last one did: it notifies
    // only when the list, the link or the problem changed (a lost link
    // notifies by itself).
    const RefreshView before = _refreshView();

    try {
        if (!m_central)
            throw StateError(QStringLiteral("No Bluetooth central"));
        co_await m_central->requestPermissions();
        if (!self)
            co_return;
        // (named lists: g++ 12 miscompiles braced temporaries inside co_await)
        const QStringList frameService(m_config.serviceUuid);
        QList<BleDevice> working = co_await m_central->systemDevices(frameService);
        if (!self)
            co_return;
        // When no device advertises the frame service, the fallback takes every system device
        // whose name starts with one of deviceNamePrefixes; nameless devices are skipped.
        if (working.isEmpty()) {
            const QStringList anyService;
            const QList<BleDevice> all = co_await m_central->systemDevices(anyService);
            if (!self)
                co_return;
            for (const BleDevice &device : all) {
                if (device.name.isEmpty())
                    continue;
                for (const QString &prefix : m_config.deviceNamePrefixes) {
                    if (device.name.startsWith(prefix)) {
                        working.append(device);
                        break;
                    }
                }
            }
        }

        const auto listed = [&working](const QString &id) {
            return std::any_of(working.cbegin(), working.cend(), [&id](const BleDevice &d) { return d.deviceId == id; });
        };

        // A connected device the system no longer lists is treated as lost and hidden. Its name is
        // kept in m_disconnectedDeviceName for display.
        if (m_connectedDevice && !listed(m_connectedDevice->deviceId)) {
            m_disconnectedDeviceName = m_connectedDevice->name;
            _handleDisconnect();
        }

        // The liveness probe reads the read characteristic, bounded by livenessReadTimeout (2 s by
        // default). It is skipped while a framed reply is awaited, so the probe does not
        // interleave with that exchange, and also when no readable notify characteristic was
        // found.
        const bool multiPartPending = m_pendingResponse && !m_pendingResponse->isCompleted();
        if (m_isConnected && m_connectedDeviceId && m_readCharacteristicUuid && !multiPartPending) {
            const QString probedId = *m_connectedDeviceId;
            try {
                co_await m_central->read(probedId, m_config.serviceUuid, *m_readCharacteristicUuid,
                                         m_config.livenessReadTimeout);
                if (!self)
                    co_return;
            } catch (const std::exception &e) {
                if (!self)
                    co_return;
                // If the user connected to another device during the read, that new link is left
                // alone.
                qCDebug(lcTransport) << "[BLE] Liveness probe failed:" << errorText(e);
                // Only the link that was probed counts as lost.
                if (m_connectedDeviceId == probedId) {
                    m_disconnectedDeviceName = m_connectedDevice ? std::optional(m_connectedDevice->name) : std::nullopt;
                    _handleDisconnect();
                }
            }
        }

        // An id stays hidden only while the system still lists it, so a dropped device that leaves
        // and later comes back shows up again. connect() also unhides a device.
        for (auto it = m_hiddenDeviceIds.begin(); it != m_hiddenDeviceIds.end();) {
            if (!listed(*it))
                it = m_hiddenDeviceIds.erase(it);
            else
                ++it;
        }
        working.removeIf([this](const BleDevice &d) { return m_hiddenDeviceIds.contains(d.deviceId); });
        for (const BleDevice &device : working)
            DiagnosticRecord::privateName(device.name);
        // The published list never holds a hidden device.
        m_devices = working;
        m_bluetoothProblem = BluetoothProblem::none;
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        qCDebug(lcTransport).noquote() << "BleTransportManager.refreshDevices error: " + errorText(e);
        // A PlatformError carries its own problem kind; any other exception counts as other. The
        // timer then stops until resumeRefresh() is called.
        const auto *platform = dynamic_cast<const PlatformError *>(&e);
        m_bluetoothProblem = platform ? platform->problem() : BluetoothProblem::other;
        m_refreshStopped = true;
        m_connectionTimer.stop();
    }

    m_isRefreshing = false;
    // changed() is emitted only when the list, the link, the stop flag, the problem or the lost
    // device's name differs from before. A lost link has already announced itself in
    // _handleDisconnect.
    if (!(_refreshView() == before))
        Q_EMIT changed();
}

BleTransportManager::RefreshView BleTransportManager::_refreshView() const
{
    // Neither the battery level nor the connect error is part of this view, so a change in either
    // alone does not make refresh emit.
    return {m_devices, m_connectedDeviceId, m_isConnected, m_refreshStopped, m_bluetoothProblem, m_disconnectedDeviceName};
}

QCoro::Task<void> BleTransportManager::resumeRefresh()
{
    // The stop is cleared only when no refresh is running. When one is running, the call below
    // returns at once through the guard.
    if (m_refreshStopped && !m_isRefreshing) {
        m_refreshStopped = false;
        m_connectionTimer.start();
    }
    co_await refreshDevices();
}

// ---------------------------------------------------------------- connect

QCoro::Task<void> BleTransportManager::connect(BleDevice device)
{
    QPointer<BleTransportManager> self(this);
    // State is reset and announced before the await: the device shows as chosen but not yet
    // connected (id set, m_isConnected false). A battery level of -1 means unknown.
    m_hiddenDeviceIds.remove(device.deviceId);
    m_writeCharacteristicUuid.reset();
    m_readCharacteristicUuid.reset();
    m_connectedDeviceId = device.deviceId;
    m_connectedDevice = device;
    m_batteryLevel = -1;
    m_connectError.reset();
    Q_EMIT changed();

    try {
        if (!m_central)
            throw StateError(QStringLiteral("No Bluetooth central"));
        co_await m_central->connectDevice(device.deviceId);
        if (!self)
            co_return;
        // m_isConnected turns true before discovery. Exchanges still need the write characteristic
        // that _discover sets, which _requireWritable checks.
        m_isConnected = true;
        m_disconnectedDeviceName.reset();
        Q_EMIT changed();

        try {
            // A failed MTU request does not end the connection; the default MTU is used instead.
            m_mtu = co_await m_central->requestMtu(device.deviceId, m_config.requestedMtu);
        } catch (const std::exception &e) {
            if (!self)
                co_return;
            qCDebug(lcTransport).noquote() << "[BLE] MTU request failed: " + errorText(e);
            m_mtu = m_config.defaultMtu;
        }
        if (!self)
            co_return;

        // Errors from discovery, including the destroyed-object StateError, land in the catch
        // below.
        co_await _discover(device.deviceId);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        qCDebug(lcTransport).noquote() << "BleTransportManager.connect error: " + errorText(e);
        // The error text stays for display, and _handleDisconnect(true) clears the link without
        // hiding the device.
        m_connectError = errorText(e);
        // The device stays listed, so the user can simply try again.
        _handleDisconnect(true);
    }
}

QCoro::Task<void> BleTransportManager::_discover(QString deviceId)
{
    // Within the frame service, the last writable characteristic wins. A notify or indicate
    // characteristic is subscribed only if one exists, and the read characteristic is set only
    // when it can also notify or indicate. The device-information service's PnP ID goes to
    // m_onPnpIdRead. Every failure here is only logged, except the destroyed-object error, which
    // ends connect().
    QPointer<BleTransportManager> self(this);
    const QList<BleService> services = co_await m_central->discoverServices(deviceId);
    if (!self)
        throwDestroyed();

    for (const BleService &service : services) {
        if (_sameUuid(service.uuid, m_config.serviceUuid)) {
            std::optional<QString> notifyUuid;
            for (const BleCharacteristic &ch : service.characteristics) {
                const auto props = ch.properties;
                qCDebug(lcTransport).noquote() << "[BLE] Char " + ch.uuid + " properties: " + describeProperties(props);
                const bool write = props.testFlag(BleCharacteristicProperty::Write);
                if (write || props.testFlag(BleCharacteristicProperty::WriteWithoutResponse)) {
                    m_writeCharacteristicUuid = ch.uuid;
                    // Write without response is used only when the characteristic cannot do a
                    // plain Write.
                    m_writeWithoutResponse = !write;
                    qCDebug(lcTransport).noquote() << "[BLE] Writable char: " + ch.uuid
                            + ", writeWithoutResponse=" + (m_writeWithoutResponse ? "true" : "false");
                }
                // If several characteristics notify, the last one listed is subscribed.
                if (props.testFlag(BleCharacteristicProperty::Notify) || props.testFlag(BleCharacteristicProperty::Indicate)) {
                    notifyUuid = ch.uuid;
                    if (props.testFlag(BleCharacteristicProperty::Read))
                        m_readCharacteristicUuid = ch.uuid;
                    qCDebug(lcTransport).noquote() << "[BLE] Notify/indicate char: " + ch.uuid;
                }
            }
            if (!notifyUuid) {
                qCDebug(lcTransport) << "[BLE] WARNING: No notify/indicate characteristic found!";
            } else {
                // Notifications are tried first, with indications as the fallback. If both fail,
                // the link stays up with nothing to receive replies.
                bool notifyFailed = false;
                try {
                    co_await m_central->subscribe(deviceId, service.uuid, *notifyUuid, BleSubscription::Notifications);
                    if (!self)
                        throwDestroyed();
                    qCDebug(lcTransport).noquote() << "[BLE] Subscribed to NOTIFICATIONS on " + *notifyUuid;
                } catch (const std::exception &e) {
                    if (!self)
                        throwDestroyed();
                    qCDebug(lcTransport).noquote() << "[BLE] Notify subscription failed: " + errorText(e);
                    notifyFailed = true;
                }
                if (notifyFailed) {
                    try {
                        co_await m_central->subscribe(deviceId, service.uuid, *notifyUuid, BleSubscription::Indications);
                        if (!self)
                            throwDestroyed();
                        qCDebug(lcTransport).noquote() << "[BLE] Subscribed to INDICATIONS on " + *notifyUuid;
                    } catch (const std::exception &e) {
                        if (!self)
                            throwDestroyed();
                        qCDebug(lcTransport).noquote() << "[BLE] Indicate subscription also failed: " + errorText(e);
                    }
                }
            }
        }
        if (_sameUuid(service.uuid, m_config.deviceInfoServiceUuid)) {
            for (const BleCharacteristic &ch : service.characteristics) {
                if (!_sameUuid(ch.uuid, m_config.pnpIdCharacteristicUuid))
                    continue;
                try {
                    const QByteArray value = co_await m_central->read(deviceId, service.uuid, ch.uuid, std::nullopt);
                    if (!self)
                        throwDestroyed();
                    // The raw PnP ID bytes are passed on unparsed, and only when a callback was
                    // given.
                    if (m_onPnpIdRead)
                        m_onPnpIdRead(value);
                } catch (const std::exception &e) {
                    if (!self)
                        throwDestroyed();
                    qCDebug(lcTransport).noquote() << "PnP ID read error: " + errorText(e);
                }
            }
        }
    }
    Q_EMIT changed();
}

void BleTransportManager::_handleDisconnect(bool keepListed)
{
    // By default the lost device is hidden and removed from the list, so refreshes keep it out
    // while the system still lists it. Then all link state is cleared. Callers set
    // m_disconnectedDeviceName before calling.
    if (m_connectedDevice && !keepListed) {
        const QString id = m_connectedDevice->deviceId;
        m_hiddenDeviceIds.insert(id);
        m_devices.removeIf([&id](const BleDevice &d) { return d.deviceId == id; });
    }
    m_isConnected = false;
    m_connectedDevice.reset();
    m_connectedDeviceId.reset();
    m_writeCharacteristicUuid.reset();
    m_readCharacteristicUuid.reset();
    m_writeWithoutResponse = false;
    m_batteryLevel = -1;
    Q_EMIT changed();
}

void BleTransportManager::_onConnectionChange(const QString &deviceId, bool connected, const QString &error)
{
    // Events for any device other than the chosen one are ignored.
    if (!m_connectedDeviceId || deviceId != *m_connectedDeviceId)
        return;
    if (connected) {
        m_isConnected = true;
        m_disconnectedDeviceName.reset();
        Q_EMIT changed();
    } else {
        qCDebug(lcTransport).noquote() << "[BLE] Connection lost: " + error;
        m_disconnectedDeviceName = m_connectedDevice ? std::optional(m_connectedDevice->name) : std::nullopt;
        _handleDisconnect();
    }
}

QCoro::Task<void> BleTransportManager::readBattery()
{
    // Services are discovered again here. The first matching battery-level characteristic is read,
    // and its first byte becomes a level from 0 to 255. An empty value leaves the level as it was,
    // and errors are only logged.
    if (!m_connectedDeviceId || !m_central)
        co_return;
    QPointer<BleTransportManager> self(this);
    // The id is copied, because the await below may outlast the link.
    const QString deviceId = *m_connectedDeviceId;
    try {
        const QList<BleService> services = co_await m_central->discoverServices(deviceId);
        if (!self)
            co_return;
        for (const BleService &service : services) {
            if (!_sameUuid(service.uuid, m_config.batteryServiceUuid))
                continue;
            for (const BleCharacteristic &ch : service.characteristics) {
                if (!_sameUuid(ch.uuid, m_config.batteryLevelCharacteristicUuid))
                    continue;
                const QByteArray value = co_await m_central->read(deviceId, service.uuid, ch.uuid, std::nullopt);
                if (!self)
                    co_return;
                if (!value.isEmpty()) {
                    m_batteryLevel = quint8(value[0]);
                    Q_EMIT changed();
                }
                co_return;
            }
        }
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        qCDebug(lcTransport).noquote() << "Battery read error: " + errorText(e);
    }
}

// ---------------------------------------------------------------- exchanges

void BleTransportManager::_requireWritable() const
{
    if (!m_connectedDeviceId || !m_writeCharacteristicUuid)
        throw StateError(kNoWritable);
}

QCoro::Task<void> BleTransportManager::writeData(QByteArray bytes)
{
    _requireWritable();
    if (!m_central)
        throw StateError(kNoWritable);
    QPointer<BleTransportManager> self(this);
    // The flag is copied before the await, so the pause below matches the write that was made.
    // After a write without response, writeWithoutResponseDelay (10 ms by default) passes before
    // the call returns.
    const bool withoutResponse = m_writeWithoutResponse;
    co_await m_central->write(*m_connectedDeviceId, m_config.serviceUuid, *m_writeCharacteristicUuid, bytes,
                              withoutResponse);
    if (!self)
        throwDestroyed();
    if (withoutResponse)
        co_await preciseDelay(m_config.writeWithoutResponseDelay);
}

QCoro::Task<QByteArray> BleTransportManager::sendMessage(QList<MessagePart> parts, ReplyMatcher answersRequest)
{
    // Every part but the last is written once, with interPartDelay between parts, and no reply is
    // awaited for them. Only the last part is retried.
    if (parts.isEmpty())
        throw ArgumentError(QStringLiteral("No message parts to send"));
    QPointer<BleTransportManager> self(this);

    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        co_await writeData(parts[i].toBytes());
        if (!self)
            throwDestroyed();
        co_await preciseDelay(m_config.interPartDelay);
        if (!self)
            throwDestroyed();
    }

    const MessagePart last = parts.last();
    // With maxRetries of 0 or less, the earlier parts are already written when this throws.
    if (m_config.maxRetries <= 0) {
        throw TimeoutError(QStringLiteral("BLE response timeout after %1 retries").arg(m_config.maxRetries));
    }
    std::exception_ptr lastTimeout;
    for (int attempt = 0; attempt < m_config.maxRetries; ++attempt) {
        try {
            // Each attempt waits up to responseTimeout. With the defaults, 3 × 1000 ms, the call
            // fails after about 3 s with the last TimeoutError. Any other error propagates at
            // once, without a retry.
            co_return co_await _sendPartAndReceive(last, answersRequest);
        } catch (const TimeoutError &) {
            lastTimeout = std::current_exception();
        }
        if (!self)
            throwDestroyed();
        qCDebug(lcTransport).noquote() << QStringLiteral("BLE send attempt %1 timed out").arg(attempt);
    }
    std::rethrow_exception(lastTimeout);
}

QCoro::Task<QByteArray> BleTransportManager::_sendPartAndReceive(MessagePart part, ReplyMatcher answersRequest)
{
    _requireWritable();
    QPointer<BleTransportManager> self(this);

    // A new completer replaces any pending one, and the joiner starts empty. The timer starts
    // before the write, so responseTimeout covers the write as well.
    m_joiner.reset();
    auto completer = std::make_shared<BytesCompleter>();
    m_pendingResponse = completer;
    m_replyMatcher = std::move(answersRequest);
    m_responseTimer.start(m_config.responseTimeout);

    // The pending state is cleared only while this exchange still owns it, so a newer exchange
    // that replaced m_pendingResponse is left intact.
    const auto finish = [this, &completer] {
        if (m_pendingResponse == completer) {
            m_responseTimer.stop();
            m_pendingResponse.reset();
            m_replyMatcher = nullptr;
        }
    };

    const QByteArray bytes = part.toBytes();
    qCDebug(lcTransport).noquote() << QStringLiteral("[BLE] Writing %1 bytes to %2").arg(bytes.size()).arg(*m_writeCharacteristicUuid);
    try {
        co_await writeData(bytes);
    } catch (...) {
        if (self)
            finish();
        throw;
    }
    if (!self)
        throwDestroyed();
    qCDebug(lcTransport) << "[BLE] Write complete, waiting for response...";

    try {
        QByteArray reply = co_await completer->wait();
        if (self)
            finish();
        co_return reply;
    } catch (...) {
        if (self)
            finish();
        throw;
    }
}

QCoro::Task<QByteArray> BleTransportManager::sendRawAndWaitForResponse(QByteArray packet)
{
    // A raw exchange has no response timer. It waits until a notification completes it or
    // failPendingRawResponse() fails it.
    _requireWritable();
    QPointer<BleTransportManager> self(this);
    auto completer = std::make_shared<BytesCompleter>();
    m_pendingRawResponse = completer;
    // The skip rule is copied per exchange, and _clearRawExchange drops it again.
    m_rawSkipBody = m_config.shouldSkipBody;

    qCDebug(lcTransport).noquote() << QStringLiteral("[BLE] Raw write %1 bytes to %2").arg(packet.size()).arg(*m_writeCharacteristicUuid);
    try {
        co_await writeData(packet);
        if (!self)
            throwDestroyed();
        qCDebug(lcTransport) << "[BLE] Raw write complete, waiting for response...";
        QByteArray body = co_await completer->wait();
        if (self)
            _clearRawExchange(completer);
        co_return body;
    } catch (...) {
        if (self)
            _clearRawExchange(completer);
        throw;
    }
}

QCoro::Task<QByteArray> BleTransportManager::sendBurstRawAndWaitForAllResponses(QList<QByteArray> packets)
{
    _requireWritable();
    if (packets.isEmpty())
        throw ArgumentError(QStringLiteral("No packets to send"));
    QPointer<BleTransportManager> self(this);
    auto completer = std::make_shared<BytesCompleter>();
    m_pendingRawResponse = completer;
    m_rawSkipBody = m_config.shouldSkipBody;
    const qsizetype count = packets.size();
    // m_burstRemaining counts replies still due, m_burstSent the packets written so far, and
    // m_burstAnswered the replies matched to them.
    m_burstRemaining = int(count);
    m_burstSent = 0;
    m_burstAnswered = 0;

    qCDebug(lcTransport).noquote() << QStringLiteral("[BLE] Burst write: %1 messages, %2ms inter-write delay")
                                              .arg(count)
                                              .arg(m_config.burstInterWriteDelay.count());
    try {
        // Each write is due a delay after the previous one was due, not after
        // it was written: a wake-up comes a little late, and that must not add
        // up over a burst. The wait is for the due time itself, to well under
        // a millisecond (a whole-millisecond timer would round every wait up).
        // A write is never closer than the delay less a millisecond to the
        // previous one, so a longer stall is not made up.
        using Clock = std::chrono::steady_clock;
        // Example with 15 ms: the first write ends at t0+3, so due = t0+3. The next due is
        // max(t0+18, t0+17) = t0+18. A write that ends late at t0+40 gives max(t0+33, t0+54) =
        // t0+54, so no catch-up follows.
        const Clock::duration delay = m_config.burstInterWriteDelay;
        Clock::time_point due;
        Clock::time_point lastWritten;
        for (qsizetype i = 0; i < count; ++i) {
            if (i > 0) {
                due = std::max(due + delay, lastWritten + delay - std::chrono::milliseconds(1));
                co_await preciseWaitUntil(due);
                if (!self)
                    throwDestroyed();
            }
            // The completer can complete before all packets are out: on a validator error, when
            // every reply is in, or when failed from outside. The remaining packets are then not
            // written.
            if (completer->isCompleted()) {
                qCDebug(lcTransport).noquote()
                        << QStringLiteral("[BLE] Burst write: stopping early at message %1/%2 (completer resolved)")
                                   .arg(i + 1)
                                   .arg(count);
                break;
            }
            // Counted before the write: the device may answer before the platform reports it written.
            ++m_burstSent;
            // m_burstSent is raised before this write, so _handleRawValue accepts a reply that
            // arrives before writeData returns.
            co_await writeData(packets[i]);
            if (!self)
                throwDestroyed();
            lastWritten = Clock::now();
            // The first due time is the end of the first write, not its start.
            if (i == 0)
                due = lastWritten;
        }
        // Only the body of the last reply, or of an error reply, is returned.
        QByteArray body = co_await completer->wait();
        if (self)
            _clearRawExchange(completer);
        co_return body;
    } catch (...) {
        if (self)
            _clearRawExchange(completer);
        throw;
    }
}

void BleTransportManager::_clearRawExchange(const std::shared_ptr<BytesCompleter> &completer)
{
    // Only the exchange that still owns m_pendingRawResponse clears it, along with the burst
    // counters.
    if (m_pendingRawResponse != completer)
        return;
    m_pendingRawResponse.reset();
    m_rawSkipBody = nullptr;
    m_burstRemaining = 0;
    m_burstSent = 0;
    m_burstAnswered = 0;
}

void BleTransportManager::failPendingRawResponse(std::exception_ptr error)
{
    // Ends a raw wait from outside with `error`. Nothing happens when no raw exchange is set.
    if (m_pendingRawResponse)
        m_pendingRawResponse->fail(std::move(error));
}

bool BleTransportManager::hasPendingRawResponse() const
{
    return m_pendingRawResponse && !m_pendingRawResponse->isCompleted();
}

bool BleTransportManager::hasPendingResponse() const
{
    return m_pendingResponse && !m_pendingResponse->isCompleted();
}

// ---------------------------------------------------------------- notifications

void BleTransportManager::_onValueChange(const QString &, const QString &characteristicUuid, const QByteArray &value)
{
    // The per-value log is muted during a burst. The characteristic UUID is only logged, never
    // checked.
    if (m_burstRemaining == 0) {
        qCDebug(lcTransport).noquote()
                << QStringLiteral("[BLE] onValueChange: char=%1, %2 bytes").arg(characteristicUuid).arg(value.size());
    }
    // A pending raw wait takes the value ahead of a pending framed one.
    if (hasPendingRawResponse()) {
        _handleRawValue(value);
        return;
    }
    if (hasPendingResponse()) {
        _handleReplyPart(value);
        return;
    }
    // With no one waiting, device-initiated messages that shouldSkipMessage names are dropped
    // silently, and anything else is logged as dropped.
    if (value.size() > MessageHeader::size && m_config.shouldSkipMessage
        && m_config.shouldSkipMessage(MessageHeader::fromBytes(value))) {
        return;
    }
    qCDebug(lcTransport) << "[BLE] onValueChange: no completer waiting, value dropped";
}

void BleTransportManager::_handleReplyPart(const QByteArray &value)
{
    // Values no longer than a header carry no body and are ignored.
    if (value.size() <= MessageHeader::size)
        return;
    const MessageHeader header = MessageHeader::fromBytes(value);
    if (m_config.shouldSkipMessage && m_config.shouldSkipMessage(header)) {
        qCDebug(lcTransport).noquote() << QStringLiteral("[BLE] Skipping messageType=%1").arg(header.messageType);
        return;
    }
    const QByteArray body = value.mid(MessageHeader::size);
    qCDebug(lcTransport).noquote()
            << QStringLiteral("[BLE] Response part: messageType=%1, messagePart=%2, messageLength=%3, bodySize=%4")
                       .arg(header.messageType)
                       .arg(header.messagePart)
                       .arg(header.messageLength)
                       .arg(body.size());
    // A body the validator calls an error fails the request at once, before joining, and the retry
    // loop in sendMessage does not retry it.
    if (m_config.responseValidator) {
        if (std::exception_ptr error = m_config.responseValidator(body)) {
            m_pendingResponse->fail(error);
            return;
        }
    }
    // When append returns true, the joined buffer is taken as the whole reply.
    if (m_joiner.append(header, body)) {
        // A reply the matcher rejects is thrown away and the wait goes on. The response timer
        // keeps running, so such replies cannot extend the timeout.
        if (m_replyMatcher && !m_replyMatcher(m_joiner.buffer())) {
            qCDebug(lcTransport).noquote()
                    << QStringLiteral("[BLE] Reply of %1 bytes does not answer this request, ignored").arg(m_joiner.buffer().size());
            m_joiner.reset();
            return;
        }
        m_responseTimer.stop();
        m_pendingResponse->complete(m_joiner.buffer());
    }
}

void BleTransportManager::_handleRawValue(const QByteArray &value)
{
    if (value.size() <= MessageHeader::size)
        return;
    // A burst is in progress while replies are still due. That flag mutes the per-reply logs and
    // picks the counting path below.
    const bool inBurst = m_burstRemaining > 0;
    const MessageHeader header = MessageHeader::fromBytes(value);
    const QByteArray body = value.mid(MessageHeader::size);
    // Redacted bodies are logged like non-text ones: by size only.
    const bool nonText = m_redactRawBodies || isNonTextBody(body);
    if (!inBurst) {
        qCDebug(lcTransport).noquote()
                << QStringLiteral("[BLE] Raw response: messageType=%1, bodySize=%2").arg(header.messageType).arg(body.size());
    }
    if (m_config.shouldSkipMessage && m_config.shouldSkipMessage(header)) {
        if (!inBurst) {
            if (nonText)
                qCDebug(lcTransport).noquote() << QStringLiteral("[BLE] Raw response skipped: messageType=%1 (non-text, %2 bytes)")
                                                          .arg(header.messageType)
                                                          .arg(body.size());
            else
                qCDebug(lcTransport).noquote() << QStringLiteral("[BLE] Raw response skipped: messageType=%1 body=\"%2\"")
                                                          .arg(header.messageType)
                                                          .arg(firstChars(body, 120));
        }
        return;
    }
    // The copied skip rule drops device log lines, in single and burst mode alike.
    if (m_rawSkipBody && m_rawSkipBody(body)) {
        if (!inBurst) {
            if (nonText)
                qCDebug(lcTransport) << "[BLE] Raw response skipped by shouldSkipBody";
            else
                qCDebug(lcTransport).noquote() << "[BLE] Raw response skipped: " + firstChars(body, 80);
        }
        return;
    }
    if (!inBurst) {
        if (nonText)
            qCDebug(lcTransport).noquote() << QStringLiteral("[BLE] Raw response accepted (non-text, %1 bytes)").arg(body.size());
        else
            qCDebug(lcTransport).noquote() << "[BLE] Raw response accepted: " + firstChars(body, 120);
    }
    // A single raw exchange completes with the first body that survives the skip rules.
    if (!inBurst) {
        m_pendingRawResponse->complete(body);
        return;
    }
    // A reply the validator calls an error ends the burst early.
    if (m_config.responseValidator && m_config.responseValidator(body)) {
        // A validator error completes the burst, with the error body as the result, instead of
        // failing it.
        if (nonText)
            qCDebug(lcTransport).noquote()
                    << QStringLiteral("[BLE] Burst: error response detected, completing early (non-text body, %1 bytes)").arg(body.size());
        else
            qCDebug(lcTransport).noquote()
                    << QStringLiteral("[BLE] Burst: error response detected, completing early (body=\"%1\")").arg(firstChars(body, 120));
        m_pendingRawResponse->complete(body);
        return;
    }
    // Example: with 2 sent and 2 answered, a third reply is ignored. The log shows the total as
    // remaining plus answered.
    if (m_burstAnswered >= m_burstSent) {
        // Every packet sent so far is answered already: a late or repeated
        // acknowledgement of an earlier exchange.
        qCDebug(lcTransport).noquote()
                << QStringLiteral("[BLE] Burst: reply with no unanswered message (%1 of %2 sent), ignored")
                           .arg(m_burstSent)
                           .arg(m_burstRemaining + m_burstAnswered);
        return;
    }
    ++m_burstAnswered;
    // The reply that brings the remaining count to zero completes the burst with its body.
    if (--m_burstRemaining == 0)
        m_pendingRawResponse->complete(body);
}

} // namespace vantor
