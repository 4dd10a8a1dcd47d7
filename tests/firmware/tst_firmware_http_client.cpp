/*
 * Tests the firmware service's HTTP client against a local simulated HTTPS service, with a fresh
 * service and client for every test. Tests follow the three requests in order: server challenge,
 * authentication with metadata, then firmware download. They make the service answer with bad
 * statuses, missing or mistyped keys, and oversized, deeply nested or malformed bodies, then check
 * the exception type and text that come back. Other tests cover HTTPS-only URLs, certificate
 * trust, connection and idle limits, same-origin redirects, aborting, a background service start,
 * and writing fuzz seed files from real answers. failureOf turns a thrown exception into a
 * comparable type and text, and relayedHeaders supplies the signed device headers the later
 * requests need.
 */
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include "async_test.h"
#include "errors.h"
#include "firmware_answer_limits.h"
#include "firmware_failure_cause.h"
#include "firmware_update_error.h"
#include "firmware_update_exception.h"
#include "firmware_update_http_client.h"
#include "sim_firmware_crypto.h"
#include "sim_firmware_service.h"
#include "test_suite.h"

using namespace vantor;
using namespace vantor::sim;
using vantor::test::runAsync;
namespace fh = vantor::firmware_header;

namespace {

// The serial whose device key signs every relayed header, and which is also sent as the serial
// header, so the service can recompute the same signatures.
const QString kSerial = QStringLiteral("100200345");

// What a failed call threw: its type and text form.
struct Failure {
    QString type;
    QString text;
};

// Handlers are tried top to bottom, so an exception that matches an earlier clause is reported
// under that clause's name. Any other std::exception becomes "other", and a task that returns
// normally gives "none". For FirmwareServiceUnreachable the text is cause(), not what().
template <typename T>
Failure failureOf(QCoro::Task<T> task)
{
    try {
        runAsync(std::move(task));
    } catch (const FirmwareUpdateException &e) {
        return {QStringLiteral("FirmwareUpdateException"), QString::fromUtf8(e.what())};
    } catch (const FirmwareUpdateError &e) {
        return {QStringLiteral("FirmwareUpdateError"), QString::fromUtf8(e.what())};
    } catch (const FirmwareServiceUnreachable &e) {
        return {QStringLiteral("FirmwareServiceUnreachable"), e.cause()};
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
    // Starts from every challenge value, so the relayed map carries the service's own fields back
    // alongside the device's.
    FirmwareHeaders headers = challenge;
    // Precondition: the challenge must hold the auth server salt, server salt and message keys,
    // because their optional values are dereferenced without a check.
    const QByteArray key = deviceKey(kSerial);
    // Fresh random salts on each call, so two calls never produce the same headers.
    const QByteArray deviceSalt = randomBase64(16).toLatin1();
    const QByteArray authSalt = randomBase64(16).toLatin1();
    // The auth message is the Base64 MAC over "A", the service's auth salt and this call's auth
    // salt. The download signature below signs this same message again.
    const QByteArray authMessage =
            mac(key, {"A", challenge.value(fh::deviceAuthServerSalt)->toLatin1(), authSalt}).toBase64();
    headers.set(fh::deviceSerialNumber, kSerial);
    headers.set(fh::serverChallengeDeviceSalt, QString::fromLatin1(deviceSalt));
    headers.set(fh::serverChallengeDeviceSignature,
                macText(key, {"S", challenge.value(fh::serverChallengeServerSalt)->toLatin1(),
                              challenge.value(fh::serverChallengeMessage)->toLatin1(), deviceSalt}));
    headers.set(fh::deviceAuthDeviceSalt, QString::fromLatin1(authSalt));
    headers.set(fh::deviceAuthMessage, QString::fromLatin1(authMessage));
    // Only the download also needs the auth signature and an encryption salt. Authentication is
    // built with forDownload false.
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

    // Runs the first request to completion and returns its parsed values. Several tests begin with
    // it because the later requests relay these values.
    FirmwareHeaders challenge() { return runAsync(client->requestServerChallenge()); }

private Q_SLOTS:
    void init()
    {
        // A new service per test gives each test an empty request log and no leftover faults.
        service = std::make_unique<SimFirmwareService>();
        QString error;
        QVERIFY2(service->start(&error), qPrintable(error));
        // The client trusts only the service's own CA file, which is what lets it reach the
        // self-certified service.
        client = std::make_unique<FirmwareUpdateHttpClient>(service->baseUrl(), QSslCertificate::fromPath(service->caFile()));
    }
    void cleanup()
    {
        // The client is dropped before the service it points at.
        client.reset();
        service.reset();
    }

    void serverChallengeGivesTheSevenValuesInOrder()
    {
        const FirmwareHeaders values = challenge();
        QCOMPARE(values.keys(), fh::serverChallengeKeys);
        // Exactly one request proves the challenge needs no redirect or retry.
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
        // A status of 0 in a row means no status fault is set.
        QTest::newRow("status 500") << 500 << QStringList() << QStringList() << "FirmwareUpdateException"
                                    << "FirmwareUpdateException: Server challenge request failed (HTTP 500)";
        QTest::newRow("one key missing, later ones present")
                << 0 << QStringList{fh::encryptionServerSalt} << QStringList() << "FirmwareUpdateException"
                << "FirmwareUpdateException: Missing required key: vantor-encryption-server-salt";
        // The expected key is the second one omitted, so the reported key follows the challenge's
        // key order, not the order of the omitted list.
        QTest::newRow("several missing name the first in order")
                << 0 << QStringList{fh::serverChallengeSignature, fh::serverChallengeServerSalt} << QStringList()
                << "FirmwareUpdateException" << "FirmwareUpdateException: Missing required key: vantor-server-challenge-server-salt";
        // The wrong type surfaces as TypeError with a bare text, unlike the prefixed
        // FirmwareUpdateException texts.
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
        // Every relayed header must arrive at the service unchanged, byte for byte after UTF-8
        // encoding.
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
        // A 250-byte error body is quoted as its first 200 characters followed by "...".
        QTest::newRow("long 403 body is cut at 200")
                << "403" << "FirmwareUpdateException: Authentication request failed (HTTP 403): " + body250.left(200) + "...";
        QTest::newRow("no metadata") << "omit" << "FirmwareUpdateException: Missing authentication data in response";
        // A signature of the wrong type gives the same text as missing metadata.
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
        // The file name is percent-encoded in the query: each '#' becomes %23 and the '/' becomes
        // %2F.
        QCOMPARE(request.target, QByteArray("/production/firmwareUpdate?vantor-firmware-file="
                                            "VantorOne%231%230%2FVantorOne%231%230_v1.5.0.bin"));
        QCOMPARE(request.headers.value("content-type"), QByteArray("application/json"));
        QCOMPARE(request.headers.value("cache-control"), QByteArray("no-cache"));
        QCOMPARE(request.headers.value("vantor-encryption-device-salt"), headers.value(fh::encryptionDeviceSalt)->toUtf8());
    }

    // The payload enum is stored as an int column and cast back in the test. An empty text means
    // the download must succeed.
    void downloadPayloadForms_data()
    {
        QTest::addColumn<int>("payload");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        using P = SimFirmwareServiceFaults::Payload;
        QTest::newRow("object") << int(P::Object) << 0 << "";
        // The firmware may arrive either as a JSON object or as JSON text of one; both must parse
        // the same way.
        QTest::newRow("JSON text of an object") << int(P::Text) << 0 << "";
        QTest::newRow("number") << int(P::Number) << 0 << "FirmwareUpdateException: Unexpected firmware payload type";
        QTest::newRow("missing") << int(P::Missing) << 0 << "FirmwareUpdateException: Missing encrypted firmware in response";
        QTest::newRow("status 500 quotes the body")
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
            // A successful download always exposes a 16-byte nonce and chunks whose tag is a
            // string.
            QCOMPARE(download.nonce().size(), 16);
            QVERIFY(download.chunks().first()["tag"].is_string());
        } else {
            QCOMPARE(failureOf(client->downloadFirmware(headers, name)).text, text);
        }
    }

    void refusesAnythingButHttpsBeforeAnyRequest()
    {
        // Only the scheme changes, so the host, port and CA still match the running service.
        const QString plain = service->baseUrl().replace(QLatin1String("https://"), QLatin1String("http://"));
        FirmwareUpdateHttpClient insecure(plain, QSslCertificate::fromPath(service->caFile()));
        const Failure failure = failureOf(insecure.requestServerChallenge());
        QCOMPARE(failure.type, QStringLiteral("FirmwareUpdateException"));
        QVERIFY(failure.text.contains(QLatin1String("https://")));
        // The scheme is refused before any connection, so the service logs nothing.
        QVERIFY(service->requests().isEmpty());
    }

    void untrustedCertificateIsAFailure()
    {
        // No CA is passed, so the service's certificate cannot be verified and no request is ever
        // logged.
        FirmwareUpdateHttpClient untrusting(service->baseUrl());
        const Failure failure = failureOf(untrusting.requestServerChallenge());
        QCOMPARE(failure.type, QStringLiteral("FirmwareServiceUnreachable"));
        QCOMPARE(failure.text, QStringLiteral("the server's certificate is not trusted"));
        QVERIFY(service->requests().isEmpty());
    }

    void silentServiceHitsTheIdleLimit()
    {
        // The service waits 3 s before answering, while the second timeout field is 200 ms.
        service->faults().latency = 3s;
        FirmwareUpdateHttpClient impatient(service->baseUrl(), QSslCertificate::fromPath(service->caFile()),
                                           FirmwareHttpTimeouts{5s, 200ms});
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(failureOf(impatient.requestServerChallenge()).type, QStringLiteral("FirmwareServiceUnreachable"));
        // Failing in under 2.5 s, before the 3 s answer could arrive, shows the 200 ms limit
        // fired, not the reply.
        QVERIFY(clock.elapsed() < 2500);
    }

    void stalledHandshakeHitsTheConnectionLimit()
    {
        // Accepts TCP connections and never says a word, so TLS never starts.
        QTcpServer mute;
        // Port 0 lets the system pick a free port, which is then read back with serverPort().
        QVERIFY(mute.listen(QHostAddress::LocalHost, 0));
        // No CA is needed because the handshake never begins. Here the first timeout field is the
        // short one.
        FirmwareUpdateHttpClient impatient(QStringLiteral("https://127.0.0.1:%1/production").arg(mute.serverPort()), {},
                                           FirmwareHttpTimeouts{200ms, 60s});
        QElapsedTimer clock;
        clock.start();
        try {
            runAsync(impatient.requestServerChallenge());
            QFAIL("the request should time out");
        } catch (const FirmwareServiceUnreachable &e) {
            QCOMPARE(e.message(), QStringLiteral("Firmware service connection timed out"));
            QCOMPARE(e.cause(), QStringLiteral("the firmware service did not answer in time"));
        }
        // Well under the 60 s second limit, so the 200 ms connection limit is the one that ended
        // the request.
        QVERIFY(clock.elapsed() < 5000);
    }

    // Answers no service should send: each fails its step with a short text,
    // without a crash and without holding more than the step's limit.
    void untrustedAnswers_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("announceLength");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        // 100000 nested arrays, which is past the challenge's size limit, so the deep rows for the
        // other two requests use it.
        const QByteArray deep = "{\"a\":" + QByteArray(100000, '[') + QByteArray(100000, ']') + "}";
        const QString challenge = QStringLiteral("/serverChallenge");
        const QString auth = QStringLiteral("/authAndFirmwareMetadata");
        const QString download = QStringLiteral("/firmwareUpdate");
        // Within the challenge's 64 KiB.
        const QByteArray deepSmall = "{\"a\":" + QByteArray(30000, '[') + QByteArray(30000, ']') + "}";
        QTest::newRow("challenge nested 30000 deep") << challenge << deepSmall << true << "TypeError"
                                                      << "Firmware service response is nested too deeply";
        QTest::newRow("metadata nested 100000 deep")
                << auth << "{\"vantor-device-auth-signature\":\"c2ln\",\"vantor-firmware-metadata\":" + deep + "}" << true
                << "TypeError" << "Firmware service response is nested too deeply";
        QTest::newRow("firmware text nested 100000 deep")
                << download << "{\"vantor-encrypted-firmware\":\"{\\\"a\\\":" + QByteArray(100000, '[') + "\"}" << true
                << "TypeError" << "Encrypted firmware text is not a JSON object of the expected form";
        const QString tooLarge = QStringLiteral("FirmwareUpdateException: Firmware service response is larger than allowed");
        // Each limit row is one byte (4096 for the firmware) past its limit. With the length
        // announced the size can be refused up front; unannounced, it must be caught while the
        // body is read.
        QTest::newRow("challenge past its limit, announced")
                << challenge << QByteArray(firmware_answer_limits::serverChallengeBytes + 1, ' ') << true
                << "FirmwareUpdateException" << tooLarge;
        QTest::newRow("metadata past its limit, unannounced")
                << auth << QByteArray(firmware_answer_limits::authAndMetadataBytes + 1, ' ') << false
                << "FirmwareUpdateException" << tooLarge;
        QTest::newRow("firmware past its limit, unannounced")
                << download << QByteArray(firmware_answer_limits::firmwareDownloadBytes + 4096, ' ') << false
                << "FirmwareUpdateException" << tooLarge;
        // 60000 bytes fits under the challenge limit, and the expected text shows a body that is
        // not JSON is not quoted back.
        QTest::newRow("large body that is not JSON is not quoted")
                << challenge << QByteArray(60000, 'x') << true << "TypeError" << "Firmware service response is not valid JSON";
        // The value holds a byte that is not valid UTF-8.
        QTest::newRow("not UTF-8") << challenge << QByteArray("{\"a\":\"\xff\"}") << true << "TypeError"
                                   << "Firmware service response is not valid UTF-8";
    }
    void untrustedAnswers()
    {
        QFETCH(QString, endpoint);
        QFETCH(QByteArray, body);
        QFETCH(bool, announceLength);
        QFETCH(QString, type);
        QFETCH(QString, text);
        // The chosen body replaces whatever the endpoint would normally send.
        service->faults().bodyForEndpoint[endpoint] = body;
        service->faults().omitContentLength = !announceLength;
        // The service already holds its own copy, so the large local fixture is freed before the
        // request runs.
        body.clear();
        Failure failure;
        if (endpoint == QLatin1String("/serverChallenge"))
            failure = failureOf(client->requestServerChallenge());
        else if (endpoint == QLatin1String("/authAndFirmwareMetadata"))
            failure = failureOf(client->getAuthAndFirmwareMetadata({}));
        else
            failure = failureOf(client->downloadFirmware({}, QStringLiteral("VantorOne#1#0/VantorOne#1#0_v1.5.0.bin")));
        QCOMPARE(failure.type, type);
        QCOMPARE(failure.text, text);
    }

