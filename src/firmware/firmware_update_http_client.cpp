#include "firmware_update_http_client.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslConfiguration>
#include <QStringDecoder>
#include <QTimer>

#include <qcoro/qcoronetworkreply.h>

#include "errors.h"
#include "firmware_logging.h"
#include "firmware_service_settings.h"
#include "firmware_update_exception.h"
#include "firmware_selection.h"

namespace vantor {

namespace {

// The longest service body quoted in an authentication failure.
constexpr qsizetype kQuotedBodyLimit = 200;

QString decodeUtf8Strict(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        throw TypeError(QStringLiteral("Firmware service response is not valid UTF-8"));
    return text;
}

Json decodeJsonObject(const QByteArray &body)
{
    const QByteArray utf8 = decodeUtf8Strict(body).toUtf8();
    Json parsed;
    try {
        parsed = Json::parse(utf8.constBegin(), utf8.constEnd());
    } catch (const Json::exception &e) {
        throw TypeError(QStringLiteral("Firmware service response is not valid JSON: %1").arg(QString::fromUtf8(e.what())));
    }
    if (!parsed.is_object())
        throw TypeError(QStringLiteral("Firmware service response is not a JSON object"));
    return parsed;
}

QString jsonTypeName(const Json &value) { return QString::fromUtf8(value.type_name()); }

bool isTransportLevelError(QNetworkReply::NetworkError error)
{
    // Qt numbers connection, proxy-less transport and TLS failures below 100;
    // answers with an HTTP status carry codes from 200 up.
    return error != QNetworkReply::NoError && int(error) < 100;
}

} // namespace

FirmwareUpdateHttpClient::FirmwareUpdateHttpClient(QString baseUrl, QList<QSslCertificate> extraCaCertificates,
                                                   FirmwareHttpTimeouts timeouts)
    : m_baseUrl(std::move(baseUrl)), m_extraCaCertificates(std::move(extraCaCertificates)), m_timeouts(timeouts),
      m_network(std::make_unique<QNetworkAccessManager>())
{
    while (m_baseUrl.endsWith(QLatin1Char('/')))
        m_baseUrl.chop(1);
}

FirmwareUpdateHttpClient::~FirmwareUpdateHttpClient() = default;

QCoro::Task<FirmwareUpdateHttpClient::HttpAnswer> FirmwareUpdateHttpClient::_get(QByteArray pathAndQuery, HeaderList headers)
{
    if (auto problem = checkFirmwareServiceUrl(m_baseUrl)) {
        qCWarning(lcFirmware).noquote() << "FirmwareUpdate: refusing request:" << *problem;
        throw FirmwareUpdateException(*problem);
    }
    const QUrl url = QUrl::fromEncoded(m_baseUrl.toUtf8() + pathAndQuery, QUrl::StrictMode);

    QNetworkRequest request(url);
    request.setTransferTimeout(int(m_timeouts.idle.count()));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    if (!m_extraCaCertificates.isEmpty())
        tls.addCaCertificates(m_extraCaCertificates);
    request.setSslConfiguration(tls);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);

    QPointer<QNetworkReply> reply = m_network->get(request);
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owner(reply.data(), [](QNetworkReply *r) {
        if (r)
            r->deleteLater();
    });

    // Qt has an idle limit of its own but none for setting up the connection.
    bool connectTimedOut = false;
    QTimer connectTimer;
    connectTimer.setSingleShot(true);
    QObject::connect(&connectTimer, &QTimer::timeout, reply.data(), [&connectTimedOut, reply] {
        connectTimedOut = true;
        if (reply)
            reply->abort();
    });
    const auto connected = [&connectTimer] { connectTimer.stop(); };
    QObject::connect(reply.data(), &QNetworkReply::encrypted, &connectTimer, connected);
    QObject::connect(reply.data(), &QNetworkReply::metaDataChanged, &connectTimer, connected);
    QObject::connect(reply.data(), &QNetworkReply::readyRead, &connectTimer, connected);
    connectTimer.start(m_timeouts.connect);

    co_await reply.data();
    connectTimer.stop();
    if (!reply)
        throw PlatformError(QStringLiteral("Firmware service request was abandoned"));

