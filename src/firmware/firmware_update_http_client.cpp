/*
 * Fetches the firmware service's three endpoints over HTTPS through one QNetworkAccessManager, all
 * through the coroutine _get. _get checks the base URL and builds a request with the extra CA
 * certificates and same-origin redirects only. It enforces a connect time-out and a body size
 * limit while the reply streams in, and turns the outcome into a status and body, or an exception.
 * The public methods relay headers and hand the answer to the parse functions. m_inFlight lists
 * open replies so abortRequests can mark and abort them; _get prunes it on exit.
 */
#include "firmware_update_http_client.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslConfiguration>
#include <QScopeGuard>
#include <QTimer>

#include "completer.h"

#include "errors.h"
#include "firmware_answer_limits.h"
#include "firmware_answer_parsing.h"
#include "firmware_failure_cause.h"
#include "firmware_logging.h"
#include "firmware_service_settings.h"
#include "firmware_update_error.h"
#include "firmware_update_exception.h"
#include "firmware_selection.h"

namespace vantor {

namespace {

namespace limits = firmware_answer_limits;

// What a user can do about a failed request, by Qt's network error.
QString causeOf(QNetworkReply::NetworkError error)
{
    // Aborts made by _get itself or by abortRequests are turned into other errors before this is
    // reached, so OperationCanceledError here comes from another abort, such as Qt's own transfer
    // timeout.
    switch (error) {
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("the server's certificate is not trusted");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("the firmware service's host name could not be found");
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        return QStringLiteral("the firmware service did not answer in time");
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return QStringLiteral("the network proxy could not be used");
    default:
        return QStringLiteral("the firmware service could not be reached (check the network connection)");
    }
}

// ConnectionRefusedError (1) counts; ContentNotFoundError (203), Qt's code for a 404 answer, does
// not, so such an answer is returned with its status for the parser to judge.
bool isTransportLevelError(QNetworkReply::NetworkError error)
{
    // Qt numbers connection, proxy-less transport and TLS failures below 100;
    // answers with an HTTP status carry codes from 200 up.
    return error != QNetworkReply::NoError && int(error) < 100;
}

// A dynamic property marking a reply aborted by abortRequests, so _get can tell the caller's
// cancel from its own aborts for the size limit and the connect timer.
const char *const kAbortedProperty = "vantorAbortedByCaller";

} // namespace

FirmwareUpdateHttpClient::FirmwareUpdateHttpClient(QString baseUrl, QList<QSslCertificate> extraCaCertificates,
                                                   FirmwareHttpTimeouts timeouts)
    : m_baseUrl(std::move(baseUrl)), m_extraCaCertificates(std::move(extraCaCertificates)), m_timeouts(timeouts),
      m_network(std::make_unique<QNetworkAccessManager>())
{
    while (m_baseUrl.endsWith(QLatin1Char('/')))
        m_baseUrl.chop(1);
}

// Defined here, where QNetworkAccessManager is complete, because the unique_ptr member needs the
// full type to destroy it.
FirmwareUpdateHttpClient::~FirmwareUpdateHttpClient() = default;

void FirmwareUpdateHttpClient::abortRequests()
{
    for (const QPointer<QNetworkReply> &reply : std::as_const(m_inFlight)) {
        if (reply) {
            // The mark is set before abort() so it is already in place whenever _get reads it
            // after the reply finishes.
            reply->setProperty(kAbortedProperty, true);
            reply->abort();
        }
    }
}

QCoro::Task<FirmwareUpdateHttpClient::HttpAnswer> FirmwareUpdateHttpClient::_get(QByteArray pathAndQuery, HeaderList headers,
                                                                                  qint64 sizeLimit)
{
    // A non-empty result is the reason to refuse; the request fails before any network activity.
    if (auto problem = checkFirmwareServiceUrl(m_baseUrl)) {
        qCWarning(lcFirmware).noquote() << "FirmwareUpdate: refusing request:" << *problem;
        throw FirmwareUpdateException(*problem);
    }
    // The path and query must already be percent-encoded (downloadFirmware encodes the file name);
    // in strict mode Qt does not repair a malformed URL.
    const QUrl url = QUrl::fromEncoded(m_baseUrl.toUtf8() + pathAndQuery, QUrl::StrictMode);

    QNetworkRequest request(url);
    // Milliseconds of silence; the 300 s default is 300000, well inside int.
    request.setTransferTimeout(int(m_timeouts.idle.count()));
    // The relayed headers are the device's secrets: never carry them to another site.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // Starting from the default configuration keeps the system's CA certificates; the extra ones
    // are added to them.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    if (!m_extraCaCertificates.isEmpty())
        tls.addCaCertificates(m_extraCaCertificates);
    request.setSslConfiguration(tls);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);

