/*
 * Runs a local HTTPS endpoint under /production that plays the firmware service. /serverChallenge
 * hands out salts and a signed challenge. /authAndFirmwareMetadata checks the device answers
 * relayed to it and returns the service's authentication signature with release metadata.
 * /firmwareUpdate checks the full relay and returns the image encrypted in tagged chunks. Each
 * connection carries one request: _onReadable() parses its head, and _respond() writes the answer
 * and closes. start() listens at once, while startInBackground() reserves a port first and takes
 * it over once test certificates are ready.
 */
#include "sim_firmware_service.h"

#include <QDateTime>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>

#include <unistd.h>

#include "sim_firmware_crypto.h"
#include "sim_logging.h"
#include "sim_test_certificates.h"

namespace vantor::sim {

namespace {

const QByteArray kStagePath = QByteArrayLiteral("/production");
// The largest request head the service reads.
constexpr qsizetype kMaxRequestHead = 64 * 1024;

namespace key {
const char *const message = "vantor-server-challenge-message";
const char *const serverSalt = "vantor-server-challenge-server-salt";
const char *const authServerSalt = "vantor-device-auth-server-salt";
const char *const encryptionServerSalt = "vantor-encryption-server-salt";
const char *const keyCiphertext = "vantor-server-challenge-key-ciphertext";
const char *const timestamp = "vantor-server-challenge-timestamp";
const char *const signature = "vantor-server-challenge-signature";
const char *const serial = "vantor-device-serial-number";
const char *const deviceSalt = "vantor-server-challenge-device-salt";
const char *const deviceSignature = "vantor-server-challenge-device-signature";
const char *const authDeviceSalt = "vantor-device-auth-device-salt";
const char *const authMessage = "vantor-device-auth-message";
const char *const authSignature = "vantor-device-auth-signature";
const char *const encryptionDeviceSalt = "vantor-encryption-device-salt";
} // namespace key

// Reason phrase for the status line; codes not listed get a generic word.
QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// Builds {"latest": {"dev", "public"}, "releases": {...}} for one product.
Json metadata(const char *dev, const char *pub, Json releases)
{
    return Json{{"latest", {{"dev", dev}, {"public", pub}}}, {"releases", std::move(releases)}};
}

} // namespace

SimFirmwareServiceConfig SimFirmwareServiceConfig::demo()
{
    SimFirmwareServiceConfig config;
    // Each product lists three releases; the dev channel names the newest and the public channel
    // names the one before it.
    config.metadataByPrefix[QStringLiteral("VantorOne")] = metadata(
            "v1.6.0", "v1.5.0",
            Json{{"v1.6.0", {{"min_upgrade", "v1.5.0"}}}, {"v1.5.0", {{"min_upgrade", "v1.3.0"}}}, {"v1.3.0", {{"min_upgrade", ""}}}});
    config.metadataByPrefix[QStringLiteral("VantorConnect")] = metadata(
            "v2.3.0", "v2.2.0", Json{{"v2.3.0", {{"min_upgrade", "v2.2.0"}}}, {"v2.2.0", {{"min_upgrade", "v2.0.0"}}}, {"v2.0.0", Json::object()}});
    // The simulator's demo devices.
    config.prefixBySerial[QStringLiteral("100200345")] = QStringLiteral("VantorOne");
    config.prefixBySerial[QStringLiteral("200300456")] = QStringLiteral("VantorConnect");
    return config;
}

// Starts from the demo configuration, so the demo serials resolve without registerDevice().
SimFirmwareService::SimFirmwareService(QObject *parent)
    : QObject(parent), m_config(SimFirmwareServiceConfig::demo())
{
}

SimFirmwareService::~SimFirmwareService() = default;

// Created on first use and reused, so start() and the background path share one server.
QSslServer *SimFirmwareService::_sslServer()
{
    if (m_server)
        return m_server;
    m_server = new QSslServer(this);
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &SimFirmwareService::_onConnection);
    connect(m_server, &QSslServer::errorOccurred, this, [](QSslSocket *, QAbstractSocket::SocketError error) {
        qCDebug(lcSim) << "sim service: connection error" << error;
    });
    return m_server;
}

