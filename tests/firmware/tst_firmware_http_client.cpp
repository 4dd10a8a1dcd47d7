#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include "async_test.h"
#include "errors.h"
#include "firmware_update_exception.h"
#include "firmware_update_http_client.h"
#include "sim_firmware_crypto.h"
#include "sim_firmware_service.h"

using namespace vantor;
using namespace vantor::sim;
using vantor::test::runAsync;
namespace fh = vantor::firmware_header;

namespace {

const QString kSerial = QStringLiteral("100200345");

// What a failed call threw: its type and text form.
struct Failure {
    QString type;
    QString text;
};

template <typename T>
Failure failureOf(QCoro::Task<T> task)
{
    try {
        runAsync(std::move(task));
    } catch (const FirmwareUpdateException &e) {
        return {QStringLiteral("FirmwareUpdateException"), QString::fromUtf8(e.what())};
    } catch (const PlatformError &e) {
        return {QStringLiteral("PlatformError"), QString::fromUtf8(e.what())};
    } catch (const TypeError &e) {
        return {QStringLiteral("TypeError"), QString::fromUtf8(e.what())};
    } catch (const std::exception &e) {
        return {QStringLiteral("other"), QString::fromUtf8(e.what())};
    }
    return {QStringLiteral("none"), {}};
}

// The header map the update sequence would have built by the authentication
// step, with the device's part computed as the simulated device does.
FirmwareHeaders relayedHeaders(const FirmwareHeaders &challenge, bool forDownload)
{
    using namespace simcrypto;
    FirmwareHeaders headers = challenge;
    const QByteArray key = deviceKey(kSerial);
    const QByteArray deviceSalt = randomBase64(16).toLatin1();
    const QByteArray authSalt = randomBase64(16).toLatin1();
    const QByteArray authMessage =
            mac(key, {"A", challenge.value(fh::deviceAuthServerSalt)->toLatin1(), authSalt}).toBase64();
    headers.set(fh::deviceSerialNumber, kSerial);
    headers.set(fh::serverChallengeDeviceSalt, QString::fromLatin1(deviceSalt));
    headers.set(fh::serverChallengeDeviceSignature,
                macText(key, {"S", challenge.value(fh::serverChallengeServerSalt)->toLatin1(),
                              challenge.value(fh::serverChallengeMessage)->toLatin1(), deviceSalt}));
    headers.set(fh::deviceAuthDeviceSalt, QString::fromLatin1(authSalt));
    headers.set(fh::deviceAuthMessage, QString::fromLatin1(authMessage));
    if (forDownload) {
        headers.set(fh::deviceAuthSignature, macText(key, {"AS", authMessage, authSalt}));
        headers.set(fh::encryptionDeviceSalt, randomBase64(16));
    }
    return headers;
}

} // namespace

class FirmwareHttpClientTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SimFirmwareService> service;
    std::unique_ptr<FirmwareUpdateHttpClient> client;

    FirmwareHeaders challenge() { return runAsync(client->requestServerChallenge()); }