    QPointer<QNetworkReply> reply = m_network->get(request);
    // Deletes the reply when _get ends, whether by result, by exception or by destruction of the
    // coroutine; deleteLater is used because the reply may still be inside one of its own signals.
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owner(reply.data(), [](QNetworkReply *r) {
        if (r)
            r->deleteLater();
    });
    m_inFlight.append(reply);
    // On exit, drops this reply and any other entry that has finished or been deleted, so
    // m_inFlight holds only open requests.
    const auto forget = qScopeGuard([this] { m_inFlight.removeIf([](const QPointer<QNetworkReply> &r) { return !r || r->isFinished(); }); });

    // Qt has an idle limit of its own but none for setting up the connection.
    bool connectTimedOut = false;
    // Every connection below has this local timer as sender or context object, so destroying it at
    // the end of _get disconnects them before the locals they capture by reference are gone.
    QTimer connectTimer;
    connectTimer.setSingleShot(true);
    QObject::connect(&connectTimer, &QTimer::timeout, reply.data(), [&connectTimedOut, reply] {
        connectTimedOut = true;
        if (reply)
            reply->abort();
    });
    // The first sign of an established connection (TLS up, headers, or data) stops the timer.
    const auto connected = [&connectTimer] { connectTimer.stop(); };
    QObject::connect(reply.data(), &QNetworkReply::encrypted, &connectTimer, connected);
    QObject::connect(reply.data(), &QNetworkReply::metaDataChanged, &connectTimer, connected);
    QObject::connect(reply.data(), &QNetworkReply::readyRead, &connectTimer, connected);
    connectTimer.start(m_timeouts.connect);