    void errorBodiesAreQuotedShortAndWithoutControlCharacters()
    {
        service->faults().statusForEndpoint[QStringLiteral("/firmwareUpdate")] = 500;
        // The body begins with a control byte and has a newline after "wiped", followed by 1 MiB
        // of 'z'.
        service->faults().statusBody = "\x1b[2Jwiped\n" + QByteArray(1024 * 1024, 'z');
        const Failure failure = failureOf(client->downloadFirmware({}, QStringLiteral("x.bin")));
        // Worked count: the replacement character, "[2Jwiped" (8 characters) and a second
        // replacement character make 10, and 190 'z' bring the total to the 200-character cut,
        // followed by "...".
        QCOMPARE(failure.text, QStringLiteral("FirmwareUpdateException: Firmware download failed (HTTP 500): ")
                         + QChar(QChar::ReplacementCharacter) + QStringLiteral("[2Jwiped") + QChar(QChar::ReplacementCharacter)
                         + QString(200 - 10, QLatin1Char('z')) + QStringLiteral("..."));
    }

    void redirectsStayOnTheSameOrigin()
    {
        // Same origin: followed.
        service->faults().redirectOnceForEndpoint[QStringLiteral("/serverChallenge")] =
                service->baseUrl() + QStringLiteral("/serverChallenge");
        QCOMPARE(challenge().keys(), fh::serverChallengeKeys);
        // Two requests are logged: the redirecting one and the followed one.
        QCOMPARE(service->requests().size(), 2);

        // Another origin (another port is another origin): refused before any
        // request reaches it, so the relayed headers stay home.
        SimFirmwareService elsewhere;
        QString error;
        QVERIFY2(elsewhere.start(&error), qPrintable(error));
        service->faults().redirectOnceForEndpoint[QStringLiteral("/authAndFirmwareMetadata")] =
                elsewhere.baseUrl() + QStringLiteral("/authAndFirmwareMetadata");
        FirmwareHeaders headers;
        headers.set(fh::deviceSerialNumber, kSerial);
        const Failure failure = failureOf(client->getAuthAndFirmwareMetadata(headers));
        QCOMPARE(failure.type, QStringLiteral("FirmwareServiceUnreachable"));
        QCOMPARE(failure.text, QStringLiteral("the firmware service redirected to another site"));
        // The other service logs nothing, so the serial header never left the first origin.
        QVERIFY(elsewhere.requests().isEmpty());
    }