bool SimFirmwareService::_adoptReservedPort(QString *error)
{
    // A duplicate of the listening socket, so that closing the reservation
    // leaves it open; connections that waited in its queue are served.
    const int descriptor = ::dup(int(m_reserved->socketDescriptor()));
    m_reserved->close();
    m_reserved->deleteLater();
    m_reserved = nullptr;
    // On failure the duplicate is closed here. The reservation is already gone, so the port is no
    // longer held.
    if (descriptor < 0 || !_sslServer()->setSocketDescriptor(descriptor)) {
        if (descriptor >= 0)
            ::close(descriptor);
        if (error)
            *error = QStringLiteral("cannot take over the reserved port");
        return false;
    }
    return true;
}

// Fetches the certificates synchronously. With a port reserved it takes that port over; otherwise
// it listens on a system-chosen localhost port.
bool SimFirmwareService::start(QString *error)
{
    QString problem;
    const SimTestCertificates *certificates = SimTestCertificates::shared(&problem);
    if (!certificates) {
        if (error)
            *error = problem;
        return false;
    }
    _serveWith(*certificates);
    if (m_reserved)
        return _adoptReservedPort(error);
    if (!m_server->listen(QHostAddress::LocalHost, 0)) {
        if (error)
            *error = m_server->errorString();
        return false;
    }
    qCDebug(lcSim).noquote() << "sim service: listening at" << baseUrl();
    return true;
}

bool SimFirmwareService::reservePort(QString *error)
{
    // Nothing to reserve when already listening or already reserved.
    if (isListening())
        return true;
    m_reserved = new QTcpServer(this);
    if (!m_reserved->listen(QHostAddress::LocalHost, 0)) {
        if (error)
            *error = m_reserved->errorString();
        delete m_reserved;
        m_reserved = nullptr;
        return false;
    }
    // The reservation listens but does not accept. Clients that connect early wait in the queue
    // until _adoptReservedPort() hands the socket to the TLS server.
    m_reserved->pauseAccepting();
    return true;
}

// Returns once the port is reserved, so port() and baseUrl() can be used at once. Serving begins
// later and is announced by serving().
bool SimFirmwareService::startInBackground(QString *error)
{
    if (!reservePort(error))
        return false;
    auto *job = new SimTestCertificatesJob(this);
    job->start([this, job](const SimTestCertificates *certificates, const QString &problem) {
        QString why = problem;
        if (!m_reserved) { // served already, by start()
            job->deleteLater();
            return;
        }
        if (certificates) {
            _serveWith(*certificates);
            if (_adoptReservedPort(&why)) {
                qCDebug(lcSim).noquote() << "sim service: listening at" << baseUrl();
                Q_EMIT serving();
                job->deleteLater();
                return;
            }
        }
        // On failure the reservation stops listening, so isListening() turns false.
        qWarning("The simulated firmware service did not start: %s", qPrintable(why));
        if (m_reserved)
            m_reserved->close();
        job->deleteLater();
    });
    return true;
}

void SimFirmwareService::_serveWith(const SimTestCertificates &certificates)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(certificates.serverCertificate());
    tls.setPrivateKey(certificates.serverKey());
    tls.setPeerVerifyMode(QSslSocket::VerifyNone); // clients present no certificate
    _sslServer()->setSslConfiguration(tls);
    // caFile() stays empty until certificates have been applied.
    m_caFile = certificates.caFile();
}

bool SimFirmwareService::isListening() const
{
    return (m_reserved && m_reserved->isListening()) || (m_server && m_server->isListening());
}

// While a port is reserved, the reservation's port is the one clients will reach.
quint16 SimFirmwareService::port() const
{
    if (m_reserved)
        return m_reserved->serverPort();
    return m_server ? m_server->serverPort() : 0;
}
QString SimFirmwareService::caFile() const { return m_caFile; }

