#pragma once

#include <chrono>
#include <optional>

#include <QByteArray>
#include <QFlags>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace vantor {

// A device known to the operating system.
struct BleDevice {
    QString deviceId;
    QString name; // may be empty when the system has no name for it

    bool operator==(const BleDevice &) const = default;
};

enum class BleCharacteristicProperty {
    Read = 0x01,
    Write = 0x02,
    WriteWithoutResponse = 0x04,
    Notify = 0x08,
    Indicate = 0x10,
};
Q_DECLARE_FLAGS(BleCharacteristicProperties, BleCharacteristicProperty)
Q_DECLARE_OPERATORS_FOR_FLAGS(BleCharacteristicProperties)

// Human-readable property list for diagnostics, e.g. "read, notify".
QString describeProperties(BleCharacteristicProperties properties);

struct BleCharacteristic {
    QString uuid;
    BleCharacteristicProperties properties;
};

struct BleService {
    QString uuid;
    QList<BleCharacteristic> characteristics;
};

enum class BleSubscription { Notifications, Indications };

// The operating system's Bluetooth LE central, as far as the app needs it.
// Every operation may fail by throwing a VantorError (usually PlatformError).
// There is deliberately no disconnect: the device is the user's keyboard and
// mouse, and the app never closes a link itself.
class BleCentral : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~BleCentral() override = default;

    virtual QCoro::Task<void> requestPermissions() = 0;
    // Devices known to the system; with services given, only those exposing one of them.
    virtual QCoro::Task<QList<BleDevice>> systemDevices(QStringList withServices) = 0;
    // Completes when the link is up.
    virtual QCoro::Task<void> connectDevice(QString deviceId) = 0;
    // Returns the negotiated MTU.
    virtual QCoro::Task<int> requestMtu(QString deviceId, int mtu) = 0;
    virtual QCoro::Task<QList<BleService>> discoverServices(QString deviceId) = 0;
    virtual QCoro::Task<void> subscribe(QString deviceId, QString serviceUuid, QString characteristicUuid,
                                        BleSubscription kind) = 0;
    virtual QCoro::Task<QByteArray> read(QString deviceId, QString serviceUuid, QString characteristicUuid,
                                         std::optional<std::chrono::milliseconds> timeLimit) = 0;
    virtual QCoro::Task<void> write(QString deviceId, QString serviceUuid, QString characteristicUuid,
                                    QByteArray value, bool withoutResponse) = 0;

Q_SIGNALS:
    void connectionChanged(const QString &deviceId, bool connected, const QString &error);
    // Notifications and indications only; results of read() are not reported here.
    void valueChanged(const QString &deviceId, const QString &characteristicUuid, const QByteArray &value);
};

} // namespace vantor
