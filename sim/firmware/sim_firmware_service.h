#pragma once

#include <chrono>
#include <map>
#include <optional>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include "json.h"

class QSslServer;
class QSslSocket;
class QTcpServer;

namespace vantor::sim {

class SimTestCertificates;

using namespace std::chrono_literals;

// Failure modes of the simulated firmware service; the defaults describe a
// healthy service.
struct SimFirmwareServiceFaults {
    // Answer requests to these endpoints ("/serverChallenge",
    // "/authAndFirmwareMetadata", "/firmwareUpdate") with this status and statusBody.
    std::map<QString, int> statusForEndpoint;
    QByteArray statusBody = QByteArrayLiteral("{\"message\":\"Simulated service failure\"}");
    // Top-level members left out of answers, or given as a number instead.
    QStringList omittedKeys;
    QStringList wrongTypeKeys;
    // How "vantor-encrypted-firmware" is given.
    enum class Payload { Object, Text, Number, Missing };
    Payload payload = Payload::Object;
    // Served instead of the encrypted image (for payloads no service would make).
    std::optional<Json> encryptedFirmwareOverride;
    // Bytes appended to the last chunk beyond "filesize" (outside its tag).
    int lastChunkPadding = 0;
    // Pause before every answer.
    std::chrono::milliseconds latency = 0ms;
    // Served with status 200 instead of the endpoint's answer, as given (for
    // answers no service should send: huge, deeply nested, not JSON).
    std::map<QString, QByteArray> bodyForEndpoint;
    // Answers without a Content-Length (the body ends with the connection),
    // so a client learns the size only as the body arrives.
    bool omitContentLength = false;
    // The next request to the endpoint is redirected (302) to this URL; the
    // redirect is used up by that request.
    std::map<QString, QString> redirectOnceForEndpoint;
};

// What the service publishes.
struct SimFirmwareServiceConfig {
    int imageSize = 128 * 1024;
    int chunkSize = 4096;
    // Metadata per device prefix ("VantorOne", "VantorConnect").
    std::map<QString, Json> metadataByPrefix;
    // Devices the service knows: serial number text -> device prefix.
    std::map<QString, QString> prefixBySerial;

    // The demo's catalogue and devices.
    static SimFirmwareServiceConfig demo();
};

// An in-process HTTPS firmware service on a loopback port: server challenge,
// authentication with metadata, and encrypted firmware download. It checks
// that every relayed value is the one it issued or that the device's key
// produced (401 otherwise).
class SimFirmwareService : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray target; // path and query as sent
        QMap<QByteArray, QByteArray> headers; // names in lower case
    };

    explicit SimFirmwareService(QObject *parent = nullptr);
    ~SimFirmwareService() override;

    // Makes the certificates (once per process) and listens on 127.0.0.1.
    bool start(QString *error = nullptr);
    // Listens on 127.0.0.1 without answering yet (connections wait), so that
    // baseUrl() is known before TLS is set up at all: the application's first
    // frame pays for neither the TLS library nor the certificates.
    bool reservePort(QString *error = nullptr);
    // Listens at once (on the reserved port, if any), with certificates of its
    // own made while the event loop runs: connections wait until they are
    // there, and serving() tells when they are.
    bool startInBackground(QString *error = nullptr);
    bool isListening() const;
    quint16 port() const;
    // https://127.0.0.1:<port>/production
    QString baseUrl() const;
    // The CA certificate file that clients must trust.
    QString caFile() const;

    SimFirmwareServiceConfig &config() { return m_config; }
    SimFirmwareServiceFaults &faults() { return m_faults; }
    void registerDevice(const QString &serialNumber, const QString &devicePrefix);

    const QList<Request> &requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

Q_SIGNALS:
    void requestHandled(const QByteArray &target, int status);
    // A service started in the background has its certificates: caFile() is there.
    void serving();

private:
    struct Answer {
        int status = 200;
        QByteArray body;
        QByteArray location; // of a redirect
    };

    void _onConnection();
    void _onReadable(QSslSocket *socket);
    void _respond(QSslSocket *socket, const Request &request);
    Answer _route(const Request &request);
    Answer _serverChallenge();
    Answer _authAndMetadata(const Request &request);
    Answer _firmwareUpdate(const Request &request, const QByteArray &query);
    // Null when the relayed headers check out; else the 401/403 answer.
    std::optional<Answer> _checkRelay(const Request &request, bool forDownload, QString *prefix);
    Answer _json(Json body, int status = 200) const;

    void _serveWith(const SimTestCertificates &certificates);
    // The TLS server, made on first use (making it loads the TLS library).
    QSslServer *_sslServer();
    // The TLS server takes over the reserved port's listening socket.
    bool _adoptReservedPort(QString *error);

    QSslServer *m_server = nullptr;
    // Listens until the TLS server takes the socket over.
    QTcpServer *m_reserved = nullptr;
    SimFirmwareServiceConfig m_config;
    SimFirmwareServiceFaults m_faults;
    QString m_caFile;
    QList<Request> m_requests;
    QHash<QSslSocket *, QByteArray> m_buffers;
};

} // namespace vantor::sim