    if (connectTimedOut)
        throw PlatformError(QStringLiteral("Firmware service connection timed out"));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || isTransportLevelError(reply->error()))
        throw PlatformError(QStringLiteral("Firmware service request failed: %1").arg(reply->errorString()));
    co_return HttpAnswer{status.toInt(), reply->readAll()};
}

QCoro::Task<FirmwareHeaders> FirmwareUpdateHttpClient::requestServerChallenge()
{
    const HttpAnswer answer = co_await _get(QByteArrayLiteral("/serverChallenge"), {});
    if (answer.status != 200)
        throw FirmwareUpdateException(QStringLiteral("Server challenge request failed (HTTP %1)").arg(answer.status));
    const Json object = decodeJsonObject(answer.body);

    FirmwareHeaders values;
    for (const QString &key : firmware_header::serverChallengeKeys) {
        const auto it = object.find(key.toStdString());
        if (it == object.end() || it->is_null())
            throw FirmwareUpdateException(QStringLiteral("Missing required key: ") + key);
        if (!it->is_string())
            throw TypeError(QStringLiteral("Server challenge value %1 is a %2, not a text").arg(key, jsonTypeName(*it)));
        values.set(key, QString::fromStdString(it->get<std::string>()));
    }
    co_return values;
}

QCoro::Task<AuthAndMetadataResponse> FirmwareUpdateHttpClient::getAuthAndFirmwareMetadata(FirmwareHeaders headers)
{
    HeaderList list;
    for (const auto &[key, value] : headers.entries())
        list.append({key.toUtf8(), value.toUtf8()});
    const HttpAnswer answer = co_await _get(QByteArrayLiteral("/authAndFirmwareMetadata"), list);
    QString body = decodeUtf8Strict(answer.body);

    if (answer.status == 200) {
        const Json object = decodeJsonObject(answer.body);
        const auto signature = object.find("vantor-device-auth-signature");
        const auto metadata = object.find("vantor-firmware-metadata");
        if (signature == object.end() || !signature->is_string() || metadata == object.end() || !metadata->is_object())
            throw FirmwareUpdateException(QStringLiteral("Missing authentication data in response"));
        co_return AuthAndMetadataResponse{QString::fromStdString(signature->get<std::string>()), *metadata};
    }
    if (body.size() > kQuotedBodyLimit)
        body = body.left(kQuotedBodyLimit) + QStringLiteral("...");
    throw FirmwareUpdateException(QStringLiteral("Authentication request failed (HTTP %1): %2").arg(answer.status).arg(body));
}

QCoro::Task<FirmwareDownloadResponse> FirmwareUpdateHttpClient::downloadFirmware(FirmwareHeaders headers, QString fileName)
{
    HeaderList list{{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")},
                    {QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-cache")}};
    for (const auto &[key, value] : headers.entries())
        list.append({key.toUtf8(), value.toUtf8()});
    const QByteArray path = QByteArrayLiteral("/firmwareUpdate?vantor-firmware-file=") + encodeFirmwareFileQuery(fileName);
    const HttpAnswer answer = co_await _get(path, list);

    if (answer.status != 200) {
        throw FirmwareUpdateException(
                QStringLiteral("Firmware download failed (HTTP %1): %2").arg(answer.status).arg(decodeUtf8Strict(answer.body)));
    }
    const Json object = decodeJsonObject(answer.body);
    const auto payload = object.find("vantor-encrypted-firmware");
    if (payload == object.end() || payload->is_null())
        throw FirmwareUpdateException(QStringLiteral("Missing encrypted firmware in response"));
    if (payload->is_object())
        co_return FirmwareDownloadResponse(*payload);
    if (!payload->is_string())
        throw FirmwareUpdateException(QStringLiteral("Unexpected firmware payload type"));

    const std::string text = payload->get<std::string>();
    Json inner;
    try {
        inner = Json::parse(text);
    } catch (const Json::exception &e) {
        throw TypeError(QStringLiteral("Encrypted firmware text is not valid JSON: %1").arg(QString::fromUtf8(e.what())));
    }
    if (!inner.is_object())
        throw TypeError(QStringLiteral("Encrypted firmware text is not a JSON object"));
    co_return FirmwareDownloadResponse(std::move(inner));
}

} // namespace vantor