QString SimFirmwareService::baseUrl() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(port()) + QString::fromLatin1(kStagePath);
}

void SimFirmwareService::registerDevice(const QString &serialNumber, const QString &devicePrefix)
{
    // Adds or replaces the product prefix for a serial; serials not in this map get 403 from the
    // relay check.
    m_config.prefixBySerial[serialNumber] = devicePrefix;
}

// ---------------------------------------------------------------- HTTP

void SimFirmwareService::_onConnection()
{
    // Drains every pending connection. Each socket is deleted and its buffer dropped when it
    // disconnects.
    while (m_server->hasPendingConnections()) {
        auto *socket = qobject_cast<QSslSocket *>(m_server->nextPendingConnection());
        if (!socket)
            continue;
        connect(socket, &QSslSocket::readyRead, this, [this, socket] { _onReadable(socket); });
        connect(socket, &QSslSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
        // Data that arrived before readyRead was connected is handled now.
        if (socket->bytesAvailable() > 0)
            _onReadable(socket);
    }
}

void SimFirmwareService::_onReadable(QSslSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer.append(socket->readAll());
    // Bytes accumulate per socket until the blank line that ends the head; any request body is
    // never read.
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        // Without the terminator, the buffer may grow only to kMaxRequestHead before the client is
        // dropped.
        if (buffer.size() > kMaxRequestHead)
            socket->disconnectFromHost();
        return;
    }
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    buffer.remove(0, end + 4);

    Request request;
    const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
    request.method = start.value(0);
    request.target = start.value(1);
    // Header names are lowercased and both sides trimmed, and lines with no colon after their
    // first character are skipped. This is why lookups elsewhere use lowercase names.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    m_requests.append(request);

    // One request per connection keeps the server simple.
    disconnect(socket, &QSslSocket::readyRead, this, nullptr);
    if (m_faults.latency.count() > 0) {
        // The socket is the timer's context, so a delayed answer is skipped if the socket is
        // destroyed first.
        QTimer::singleShot(m_faults.latency, socket, [this, socket, request] { _respond(socket, request); });
    } else {
        _respond(socket, request);
    }
}

void SimFirmwareService::_respond(QSslSocket *socket, const Request &request)
{
    const Answer answer = _route(request);
    qCDebug(lcSim).noquote() << "sim service:" << request.method << request.target.left(120) << "->" << answer.status;
    // Every answer is labelled JSON and closes the connection. A fault can omit Content-Length,
    // which leaves the client reading until the close.
    QByteArray response = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reason(answer.status) + "\r\n";
    response += "Content-Type: application/json\r\n";
    if (!m_faults.omitContentLength)
        response += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    if (!answer.location.isEmpty())
        response += "Location: " + answer.location + "\r\n";
    response += "Connection: close\r\n\r\n";
    response += answer.body;
    socket->write(response);
    socket->disconnectFromHost();
    Q_EMIT requestHandled(request.target, answer.status);
}

SimFirmwareService::Answer SimFirmwareService::_route(const Request &request)
{
    QByteArray path = request.target;
    QByteArray query;
    // The query is split off first, so faults and endpoints are keyed by the bare path after
    // /production.
    if (const qsizetype mark = path.indexOf('?'); mark >= 0) {
        query = path.mid(mark + 1);
        path.truncate(mark);
    }
    // Checks go in this order: wrong stage, wrong method, status faults, a one-time redirect, a
    // body override, and only then the real endpoints.
    if (!path.startsWith(kStagePath + '/'))
        return {404, QByteArrayLiteral("{\"message\":\"Not Found\"}")};
    const QString endpoint = QString::fromLatin1(path.mid(kStagePath.size()));
    if (request.method != "GET")
        return {405, QByteArrayLiteral("{\"message\":\"Method Not Allowed\"}")};
    if (const auto fault = m_faults.statusForEndpoint.find(endpoint); fault != m_faults.statusForEndpoint.end())
        return {fault->second, m_faults.statusBody};
    if (const auto fault = m_faults.redirectOnceForEndpoint.find(endpoint); fault != m_faults.redirectOnceForEndpoint.end()) {
        const QByteArray location = fault->second.toUtf8();
        // The redirect is erased as it is served, so the next request to that endpoint proceeds
        // normally.
        m_faults.redirectOnceForEndpoint.erase(fault);
        return {302, QByteArrayLiteral("{\"message\":\"Found\"}"), location};
    }
    if (const auto fault = m_faults.bodyForEndpoint.find(endpoint); fault != m_faults.bodyForEndpoint.end())
        return {200, fault->second};

    if (endpoint == QLatin1String("/serverChallenge"))
        return _serverChallenge();
    if (endpoint == QLatin1String("/authAndFirmwareMetadata"))
        return _authAndMetadata(request);
    if (endpoint == QLatin1String("/firmwareUpdate"))
        return _firmwareUpdate(request, query);
    return {404, QByteArrayLiteral("{\"message\":\"Not Found\"}")};
}