    // The application's start does not wait for the certificates: the service
    // listens at once and serves once they are made.
    void serviceStartedInTheBackgroundAnswersOnceServing()
    {
        SimFirmwareService background;
        QString error;
        // Listening starts at once, while serving waits until the certificates are made, which can
        // take up to 20 s here.
        QVERIFY2(background.startInBackground(&error), qPrintable(error));
        QVERIFY(background.isListening());
        QSignalSpy serving(&background, &SimFirmwareService::serving);
        QVERIFY(serving.wait(20000));
        FirmwareUpdateHttpClient backgroundClient(background.baseUrl(), QSslCertificate::fromPath(background.caFile()));
        // Only after serving is signalled does a request succeed, and it is the first one logged.
        QCOMPARE(runAsync(backgroundClient.requestServerChallenge()).keys(), fh::serverChallengeKeys);
        QCOMPARE(background.requests().size(), 1);
    }

    // The application takes the port before its first frame and sets up TLS
    // after it: the address stays the same, and is served.
    void reservedPortIsKeptWhenServing()
    {
        SimFirmwareService background;
        QString error;
        QVERIFY2(background.reservePort(&error), qPrintable(error));
        QVERIFY(background.isListening());
        const QString url = background.baseUrl();
        QSignalSpy serving(&background, &SimFirmwareService::serving);
        QVERIFY2(background.startInBackground(&error), qPrintable(error));
        QVERIFY(serving.wait(20000));
        // Starting in the background after reservePort keeps the reserved address.
        QCOMPARE(background.baseUrl(), url);
        FirmwareUpdateHttpClient backgroundClient(url, QSslCertificate::fromPath(background.caFile()));
        QCOMPARE(runAsync(backgroundClient.requestServerChallenge()).keys(), fh::serverChallengeKeys);
    }

