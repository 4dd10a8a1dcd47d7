#pragma once

#include <functional>
#include <optional>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include "json.h"
#include "message_header.h"
#include "ble_central.h"
#include "sim_faults.h"

namespace vantor::sim {

// GATT layout of a simulated peripheral; tests change the properties to
// exercise discovery rules.
struct SimGattLayout {
    QString writeCharacteristicUuid = QStringLiteral("97efbcdd-0ab2-4869-86bd-7b142ac63d74");
    QString notifyCharacteristicUuid = QStringLiteral("97efbcdd-0ab2-4869-86bd-7b142ac63d75");
    BleCharacteristicProperties writeProperties = BleCharacteristicProperty::Write;
    BleCharacteristicProperties notifyProperties = BleCharacteristicProperty::Notify | BleCharacteristicProperty::Read;
    // Extra characteristics of the frame service, after the two above.
    QList<BleCharacteristic> extraFrameCharacteristics;
    // The service is listed among the device's advertised services.
    bool advertisesFrameService = true;
    // Largest MTU the device agrees to.
    int maxMtu = 247;
};

// A simulated One or Connect: the frame protocol, device information and a
// chain of pluggable request handlers (settings, firmware) on top.
class SimulatedDevice : public QObject {
    Q_OBJECT
public:
    enum class Kind { One, Connect };

    // Answers a JSON request, or returns nothing to let the next handler try.
    // A discarded JSON value (Json(Json::value_t::discarded)) means: send no
    // reply at all.
    using RequestHandler = std::function<std::optional<Json>(const Json &request)>;
    // Answers one firmware (type 1) packet with zero or more reply bodies.
    using FirmwareHandler = std::function<QList<QByteArray>(const MessageHeader &header, const QByteArray &body)>;

    SimulatedDevice(Kind kind, QString name, QString deviceId, QObject *parent = nullptr);

    Kind kind() const { return m_kind; }
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    QString deviceId() const { return m_deviceId; }

    int productId() const { return m_productId; }
    void setProductId(int productId) { m_productId = productId; }
    QByteArray pnpId() const;
    int batteryLevel() const { return m_batteryLevel; }
    void setBatteryLevel(int level) { m_batteryLevel = level; }

    // The "A" member of the device-information reply.
    Json &deviceInformation() { return m_deviceInformation; }
    QString firmwareVersion() const;
    void setFirmwareVersion(const QString &version);

    // The MTU of the current link (the app's fallback until one is negotiated).
    static constexpr int defaultMtu = 244;
    int negotiatedMtu() const { return m_negotiatedMtu; }
    void setNegotiatedMtu(int mtu) { m_negotiatedMtu = mtu; }
    // A new link starts afresh: nothing negotiated, no half-received message.
    void beginLink();

    SimFaults &faults() { return m_faults; }
    SimGattLayout &gatt() { return m_gatt; }

    void addRequestHandler(RequestHandler handler);
    void setFirmwareHandler(FirmwareHandler handler);

    // Called by the central for every packet written to the frame characteristic.
    void receiveWrite(const QByteArray &packet);
    // Sends a packet to the app as a notification (after the current call returns).
    void sendPacket(const QByteArray &packet, std::chrono::milliseconds delay = std::chrono::milliseconds(0));
    // Sends a JSON or raw body as a reply to a request with the given header.
    void sendReply(const MessageHeader &request, const QByteArray &body, int messageType);

    // Everything written to the device, for tests.
    const QList<QByteArray> &writtenPackets() const { return m_written; }
    const QList<Json> &receivedRequests() const { return m_requests; }
    void clearLog();

    // Drops the link now (as if the device went out of range).
    void loseLink();

Q_SIGNALS:
    void notification(const QByteArray &packet);
    void linkLost();
    // A new link came up; what belonged to the last one is gone.
    void linkStarted();

private:
    void _handleMessage(const MessageHeader &lastHeader, const QByteArray &body);
    void _handleFirmwarePacket(const MessageHeader &header, const QByteArray &body);
    std::optional<Json> _answer(const Json &request);
    QList<QByteArray> _packetsFor(const MessageHeader &request, const QByteArray &body, int messageType) const;
    void _deliver(QList<QByteArray> packets);

    Kind m_kind;
    QString m_name;
    QString m_deviceId;
    int m_productId;
    int m_batteryLevel = 87;
    int m_negotiatedMtu = defaultMtu;
    Json m_deviceInformation;
    SimFaults m_faults;
    SimGattLayout m_gatt;
    QList<RequestHandler> m_handlers;
    FirmwareHandler m_firmwareHandler;

    // Joining of multi-part requests.
    QByteArray m_incoming;
    qint64 m_incomingLength = 0;
    QByteArray m_lastCompletedPacket;
    MessageHeader m_lastCompletedHeader;
    QByteArray m_lastCompletedBody;

    // The last settings reply's packets, for repeatRepliesLate.
    QList<QByteArray> m_lateReply;

    QList<QByteArray> m_written;
    QList<Json> m_requests;
};

} // namespace vantor::sim