SimFirmwareService::Answer SimFirmwareService::_json(Json body, int status) const
{
    // Key faults apply to the top-level keys of every JSON answer built here, error answers
    // included. A wrong-type key becomes the number 12345 only where it is present.
    for (const QString &omitted : m_faults.omittedKeys)
        body.erase(omitted.toStdString());
    for (const QString &wrong : m_faults.wrongTypeKeys) {
        if (body.contains(wrong.toStdString()))
            body[wrong.toStdString()] = 12345;
    }
    return {status, QByteArray::fromStdString(body.dump())};
}

// ---------------------------------------------------------------- endpoints

SimFirmwareService::Answer SimFirmwareService::_serverChallenge()
{
    using namespace simcrypto;
    // Fresh values are drawn for each challenge and the service keeps none of them. It later
    // re-verifies whatever the client relays back against the signature.
    const QString message = randomBase64(32);
    const QString serverSalt = randomBase64(16);
    const QString authServerSalt = randomBase64(16);
    const QString encryptionServerSalt = randomBase64(16);
    // The key ciphertext is a MAC of the message, so it can be recomputed from the relayed message
    // alone.
    const QString keyCiphertext = macText(serviceKey(), {QByteArrayLiteral("key"), message.toUtf8()});
    const QString timestamp = QString::number(QDateTime::currentSecsSinceEpoch());
    const QString signature = macText(serviceKey(), {QByteArrayLiteral("challenge"), message.toUtf8(), serverSalt.toUtf8(),
                                                     authServerSalt.toUtf8(), encryptionServerSalt.toUtf8(),
                                                     keyCiphertext.toUtf8(), timestamp.toUtf8()});
    return _json(Json{{key::message, message.toStdString()},
                      {key::serverSalt, serverSalt.toStdString()},
                      {key::authServerSalt, authServerSalt.toStdString()},
                      {key::encryptionServerSalt, encryptionServerSalt.toStdString()},
                      {key::keyCiphertext, keyCiphertext.toStdString()},
                      {key::timestamp, timestamp.toStdString()},
                      {key::signature, signature.toStdString()}});
}

