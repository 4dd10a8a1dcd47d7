#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include "ble_transport_config.h"
#include "bluetooth_problem.h"
#include "completer.h"
#include "message_protocol.h"
#include "ble_central.h"

namespace vantor {

// Owns the BLE link to one device at a time: the once-a-second refresh of the
// system's devices (which also supervises the link), connecting, discovery,
// MTU, PnP ID and battery reads, and the message, raw and burst exchanges.
// Errors of the lifecycle operations never reach the caller: they become state.
class BleTransportManager : public QObject {
    Q_OBJECT
public:
    using PnpIdCallback = std::function<void(const QByteArray &)>;
    // Tells whether a joined reply body answers the request being sent. A
    // reply it rejects (late, repeated, or read by another client) is dropped
    // and the exchange keeps waiting within the same time-out.
    using ReplyMatcher = std::function<bool(const QByteArray &body)>;

    BleTransportManager(BleTransportConfig config, BleCentral *central, PnpIdCallback onPnpIdRead = {},
                        QObject *parent = nullptr);
    ~BleTransportManager() override;

    // Lifecycle.
    QCoro::Task<void> refreshDevices();
    // A refresh asked for by the user after the refresh stopped (Bluetooth
    // was off, say): clears the stop, restarts the periodic refresh and
    // refreshes now. Does what refreshDevices() does when nothing stopped.
    QCoro::Task<void> resumeRefresh();
    QCoro::Task<void> connect(BleDevice device);
    QCoro::Task<void> readBattery();

    // Exchanges.
    QCoro::Task<QByteArray> sendMessage(QList<MessagePart> parts, ReplyMatcher answersRequest = {});
    QCoro::Task<QByteArray> sendRawAndWaitForResponse(QByteArray packet);
    QCoro::Task<QByteArray> sendBurstRawAndWaitForAllResponses(QList<QByteArray> packets);
    QCoro::Task<void> writeData(QByteArray bytes);
    // Ends an open raw or burst exchange with the given error. The transport
    // sets no limit on these waits; callers that need one use this.
    void failPendingRawResponse(std::exception_ptr error);
    bool hasPendingRawResponse() const;
    // While set, raw and burst diagnostic lines give body sizes instead of
    // contents (the firmware exchange relays secrets).
    void setRawBodyRedaction(bool redact) { m_redactRawBodies = redact; }
    bool rawBodyRedaction() const { return m_redactRawBodies; }
    bool hasPendingResponse() const;

    const BleTransportConfig &config() const { return m_config; }
    const QList<BleDevice> &devices() const { return m_devices; }
    const QSet<QString> &hiddenDeviceIds() const { return m_hiddenDeviceIds; }
    const std::optional<BleDevice> &connectedDevice() const { return m_connectedDevice; }
    const std::optional<QString> &connectedDeviceId() const { return m_connectedDeviceId; }
    bool isConnected() const { return m_isConnected; }
    bool isRefreshing() const { return m_isRefreshing; }
    bool refreshStopped() const { return m_refreshStopped; }
    // Why the last refresh could not use Bluetooth; none after one that worked.
    BluetoothProblem bluetoothProblem() const { return m_bluetoothProblem; }
    const std::optional<QString> &disconnectedDeviceName() const { return m_disconnectedDeviceName; }
    // Why the last connection attempt failed (the platform's words); none
    // while an attempt runs or after one that succeeded.
    const std::optional<QString> &connectError() const { return m_connectError; }
    const std::optional<QString> &writeCharacteristicUuid() const { return m_writeCharacteristicUuid; }
    const std::optional<QString> &readCharacteristicUuid() const { return m_readCharacteristicUuid; }
    bool writeWithoutResponse() const { return m_writeWithoutResponse; }
    int batteryLevel() const { return m_batteryLevel; }
    int mtu() const { return m_mtu; }
    bool isRefreshTimerActive() const { return m_connectionTimer.isActive(); }

Q_SIGNALS:
    void changed();

private:
    using BytesCompleter = Completer<QByteArray>;

    // What a refresh can change.
    struct RefreshView {
        QList<BleDevice> devices;
        std::optional<QString> connectedDeviceId;
        bool isConnected = false;
        bool refreshStopped = false;
        BluetoothProblem bluetoothProblem = BluetoothProblem::none;
        std::optional<QString> disconnectedDeviceName;
        bool operator==(const RefreshView &) const = default;
    };
    RefreshView _refreshView() const;

    QCoro::Task<void> _discover(QString deviceId);
    QCoro::Task<QByteArray> _sendPartAndReceive(MessagePart part, ReplyMatcher answersRequest);
    // A failed connection attempt passes keepListed: only a link that was
    // made and then lost hides its device from the list.
    void _handleDisconnect(bool keepListed = false);
    void _onConnectionChange(const QString &deviceId, bool connected, const QString &error);
    void _onValueChange(const QString &deviceId, const QString &characteristicUuid, const QByteArray &value);
    void _handleReplyPart(const QByteArray &value);
    void _handleRawValue(const QByteArray &value);
    void _requireWritable() const;
    bool _sameUuid(const QString &a, const QString &b) const;
    void _clearRawExchange(const std::shared_ptr<BytesCompleter> &completer);

    BleTransportConfig m_config;
    QPointer<BleCentral> m_central;
    PnpIdCallback m_onPnpIdRead;

    QList<BleDevice> m_devices;
    QSet<QString> m_hiddenDeviceIds;
    std::optional<BleDevice> m_connectedDevice;
    std::optional<QString> m_connectedDeviceId;
    bool m_isConnected = false;
    bool m_isRefreshing = false;
    bool m_refreshStopped = false;
    BluetoothProblem m_bluetoothProblem = BluetoothProblem::none;
    std::optional<QString> m_disconnectedDeviceName;
    std::optional<QString> m_connectError;
    std::optional<QString> m_writeCharacteristicUuid;
    std::optional<QString> m_readCharacteristicUuid;
    bool m_writeWithoutResponse = false;
    int m_batteryLevel = -1;
    int m_mtu;
    QTimer m_connectionTimer;

    // Exchange state: one slot per mode.
    std::shared_ptr<BytesCompleter> m_pendingResponse;
    QTimer m_responseTimer;
    MessageJoiner m_joiner;
    ReplyMatcher m_replyMatcher;
    std::shared_ptr<BytesCompleter> m_pendingRawResponse;
    std::function<bool(const QByteArray &)> m_rawSkipBody;
    int m_burstRemaining = 0;
    // Packets of the open burst handed to the platform so far, and replies
    // counted against them. A reply can only answer a packet already sent, so
    // one that would outnumber the packets is a stale one and is not counted.
    int m_burstSent = 0;
    int m_burstAnswered = 0;
    bool m_redactRawBodies = false;
};

} // namespace vantor
