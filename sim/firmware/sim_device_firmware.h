#pragma once

#include <map>
#include <optional>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include "message_header.h"

namespace vantor::sim {

class SimulatedDevice;

// A point of the data stream: chunk and window numbers counted from 1.
struct SimWindowPoint {
    int chunk = 1;
    int window = 1;
};

// Failure modes of a simulated device's firmware protocol. Steps are named
// "S" (server challenge), "A" (authentication challenge), "AS" (authentication
// signature), "E" (encryption setup) and "I" (Init).
struct SimDeviceFirmwareFaults {
    // Answer {"RSLT": code} to these steps.
    std::map<QString, int> resultForStep;
    // No answer at all to these steps.
    QSet<QString> silentSteps;
    // Answer these steps with text that is not JSON.
    QSet<QString> nonJsonSteps;
    // Leave this many Init messages unanswered before answering one.
    int unansweredInits = 0;
    // At the first data message of the given window: answer {"RSLT": windowResult},
    // do not answer, or drop the link.
    std::optional<SimWindowPoint> resultAtWindow;
    int windowResult = 9;
    std::optional<SimWindowPoint> silentAtWindow;
    std::optional<SimWindowPoint> linkLossAtWindow;
    // At the first data message of the given window, first acknowledge the
    // window before it again (a device that acknowledges a window twice).
    std::optional<SimWindowPoint> repeatAcksBeforeWindow;
    // A device log line ("INFO: ...") before every answer.
    bool logLines = false;
    // Check tags and the decrypted image (off for hand-made payloads).
    bool checkContent = true;
};

// The device side of the firmware update on a simulated One or Connect:
// answers the server challenge, authentication and encryption setup with
// values the simulated service accepts, then takes the Init and data messages,
// checking framing, every data message's size, the tags and the total against
// "FS". Each data message is answered; when the whole image has arrived and
// checks out, the device reports the new version.
class SimDeviceFirmware : public QObject {
    Q_OBJECT
public:
    // Installs the protocol as the device's firmware handler; owned by the device.
    static SimDeviceFirmware *install(SimulatedDevice *device);

    SimDeviceFirmwareFaults &faults() { return m_faults; }

    // What arrived, for tests.
    qint64 expectedFileSize() const { return m_fileSize; }
    qint64 bytesReceived() const { return m_cipher.size(); }
    int chunksStarted() const { return m_chunkIndex + 1; }
    // Raw data bytes of every data message, in order.
    const QList<int> &dataMessageSizes() const { return m_dataSizes; }
    // Framed length of every data message (header, JSON, padding).
    const QList<int> &dataPacketSizes() const { return m_packetSizes; }
    int initCount() const { return m_initCount; }
    // The last refusal's reason ("" when none).
    QString lastRefusal() const { return m_lastRefusal; }

Q_SIGNALS:
    void firmwareInstalled(const QString &version);

private:
    explicit SimDeviceFirmware(SimulatedDevice *device);
    // The session and the transfer belong to one link.
    void _forgetSession();

    QList<QByteArray> _handle(const MessageHeader &header, const QByteArray &packetBody);
    QList<QByteArray> _answerStep(const QString &step, const QByteArray &answer);
    QList<QByteArray> _refuse(int code, const QString &why);
    QList<QByteArray> _serverChallenge(const QByteArray &si, const QByteArray &sm);
    QList<QByteArray> _authChallenge(const QByteArray &si);
    QList<QByteArray> _authSignature(const QByteArray &sg);
    QList<QByteArray> _encryption(const QByteArray &si);
    QList<QByteArray> _init(qint64 fileSize, const QByteArray &nonce);
    QList<QByteArray> _data(const MessageHeader &header, int packetSize, bool hasTag, const QByteArray &tag,
                            const QByteArray &data);
    bool _finishChunk();
    bool _complete();
    int _maxRawBytes(bool first, const QByteArray &tag) const;
    QString _serial() const;
    QList<QByteArray> _withLog(QList<QByteArray> answers) const;

    SimulatedDevice *m_device;
    SimDeviceFirmwareFaults m_faults;

    // Session.
    QByteArray m_serverSalt, m_message, m_deviceSalt;
    QByteArray m_authServerSalt, m_authDeviceSalt, m_authMessage;
    bool m_challengeAnswered = false;
    bool m_authenticated = false;
    QByteArray m_sessionKey;

    // Transfer.
    bool m_initialised = false;
    qint64 m_fileSize = 0;
    QByteArray m_nonce;
    QByteArray m_cipher;
    int m_chunkIndex = -1;
    QByteArray m_chunkTag;
    qsizetype m_chunkStart = 0;
    int m_messageInChunk = 0;
    bool m_lastWasShort = false;
    bool m_complete = false;
    QList<int> m_dataSizes;
    QList<int> m_packetSizes;
    int m_initCount = 0;
    QString m_lastRefusal;
};

} // namespace vantor::sim