private Q_SLOTS:
    void init()
    {
        service = std::make_unique<SimFirmwareService>();
        QString error;
        QVERIFY2(service->start(&error), qPrintable(error));
        client = std::make_unique<FirmwareUpdateHttpClient>(service->baseUrl(), QSslCertificate::fromPath(service->caFile()));
    }
    void cleanup()
    {
        client.reset();
        service.reset();
    }

    void serverChallengeGivesTheSevenValuesInOrder()
    {
        const FirmwareHeaders values = challenge();
        QCOMPARE(values.keys(), fh::serverChallengeKeys);
        QCOMPARE(service->requests().size(), 1);
        QCOMPARE(service->requests().first().target, QByteArray("/production/serverChallenge"));
    }

    void serverChallengeFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("omitted");
        QTest::addColumn<QStringList>("wrongType");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        QTest::newRow("status 500") << 500 << QStringList() << QStringList() << "FirmwareUpdateException"
                                    << "FirmwareUpdateException: Server challenge request failed (HTTP 500)";
        QTest::newRow("one key missing, later ones present")
                << 0 << QStringList{fh::encryptionServerSalt} << QStringList() << "FirmwareUpdateException"
                << "FirmwareUpdateException: Missing required key: vantor-encryption-server-salt";
        QTest::newRow("several missing name the first in order")
                << 0 << QStringList{fh::serverChallengeSignature, fh::serverChallengeServerSalt} << QStringList()
                << "FirmwareUpdateException" << "FirmwareUpdateException: Missing required key: vantor-server-challenge-server-salt";
        QTest::newRow("wrong type") << 0 << QStringList() << QStringList{fh::serverChallengeTimestamp} << "TypeError"
                                    << "Server challenge value vantor-server-challenge-timestamp is a number, not a text";
    }
    void serverChallengeFailures()
    {
        QFETCH(int, status);
        QFETCH(QStringList, omitted);
        QFETCH(QStringList, wrongType);
        QFETCH(QString, type);
        QFETCH(QString, text);
        if (status)
            service->faults().statusForEndpoint[QStringLiteral("/serverChallenge")] = status;
        service->faults().omittedKeys = omitted;
        service->faults().wrongTypeKeys = wrongType;
        const Failure failure = failureOf(client->requestServerChallenge());
        QCOMPARE(failure.type, type);
        QCOMPARE(failure.text, text);
    }

    void authenticationRelaysEveryHeader()
    {
        const FirmwareHeaders headers = relayedHeaders(challenge(), false);
        const AuthAndMetadataResponse response = runAsync(client->getAuthAndFirmwareMetadata(headers));
        QVERIFY(!response.deviceAuthSignature.isEmpty());
        QCOMPARE(response.firmwareMetadata["latest"]["public"], Json("v1.5.0"));
        const auto &sent = service->requests().last().headers;
        for (const auto &[key, value] : headers.entries())
            QCOMPARE(sent.value(key.toUtf8()), value.toUtf8());
    }

    void authenticationFailures_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("text");
        const QString body250(250, QLatin1Char('b'));
        QTest::newRow("wrong relay is 401")
                << "relay" << "FirmwareUpdateException: Authentication request failed (HTTP 401): {\"message\":\"Unauthorized\",\"reason\":\"device signature does not match\"}";
        QTest::newRow("long 403 body is cut at 200")
                << "403" << "FirmwareUpdateException: Authentication request failed (HTTP 403): " + body250.left(200) + "...";
        QTest::newRow("no metadata") << "omit" << "FirmwareUpdateException: Missing authentication data in response";
        QTest::newRow("signature not a text") << "type" << "FirmwareUpdateException: Missing authentication data in response";
    }
    void authenticationFailures()
    {
        QFETCH(QString, fault);
        QFETCH(QString, text);
        FirmwareHeaders headers = relayedHeaders(challenge(), false);
        if (fault == QLatin1String("relay"))
            headers.set(fh::serverChallengeDeviceSignature, QStringLiteral("Zm9yZ2Vk"));
        if (fault == QLatin1String("403")) {
            service->faults().statusForEndpoint[QStringLiteral("/authAndFirmwareMetadata")] = 403;
            service->faults().statusBody = QByteArray(250, 'b');
        }
        if (fault == QLatin1String("omit"))
            service->faults().omittedKeys = {QStringLiteral("vantor-firmware-metadata")};
        if (fault == QLatin1String("type"))
            service->faults().wrongTypeKeys = {QStringLiteral("vantor-device-auth-signature")};
        const Failure failure = failureOf(client->getAuthAndFirmwareMetadata(headers));
        QCOMPARE(failure.type, QStringLiteral("FirmwareUpdateException"));
        QCOMPARE(failure.text, text);
    }

    void downloadEncodesTheFileNameAndSendsItsHeaders()
    {
        const FirmwareHeaders headers = relayedHeaders(challenge(), true);
        const FirmwareDownloadResponse download =
                runAsync(client->downloadFirmware(headers, QStringLiteral("VantorOne#1#0/VantorOne#1#0_v1.5.0.bin")));
        QVERIFY(!download.chunks().isEmpty());
        QCOMPARE(download.fileSize(), qint64(service->config().imageSize));
        const auto &request = service->requests().last();
        QCOMPARE(request.target, QByteArray("/production/firmwareUpdate?vantor-firmware-file="
                                            "VantorOne%231%230%2FVantorOne%231%230_v1.5.0.bin"));
        QCOMPARE(request.headers.value("content-type"), QByteArray("application/json"));
        QCOMPARE(request.headers.value("cache-control"), QByteArray("no-cache"));
        QCOMPARE(request.headers.value("vantor-encryption-device-salt"), headers.value(fh::encryptionDeviceSalt)->toUtf8());
    }

    void downloadPayloadForms_data()
    {
        QTest::addColumn<int>("payload");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        using P = SimFirmwareServiceFaults::Payload;
        QTest::newRow("object") << int(P::Object) << 0 << "";
        QTest::newRow("JSON text of an object") << int(P::Text) << 0 << "";
        QTest::newRow("number") << int(P::Number) << 0 << "FirmwareUpdateException: Unexpected firmware payload type";
        QTest::newRow("missing") << int(P::Missing) << 0 << "FirmwareUpdateException: Missing encrypted firmware in response";
        QTest::newRow("status 500 quotes the whole body")
                << int(P::Object) << 500 << "FirmwareUpdateException: Firmware download failed (HTTP 500): {\"message\":\"Simulated service failure\"}";
    }
    void downloadPayloadForms()
    {
        QFETCH(int, payload);
        QFETCH(int, status);
        QFETCH(QString, text);
        const FirmwareHeaders headers = relayedHeaders(challenge(), true);
        service->faults().payload = SimFirmwareServiceFaults::Payload(payload);
        if (status)
            service->faults().statusForEndpoint[QStringLiteral("/firmwareUpdate")] = status;
        const QString name = QStringLiteral("VantorOne#1#0/VantorOne#1#0_v1.5.0.bin");
        if (text.isEmpty()) {
            const FirmwareDownloadResponse download = runAsync(client->downloadFirmware(headers, name));
            QCOMPARE(download.nonce().size(), 16);
            QVERIFY(download.chunks().first()["tag"].is_string());
        } else {
            QCOMPARE(failureOf(client->downloadFirmware(headers, name)).text, text);
        }
    }

    void refusesAnythingButHttpsBeforeAnyRequest()
    {
        const QString plain = service->baseUrl().replace(QLatin1String("https://"), QLatin1String("http://"));
        FirmwareUpdateHttpClient insecure(plain, QSslCertificate::fromPath(service->caFile()));
        const Failure failure = failureOf(insecure.requestServerChallenge());
        QCOMPARE(failure.type, QStringLiteral("FirmwareUpdateException"));
        QVERIFY(failure.text.contains(QLatin1String("https://")));
        QVERIFY(service->requests().isEmpty());
    }

    void untrustedCertificateIsAFailure()
    {
        FirmwareUpdateHttpClient untrusting(service->baseUrl());
        const Failure failure = failureOf(untrusting.requestServerChallenge());
        QCOMPARE(failure.type, QStringLiteral("PlatformError"));
        QVERIFY(service->requests().isEmpty());
    }

    void silentServiceHitsTheIdleLimit()
    {
        service->faults().latency = 3s;
        FirmwareUpdateHttpClient impatient(service->baseUrl(), QSslCertificate::fromPath(service->caFile()),
                                           FirmwareHttpTimeouts{5s, 200ms});
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(failureOf(impatient.requestServerChallenge()).type, QStringLiteral("PlatformError"));
        QVERIFY(clock.elapsed() < 2500);
    }

    void stalledHandshakeHitsTheConnectionLimit()
    {
        // Accepts TCP connections and never says a word, so TLS never starts.
        QTcpServer mute;
        QVERIFY(mute.listen(QHostAddress::LocalHost, 0));
        FirmwareUpdateHttpClient impatient(QStringLiteral("https://127.0.0.1:%1/production").arg(mute.serverPort()), {},
                                           FirmwareHttpTimeouts{200ms, 60s});
        QElapsedTimer clock;
        clock.start();
        const Failure failure = failureOf(impatient.requestServerChallenge());
        QCOMPARE(failure.type, QStringLiteral("PlatformError"));
        QCOMPARE(failure.text, QStringLiteral("Firmware service connection timed out"));
        QVERIFY(clock.elapsed() < 5000);
    }
};

QTEST_GUILESS_MAIN(FirmwareHttpClientTest)
#include "tst_firmware_http_client.moc"
