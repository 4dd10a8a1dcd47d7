#pragma once

#include <chrono>
#include <memory>

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QSslCertificate>
#include <QString>

#include <qcoro/qcorotask.h>

#include "firmware_headers.h"
#include "firmware_responses.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace vantor {

using namespace std::chrono_literals;

// Limits of the service client's HTTP connection. The defaults are the
// product's; tests shorten them.
struct FirmwareHttpTimeouts {
    // From the request until the TLS session is up.
    std::chrono::milliseconds connect = 120s;
    // Longest silence while a request or its answer is under way.
    std::chrono::milliseconds idle = 300s;
};

// Client of the firmware service's three endpoints. Keeps no state between
// calls besides its HTTP client and its open requests. Failures are
// FirmwareUpdateException with the service's status (and for an answer past
// its size limit), FirmwareServiceUnreachable for the network (time-outs,
// certificate errors, redirects to another origin), TypeError for answers that
// are not UTF-8 JSON of the expected shape. Answers are parsed by the
// functions of firmware_answer_parsing.h.
class FirmwareUpdateHttpClient {
public:
    // The base URL must be https://; any other is refused before a request is made.
    // extraCaCertificates are trusted besides the system's.
    explicit FirmwareUpdateHttpClient(QString baseUrl, QList<QSslCertificate> extraCaCertificates = {},
                                      FirmwareHttpTimeouts timeouts = {});
    ~FirmwareUpdateHttpClient();
    FirmwareUpdateHttpClient(const FirmwareUpdateHttpClient &) = delete;
    FirmwareUpdateHttpClient &operator=(const FirmwareUpdateHttpClient &) = delete;

    const QString &baseUrl() const { return m_baseUrl; }

    // The seven server challenge values, in their fixed order.
    QCoro::Task<FirmwareHeaders> requestServerChallenge();
    QCoro::Task<AuthAndMetadataResponse> getAuthAndFirmwareMetadata(FirmwareHeaders headers);
    QCoro::Task<FirmwareDownloadResponse> downloadFirmware(FirmwareHeaders headers, QString fileName);

    // Ends every open request at once; each fails with the cancelled FirmwareUpdateError.
    void abortRequests();

private:
    struct HttpAnswer {
        int status = 0;
        QByteArray body;
    };
    using HeaderList = QList<std::pair<QByteArray, QByteArray>>;

    // The answer, whose body may be at most sizeLimit bytes.
    QCoro::Task<HttpAnswer> _get(QByteArray pathAndQuery, HeaderList headers, qint64 sizeLimit);

    QString m_baseUrl;
    QList<QSslCertificate> m_extraCaCertificates;
    FirmwareHttpTimeouts m_timeouts;
    std::unique_ptr<QNetworkAccessManager> m_network;
    QList<QPointer<QNetworkReply>> m_inFlight;
};

} // namespace vantor