    // Regenerates the fuzz targets' seed corpora (fuzz/corpus/<target>/) from
    // this service's real answers when VANTOR_FUZZ_SEED_DIR names the corpus
    // folder. A seed is the status selector byte (0: status 200) and the body.
    void writeFuzzSeeds()
    {
        const QString root = qEnvironmentVariable("VANTOR_FUZZ_SEED_DIR");
        if (root.isEmpty())
            QSKIP("VANTOR_FUZZ_SEED_DIR is not set");
        // Each seed is written as one selector byte followed by the raw body, under
        // root/target/name. The directory is created if absent.
        const auto save = [&root](const char *target, const char *name, const QByteArray &body, char selector = 0) {
            QDir().mkpath(root + QLatin1Char('/') + QLatin1String(target));
            QFile file(root + QLatin1Char('/') + QLatin1String(target) + QLatin1Char('/') + QLatin1String(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(1, selector) + body);
        };
        // A smaller image and chunk size keep the download seeds short.
        service->config().imageSize = 300;
        service->config().chunkSize = 128;
        // Each answer rebuilt from its parsed result: the members and values the service sent.
        const FirmwareHeaders values = challenge();
        Json challengeJson = Json::object();
        // Rebuilds a challenge body from the parsed values, every value as a JSON string.
        for (const auto &[key, value] : values.entries())
            challengeJson[key.toStdString()] = value.toStdString();
        save("fuzz_server_challenge_answer", "challenge", QByteArray::fromStdString(challengeJson.dump()));
        // The nonzero selector bytes go with the bodies saved as the status500 and status401
        // seeds.
        save("fuzz_server_challenge_answer", "status500", "{\"message\":\"Simulated service failure\"}", char(255));

        const FirmwareHeaders headers = relayedHeaders(values, false);
        const AuthAndMetadataResponse auth = runAsync(client->getAuthAndFirmwareMetadata(headers));
        const Json authJson{{"vantor-device-auth-signature", auth.deviceAuthSignature.toStdString()},
                            {"vantor-firmware-metadata", auth.firmwareMetadata}};
        save("fuzz_auth_metadata_answer", "metadata", QByteArray::fromStdString(authJson.dump()));
        save("fuzz_auth_metadata_answer", "status401",
             "{\"message\":\"Unauthorized\",\"reason\":\"device signature does not match\"}", char(220));

        // A fresh challenge, because the download's headers are built from new salts.
        const FirmwareHeaders downloadHeaders = relayedHeaders(challenge(), true);
        const FirmwareDownloadResponse download =
                runAsync(client->downloadFirmware(downloadHeaders, QStringLiteral("VantorOne#1#0/VantorOne#1#0_v1.5.0.bin")));
        const Json object{{"vantor-encrypted-firmware", download.encryptedFirmware()}};
        // The second seed carries the same firmware object dumped to JSON text, matching the two
        // payload forms the client accepts.
        const Json text{{"vantor-encrypted-firmware", download.encryptedFirmware().dump()}};
        save("fuzz_firmware_download_answer", "object", QByteArray::fromStdString(object.dump()));
        save("fuzz_firmware_download_answer", "text", QByteArray::fromStdString(text.dump()));
    }

    void abortEndsASlowRequestAtOnce()
    {
        // A 300 s latency means only the abort can end this request within the test's limit.
        service->faults().latency = 300s;
        // The single shot runs once runAsync spins the event loop. The poll then waits every 10 ms
        // until the service has logged the request, aborts, and deletes itself.
        QTimer::singleShot(0, [this] {
            // Once the request is on its way.
            auto *poll = new QTimer;
            QObject::connect(poll, &QTimer::timeout, poll, [this, poll] {
                if (service->requests().isEmpty())
                    return;
                client->abortRequests();
                poll->deleteLater();
            });
            poll->start(10);
        });
        QElapsedTimer clock;
        clock.start();
        const Failure failure = failureOf(client->requestServerChallenge());
        QCOMPARE(failure.type, QStringLiteral("FirmwareUpdateError"));
        // An abort surfaces as a cancelled FirmwareUpdateError with an empty message, not as an
        // unreachable-service failure.
        QCOMPARE(failure.text, QStringLiteral("FirmwareUpdateError(cancelled): "));
        QVERIFY(clock.elapsed() < 15000);
    }
};

// The moc output is included after this because the Q_OBJECT class is declared in this .cpp.
VANTOR_TEST_GUILESS_MAIN(FirmwareHttpClientTest)
#include "tst_firmware_http_client.moc"