std::optional<SimFirmwareService::Answer> SimFirmwareService::_checkRelay(const Request &request, bool forDownload,
                                                                          QString *prefix)
{
    using namespace simcrypto;
    // A missing header reads as empty, but the loop below has already refused those.
    const auto header = [&request](const char *name) { return request.headers.value(QByteArray(name)); };
    const auto unauthorized = [this](const QString &why) {
        qCDebug(lcSim).noquote() << "sim service: 401:" << why;
        return _json(Json{{"message", "Unauthorized"}, {"reason", why.toStdString()}}, 401);
    };

    // Twelve headers are needed for metadata; a download also needs the service's authentication
    // signature and the device's encryption salt.
    QList<const char *> required{key::message,    key::serverSalt,     key::authServerSalt,  key::encryptionServerSalt,
                                 key::keyCiphertext, key::timestamp,    key::signature,       key::serial,
                                 key::deviceSalt, key::deviceSignature, key::authDeviceSalt, key::authMessage};
    if (forDownload) {
        required.append(key::authSignature);
        required.append(key::encryptionDeviceSalt);
    }
    for (const char *name : required) {
        if (!request.headers.contains(QByteArray(name)))
            return unauthorized(QStringLiteral("missing header %1").arg(QLatin1String(name)));
    }

    // The signature covers the six challenge values in the order _serverChallenge() signed them,
    // so editing any one changes the MAC.
    const QByteArray expectedSignature = mac(serviceKey(), {QByteArrayLiteral("challenge"), header(key::message),
                                                            header(key::serverSalt), header(key::authServerSalt),
                                                            header(key::encryptionServerSalt), header(key::keyCiphertext),
                                                            header(key::timestamp)})
                                                 .toBase64();
    if (header(key::signature) != expectedSignature
        || header(key::keyCiphertext) != mac(serviceKey(), {QByteArrayLiteral("key"), header(key::message)}).toBase64())
        return unauthorized(QStringLiteral("server challenge values were altered"));

    const QString serial = QString::fromUtf8(header(key::serial));
    const auto known = m_config.prefixBySerial.find(serial);
    // An unknown serial gets 403 rather than 401, because the challenge values passed and only the
    // device is unregistered.
    if (known == m_config.prefixBySerial.end())
        return _json(Json{{"message", "Forbidden"}, {"reason", "unknown device"}}, 403);
    *prefix = known->second;

    const QByteArray deviceKey = simcrypto::deviceKey(serial);
    // Each device value is recomputed with the serial's device key in the order SimDeviceFirmware
    // uses. S covers server salt, message and device salt; A covers the auth server salt and the
    // auth device salt.
    if (header(key::deviceSignature)
        != mac(deviceKey, {QByteArrayLiteral("S"), header(key::serverSalt), header(key::message), header(key::deviceSalt)}).toBase64())
        return unauthorized(QStringLiteral("device signature does not match"));
    if (header(key::authMessage)
        != mac(deviceKey, {QByteArrayLiteral("A"), header(key::authServerSalt), header(key::authDeviceSalt)}).toBase64())
        return unauthorized(QStringLiteral("device authentication message does not match"));
    // Only the download checks AS, since the metadata call is where the service issues that
    // signature.
    if (forDownload
        && header(key::authSignature)
                != mac(deviceKey, {QByteArrayLiteral("AS"), header(key::authMessage), header(key::authDeviceSalt)}).toBase64())
        return unauthorized(QStringLiteral("authentication signature does not match"));
    return std::nullopt;
}

SimFirmwareService::Answer SimFirmwareService::_authAndMetadata(const Request &request)
{
    QString prefix;
    if (auto refusal = _checkRelay(request, false, &prefix))
        return *refusal;
    // This is the value the device's AS step expects: base64 of MAC(device key, AS|AM|auth device
    // salt).
    const QByteArray deviceKey = simcrypto::deviceKey(QString::fromUtf8(request.headers.value(key::serial)));
    const QString signature = simcrypto::macText(deviceKey, {QByteArrayLiteral("AS"), request.headers.value(key::authMessage),
                                                             request.headers.value(key::authDeviceSalt)});
    const auto metadata = m_config.metadataByPrefix.find(prefix);
    // A prefix with no metadata gets an empty object rather than an error.
    return _json(Json{{"vantor-device-auth-signature", signature.toStdString()},
                      {"vantor-firmware-metadata", metadata != m_config.metadataByPrefix.end() ? metadata->second : Json::object()}});
}