    // The body is taken as it arrives, into one buffer, and the transfer ends
    // as soon as it would pass the limit.
    QByteArray body;
    bool tooLarge = false;
    const auto refuse = [&tooLarge, reply] {
        tooLarge = true;
        if (reply)
            reply->abort();
    };
    // Checks before reading: with a limit of 1000, 900 bytes held and 200 available, 1100 exceeds
    // 1000 and the reply is aborted with nothing appended; a body of exactly the limit is
    // accepted.
    const auto take = [&body, &tooLarge, sizeLimit, reply, refuse] {
        if (!reply || tooLarge || !reply->isOpen())
            return;
        if (body.size() + reply->bytesAvailable() > sizeLimit)
            return refuse();
        body += reply->readAll();
    };
    QObject::connect(reply.data(), &QNetworkReply::readyRead, &connectTimer, take);
    // An announced Content-Length past the limit is refused before any body arrives; without that
    // header, only take enforces the limit.
    QObject::connect(reply.data(), &QNetworkReply::metaDataChanged, &connectTimer, [&tooLarge, sizeLimit, reply, refuse] {
        if (!reply || tooLarge)
            return;
        bool known = false;
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && announced > sizeLimit)
            refuse();
    });

    // An abort finishes the reply inside the aborting call (a signal handler of
    // the reply, the user's cancel): the completer resumes this request from
    // the event loop instead, once the caller has returned.
    Completer<bool> finished;
    QObject::connect(reply.data(), &QNetworkReply::finished, &connectTimer, [&finished] { finished.complete(true); });
    co_await finished.wait();
    connectTimer.stop();
    if (!reply)
        throw PlatformError(QStringLiteral("Firmware service request was abandoned"));
    // Checked first, because the abort that cancels also ends the reply, and the caller's cancel
    // must win over whatever else that abort left set.
    if (reply->property(kAbortedProperty).toBool())
        throw FirmwareUpdateError::cancelled();
    // Reads bytes that arrived with the finish but were not taken by a readyRead; after an abort
    // the reply is closed and this does nothing.
    take();
    if (tooLarge) {
        qCDebug(lcFirmware).noquote() << QStringLiteral("FirmwareUpdate: answer passed its limit of %1 bytes").arg(sizeLimit);
        throw FirmwareUpdateException(QStringLiteral("Firmware service response is larger than allowed"));
    }
    if (connectTimedOut) {
        throw FirmwareServiceUnreachable(QStringLiteral("Firmware service connection timed out"),
                                         causeOf(QNetworkReply::TimeoutError));
    }
    // With the same-origin policy, a redirect to another site fails with InsecureRedirectError.
    if (reply->error() == QNetworkReply::InsecureRedirectError || reply->error() == QNetworkReply::TooManyRedirectsError) {
        throw FirmwareServiceUnreachable(QStringLiteral("Firmware service redirect refused"),
                                         QStringLiteral("the firmware service redirected to another site"));
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No status means no HTTP answer came; an answer with an error status such as 500 passes on
    // with that status for the parser to judge.
    if (!status.isValid() || isTransportLevelError(reply->error())) {
        qCDebug(lcFirmware).noquote() << "FirmwareUpdate: request failed:" << reply->errorString();
        throw FirmwareServiceUnreachable(
                QStringLiteral("Firmware service request failed: %1").arg(reply->errorString().left(limits::quotedCharacters)),
                causeOf(reply->error()));
    }
    co_return HttpAnswer{status.toInt(), std::move(body)};
}

QCoro::Task<FirmwareHeaders> FirmwareUpdateHttpClient::requestServerChallenge()
{
    // The challenge request carries no headers; the parser turns the status and body into the
    // challenge values.
    const HttpAnswer answer = co_await _get(QByteArrayLiteral("/serverChallenge"), {}, limits::serverChallengeBytes);
    co_return parseServerChallengeAnswer(answer.status, answer.body);
}

QCoro::Task<AuthAndMetadataResponse> FirmwareUpdateHttpClient::getAuthAndFirmwareMetadata(FirmwareHeaders headers)
{
    HeaderList list;
    for (const auto &[key, value] : headers.entries())
        list.append({key.toUtf8(), value.toUtf8()});
    const HttpAnswer answer = co_await _get(QByteArrayLiteral("/authAndFirmwareMetadata"), list, limits::authAndMetadataBytes);
    co_return parseAuthAndMetadataAnswer(answer.status, answer.body);
}

QCoro::Task<FirmwareDownloadResponse> FirmwareUpdateHttpClient::downloadFirmware(FirmwareHeaders headers, QString fileName)
{
    // setRawHeader replaces an earlier value of the same name, so a relayed header named
    // Content-Type or Cache-Control overrides these two.
    HeaderList list{{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")},
                    {QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-cache")}};
    for (const auto &[key, value] : headers.entries())
        list.append({key.toUtf8(), value.toUtf8()});
    const QByteArray path = QByteArrayLiteral("/firmwareUpdate?vantor-firmware-file=") + encodeFirmwareFileQuery(fileName);
    HttpAnswer answer = co_await _get(path, list, limits::firmwareDownloadBytes);
    // The parsed payload replaces the body; the two are not held together longer than the parse.
    const QByteArray body = std::exchange(answer.body, {});
    co_return parseFirmwareDownloadAnswer(answer.status, body);
}

} // namespace vantor