SimFirmwareService::Answer SimFirmwareService::_firmwareUpdate(const Request &request, const QByteArray &query)
{
    QString prefix;
    if (auto refusal = _checkRelay(request, true, &prefix))
        return *refusal;

    QString fileName;
    // If several vantor-firmware-file pairs appear, the last one wins; its value is
    // percent-decoded.
    for (const QByteArray &pair : query.split('&')) {
        if (pair.startsWith("vantor-firmware-file="))
            fileName = QString::fromUtf8(QByteArray::fromPercentEncoding(pair.mid(pair.indexOf('=') + 1)));
    }
    const QString serial = QString::fromUtf8(request.headers.value(key::serial));
    // For serial 100200345 and prefix VantorOne the stem is VantorOne#1#0. The file
    // VantorOne#1#0/VantorOne#1#0_v1.6.0.bin then yields version v1.6.0.
    const QString stem = prefix + QLatin1Char('#') + (serial.isEmpty() ? QStringLiteral("0") : serial.left(1))
            + QLatin1Char('#') + (serial.size() < 2 ? QStringLiteral("0") : serial.mid(1, 1));
    const QString expectedStart = stem + QLatin1Char('/') + stem + QLatin1Char('_');
    QString version;
    if (fileName.startsWith(expectedStart) && fileName.endsWith(QLatin1String(".bin")))
        version = fileName.mid(expectedStart.size(), fileName.size() - expectedStart.size() - 4);
    const Json &metadata = m_config.metadataByPrefix[prefix];
    // A version counts only if it is a key under "releases"; a prefix without metadata has none,
    // so it gets 404.
    const bool published = !version.isEmpty() && metadata.contains("releases") && metadata["releases"].contains(version.toStdString());
    if (!published)
        return _json(Json{{"message", "No such firmware file"}, {"file", fileName.toStdString()}}, 404);

    Json encrypted;
    // An override replaces the whole encrypted object, and no encryption is done.
    if (m_faults.encryptedFirmwareOverride) {
        encrypted = *m_faults.encryptedFirmwareOverride;
    } else {
        using namespace simcrypto;
        // The session key comes from the encryption salts and matches the one the device derived
        // at its E step.
        const QByteArray session = sessionKey(deviceKey(serial), QString::fromUtf8(request.headers.value(key::encryptionServerSalt)),
                                              QString::fromUtf8(request.headers.value(key::encryptionDeviceSalt)));
        const QByteArray image = firmwareImage(prefix, version, m_config.imageSize);
        // The nonce is the base64 text itself, used as bytes on both sides.
        const QByteArray nonce = randomBase64(12).toLatin1();
        Json chunks = Json::array();
        // A chunk size below 1 is raised to 1, so the loop always advances.
        const int chunkSize = std::max(1, m_config.chunkSize);
        // Each chunk is encrypted at its offset in one keystream, so the device can decrypt the
        // concatenation from offset 0. The tag index is zero-based, matching the device's
        // m_chunkIndex.
        for (qsizetype offset = 0, index = 0; offset < image.size(); offset += chunkSize, ++index) {
            QByteArray cipher = applyKeystream(session, nonce, offset, image.mid(offset, chunkSize));
            const QString tag = chunkTag(session, nonce, int(index), cipher);
            // Padding is appended after the tag is computed, so the tag and filesize cover only
            // the image bytes.
            if (offset + chunkSize >= image.size())
                cipher.append(randomBytes(m_faults.lastChunkPadding));
            chunks.push_back(Json{{"tag", tag.toStdString()}, {"chunk", cipher.toBase64().toStdString()}});
        }
        encrypted = Json{{"nonce", nonce.toStdString()}, {"filesize", image.size()}, {"data", std::move(chunks)}};
    }

    Json body = Json::object();
    // The payload fault decides how the encrypted object appears: as an object, as its JSON text,
    // as a number, or not at all.
    switch (m_faults.payload) {
    case SimFirmwareServiceFaults::Payload::Object:
        body["vantor-encrypted-firmware"] = encrypted;
        break;
    case SimFirmwareServiceFaults::Payload::Text:
        body["vantor-encrypted-firmware"] = encrypted.dump();
        break;
    case SimFirmwareServiceFaults::Payload::Number:
        body["vantor-encrypted-firmware"] = 42;
        break;
    case SimFirmwareServiceFaults::Payload::Missing:
        break;
    }
    return _json(std::move(body));
}

} // namespace vantor::sim
