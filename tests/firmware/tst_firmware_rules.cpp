/*
 * Checks the firmware update's pure rules with Qt Test data-driven cases: version parsing and
 * ordering, choosing the target and next upgrade step from release metadata, device type and file
 * names from a serial, reading download answers, turning errors into codes and user text, service
 * settings, and the limits on service answers. Each `_data` slot fills a table, and the slot of
 * the same name without the suffix runs once per row, fetching the columns by name and type. Apart
 * from the chainMetadata helper the slots share nothing; each builds its own objects.
 */
#include <QCommandLineParser>
#include <QTemporaryFile>
#include <QtTest>

#include "firmware_answer_limits.h"
#include "firmware_answer_parsing.h"
#include "firmware_responses.h"
#include "firmware_selection.h"
#include "firmware_service_settings.h"
#include "firmware_update_error.h"
#include "firmware_update_exception.h"
#include "firmware_version.h"
#include "errors.h"
#include "test_suite.h"

using namespace vantor;

// Registers FirmwareVersion with the meta-type system, which QTest::addColumn needs before the
// type can be a column of a data table.
Q_DECLARE_METATYPE(vantor::FirmwareVersion)

namespace {

// Builds a release chain for nextUpgradeVersion_data: public latest is v1.3.0, which needs at
// least v1.2.0, which needs v1.1.0; dev latest v1.4.0 has an empty min_upgrade, so any version may
// move to it directly.
Json chainMetadata()
{
    return Json::parse(R"({
        "latest": {"dev": "v1.4.0", "public": "v1.3.0"},
        "releases": {
            "v1.3.0": {"min_upgrade": "v1.2.0"},
            "v1.2.0": {"min_upgrade": "v1.1.0"},
            "v1.4.0": {"min_upgrade": ""}
        }})");
}

} // namespace

class FirmwareRulesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parseVersion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<FirmwareVersion>("expected");
        // The rows fix the parsing rules: a leading "v" is optional, the number after "-" or "+"
        // becomes the build, missing minor or patch parts read as 0, a fourth dotted part is
        // ignored, a non-numeric part such as "x" or "rc1" becomes 0 while the other parts are
        // kept, and both empty text and "v0.0" give the same value as a default-constructed
        // version.
        QTest::newRow("plain") << "v1.4.2" << FirmwareVersion{1, 4, 2, 0};
        QTest::newRow("git describe") << "v1.4.2-17-g3abc" << FirmwareVersion{1, 4, 2, 17};
        QTest::newRow("plus build") << "1.4.2+5" << FirmwareVersion{1, 4, 2, 5};
        QTest::newRow("two parts") << "v2.0" << FirmwareVersion{2, 0, 0, 0};
        QTest::newRow("empty") << "" << FirmwareVersion{};
        QTest::newRow("zero") << "v0.0" << FirmwareVersion{};
        QTest::newRow("release candidate") << "1.2.3-rc1" << FirmwareVersion{1, 2, 3, 0};
        QTest::newRow("extra pieces") << "1.2.3.4" << FirmwareVersion{1, 2, 3, 0};
        QTest::newRow("garbage piece") << "1.x.3" << FirmwareVersion{1, 0, 3, 0};
    }
    void parseVersion()
    {
        QFETCH(QString, text);
        QFETCH(FirmwareVersion, expected);
        const FirmwareVersion v = vantor::parseVersion(text);
        // Compares the four fields as tuples, so a mismatch in any one of them, the build
        // included, fails the row.
        QCOMPARE(std::tuple(v.major, v.minor, v.patch, v.build),
                 std::tuple(expected.major, expected.minor, expected.patch, expected.build));
    }

    void versionOrderComparesBuildLast()
    {
        // Build only breaks ties: v1.3.0 sorts below v1.3.0 build 5, yet build 99 of v1.2.9 still
        // sorts below v1.3.0 because minor is compared before build. toVersionText drops the build
        // and the git hash.
        QVERIFY(vantor::parseVersion("v1.3.0") < vantor::parseVersion("v1.3.0-5"));
        QVERIFY(vantor::parseVersion("v1.2.9+99") < vantor::parseVersion("v1.3.0"));
        QCOMPARE(vantor::parseVersion("v1.3.0-5-gabc").toVersionText(), QStringLiteral("v1.3.0"));
    }

    void targetVersion_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<QString>("deviceType");
        QTest::addColumn<QString>("expected");
        const QString both = R"({"latest":{"dev":"v2.0.0","public":"v1.9.0"}})";
        // Production and Demo devices read the "public" channel and Development the "dev" channel;
        // a missing "latest" object or a missing channel yields "v0.0".
        QTest::newRow("production reads public") << both << "Production" << "v1.9.0";
        QTest::newRow("demo reads public") << both << "Demo" << "v1.9.0";
        QTest::newRow("development reads dev") << both << "Development" << "v2.0.0";
        QTest::newRow("no latest") << R"({"releases":{}})" << "Production" << "v0.0";
        QTest::newRow("channel missing") << R"({"latest":{"dev":"v2.0.0"}})" << "Production" << "v0.0";
    }
    void targetVersion()
    {
        QFETCH(QString, metadata);
        QFETCH(QString, deviceType);
        QFETCH(QString, expected);
        QCOMPARE(getTargetVersion(Json::parse(metadata.toStdString()), deviceType), expected);
    }

    void nextUpgradeVersion_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<QString>("deviceType");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("expected");
        const QString chain = QString::fromStdString(chainMetadata().dump());
        // Traces with chainMetadata for Production (target v1.3.0): from v1.0.0, v1.3.0 needs
        // v1.2.0 and v1.2.0 needs v1.1.0, neither met, and v1.1.0 has no release entry, so v1.1.0
        // is offered; from v1.1.0 the requirement of v1.2.0 is met, so v1.2.0; from v1.2.5 the
        // target's own v1.2.0 requirement is met, so v1.3.0.
        QTest::newRow("climbs to the first reachable step") << chain << "Production" << "v1.0.0" << "v1.1.0";
        QTest::newRow("min_upgrade met one step down") << chain << "Production" << "v1.1.0" << "v1.2.0";
        QTest::newRow("min_upgrade met at the target") << chain << "Production" << "v1.2.5" << "v1.3.0";
        QTest::newRow("empty min_upgrade") << chain << "Development" << "v1.0.0" << "v1.4.0";
        // A current version at or above the target comes back as it is but written without its
        // build: v1.3.0-5 gives "v1.3.0" and v1.5.1 gives "v1.5.1".
        QTest::newRow("already newest writes current without build")
                << chain << "Production" << "v1.3.0-5" << "v1.3.0";
        QTest::newRow("newer than target") << chain << "Production" << "v1.5.1" << "v1.5.1";
        // Without a "releases" object nothing is offered and the current version comes back; with
        // an empty one the target has no requirement and is offered directly.
        QTest::newRow("no releases") << R"({"latest":{"public":"v1.3.0"}})" << "Production" << "v1.0.0" << "v1.0.0";
        QTest::newRow("target without release entry") << R"({"latest":{"public":"v1.3.0"},"releases":{}})"
                                                       << "Production" << "v1.0.0" << "v1.3.0";
        // v3.0.0 and v2.0.0 each require the other, so walking down the chain never reaches a met
        // requirement; the expected result is the current version rather than either release.
        QTest::newRow("loop ends with current")
                << R"({"latest":{"public":"v3.0.0"},"releases":{"v3.0.0":{"min_upgrade":"v2.0.0"},"v2.0.0":{"min_upgrade":"v3.0.0"}}})"
                << "Production" << "v1.0.0" << "v1.0.0";
        // Without "latest" the target is v0.0, below any real current version, so the current
        // version is returned.
        QTest::newRow("no latest offers nothing") << R"({"releases":{"v9.0.0":{}}})" << "Production" << "v1.0.0" << "v1.0.0";
    }
    void nextUpgradeVersion()
    {
        QFETCH(QString, metadata);
        QFETCH(QString, deviceType);
        QFETCH(QString, current);
        QFETCH(QString, expected);
        QCOMPARE(getNextUpgradeVersion(Json::parse(metadata.toStdString()), deviceType, vantor::parseVersion(current)), expected);
    }

    void deviceType_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("expected");
        // The digit in the millions place decides: 1 gives Demo, 2 gives Development, and anything
        // else, including serials too short to have that digit or an empty one, gives Production;
        // 31000000 has 1 there and is Demo.
        QTest::newRow("six digits") << "123456" << "Production";
        QTest::newRow("seven, millions 1") << "1000000" << "Demo";
        QTest::newRow("seven, millions 2") << "2000000" << "Development";
        QTest::newRow("eight, millions 1") << "31000000" << "Demo";
        QTest::newRow("eight, millions 2") << "12000000" << "Development";
        QTest::newRow("millions 3") << "13000000" << "Production";
        QTest::newRow("empty") << "" << "Production";
    }
    void deviceType()
    {
        QFETCH(QString, serial);
        QFETCH(QString, expected);
        QCOMPARE(determineDeviceType(serial), expected);
    }

    void fileNameAndQuery_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("query");
        // The serial becomes the two numbers after the "#" signs, e.g. 21000456 gives #2#1, 5
        // gives #5#0 and an empty serial #0#0; the name is the folder "prefix#a#b", a "/", the
        // same stem, "_" and the version, then ".bin".
        QTest::newRow("connect") << "21000456" << "VantorConnect" << "v1.3.0"
                                 << "VantorConnect#2#1/VantorConnect#2#1_v1.3.0.bin"
                                 << QByteArray("VantorConnect%232%231%2FVantorConnect%232%231_v1.3.0.bin");
        QTest::newRow("single digit") << "5" << "VantorOne" << "v1.0.0" << "VantorOne#5#0/VantorOne#5#0_v1.0.0.bin"
                                      << QByteArray("VantorOne%235%230%2FVantorOne%235%230_v1.0.0.bin");
        QTest::newRow("empty serial") << "" << "VantorOne" << "v1" << "VantorOne#0#0/VantorOne#0#0_v1.bin"
                                      << QByteArray("VantorOne%230%230%2FVantorOne%230%230_v1.bin");
        // Both the plus sign and the space in the version come out as %2B, while "~" is left as it
        // is.
        QTest::newRow("plus and space") << "10" << "VantorOne" << "v1.0.0+2 b~" << "VantorOne#1#0/VantorOne#1#0_v1.0.0+2 b~.bin"
                                        << QByteArray("VantorOne%231%230%2FVantorOne%231%230_v1.0.0%2B2%2Bb~.bin");
    }
    void fileNameAndQuery()
    {
        QFETCH(QString, serial);
        QFETCH(QString, prefix);
        QFETCH(QString, version);
        QFETCH(QString, name);
        QFETCH(QByteArray, query);
        QCOMPARE(buildFirmwareFilename(serial, prefix, version), name);
        QCOMPARE(encodeFirmwareFileQuery(name), query);
    }

    void downloadGetters_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<qint64>("fileSize");
        QTest::addColumn<QString>("nonce");
        QTest::addColumn<int>("chunks");
        // "filesize" is read from an integer, from a real by truncation (1024.9 gives 1024) or
        // from decimal text; unparsable text, a missing key or any other JSON type gives -1. A
        // missing nonce reads as empty, and chunks counts the entries of a "data" array, 0 when
        // "data" is absent or not an array.
        QTest::newRow("integer") << R"({"filesize":1024,"nonce":"n","data":[{},{}]})" << qint64(1024) << "n" << 2;
        QTest::newRow("real truncated") << R"({"filesize":1024.9})" << qint64(1024) << "" << 0;
        QTest::newRow("decimal text") << R"({"filesize":"77"})" << qint64(77) << "" << 0;
        QTest::newRow("bad text") << R"({"filesize":"abc"})" << qint64(-1) << "" << 0;
        QTest::newRow("absent") << R"({"data":"x"})" << qint64(-1) << "" << 0;
        QTest::newRow("other type") << R"({"filesize":true})" << qint64(-1) << "" << 0;
    }
    void downloadGetters()
    {
        QFETCH(QString, document);
        QFETCH(qint64, fileSize);
        QFETCH(QString, nonce);
        QFETCH(int, chunks);
        const FirmwareDownloadResponse response(Json::parse(document.toStdString()));
        QCOMPARE(response.fileSize(), fileSize);
        QCOMPARE(response.nonce(), nonce);
        QCOMPARE(response.chunks().size(), chunks);
    }

    void errorCodes_data()
    {
        // The kind goes through the table as an int and is cast back to FirmwareUpdateErrorKind
        // when the error is built.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("shown");
        using K = FirmwareUpdateErrorKind;
        // Kinds built with an empty message get a fixed text and code: 2014 here, 2010 for
        // Bluetooth, and 0 with "Cancelled" for a cancelled update.
        QTest::newRow("missing challenge") << int(K::missingServerChallengeData) << "" << 2014 << "Missing server challenge data";
        // With a message, the code comes from its text and the message is shown unchanged: "RSLT="
        // wins over an earlier HTTP status (the 500 row gives 7, spaces around "=" allowed);
        // otherwise the rows take the number after "HTTP" or the first digits, as 401, 4 from
        // "Chunk #4" and 64 from "base64". Text without digits falls back to a per-kind default:
        // 1002 for invalidDeviceResponse, 1003 for networkError, 1001 for updateFailed.
        QTest::newRow("device RSLT") << int(K::invalidDeviceResponse) << "Server challenge signing failed (RSLT=3)" << 3
                                     << "Server challenge signing failed (RSLT=3)";
        QTest::newRow("device default") << int(K::invalidDeviceResponse) << "Auth challenge response missing A field" << 1002
                                        << "Auth challenge response missing A field";
        QTest::newRow("HTTP status") << int(K::networkError)
                                     << "Authentication request: FirmwareUpdateException: Authentication request failed (HTTP 401): x"
                                     << 401
                                     << "Authentication request: FirmwareUpdateException: Authentication request failed (HTTP 401): x";
        QTest::newRow("network default") << int(K::networkError) << "Firmware download failed: no route" << 1003
                                         << "Firmware download failed: no route";
        QTest::newRow("first digits") << int(K::invalidDeviceResponse) << "Server challenge salt or message is not valid base64"
                                      << 64 << "Server challenge salt or message is not valid base64";
        QTest::newRow("RSLT before HTTP") << int(K::updateFailed) << "HTTP 500 then RSLT = 7" << 7 << "HTTP 500 then RSLT = 7";
        QTest::newRow("chunk number") << int(K::updateFailed) << "Chunk #4 window 1 response parse error: bad" << 4
                                      << "Chunk #4 window 1 response parse error: bad";
        QTest::newRow("update default") << int(K::updateFailed) << "Server challenge TTL expired" << 1001
                                        << "Server challenge TTL expired";
        QTest::newRow("bluetooth") << int(K::bluetoothNotAvailable) << "" << 2010 << "Bluetooth not available";
        QTest::newRow("cancelled") << int(K::cancelled) << "" << 0 << "Cancelled";
    }
    void errorCodes()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(int, code);
        QFETCH(QString, shown);
        // Wraps the error in an exception_ptr, the form extractErrorCodeAndMessage takes, so the
        // check runs as it would on a caught exception.
        const auto error = std::make_exception_ptr(FirmwareUpdateError(FirmwareUpdateErrorKind(kind), message));
        const FirmwareErrorCodeAndMessage extracted = extractErrorCodeAndMessage(error);
        QCOMPARE(extracted.code, code);
        QCOMPARE(extracted.message, shown);
    }

    void standardizedTextAndTextForms()
    {
        // An exception type outside the firmware errors gets code 3998 and "Unknown error", and
        // the support contact passed in ends the standard sentence.
        const auto unknown = std::make_exception_ptr(StateError(QStringLiteral("No connected device or writable characteristic")));
        QCOMPARE(standardizedErrorMessage(unknown, QStringLiteral("help@example.org")),
                 QStringLiteral("The firmware update was unsuccessful (error code 3998): Unknown error. Please try the "
                                "update again. If errors continue to occur, contact Vantor for support at help@example.org."));
        // Placeholders like %1 must survive as literal text, so the message is not used as a
        // format string; the code 1 here comes from the first digits, those of "%1".
        const auto percent = std::make_exception_ptr(
                FirmwareUpdateError(FirmwareUpdateErrorKind::updateFailed, QStringLiteral("odd %1 %2 text")));
        QVERIFY(standardizedErrorMessage(percent, QStringLiteral("c")).contains(QLatin1String("(error code 1): odd %1 %2 text. Please")));

        // what() has the form "FirmwareUpdateError(kind): message", with nothing after the colon
        // for cancelled(), and "FirmwareUpdateException: text" for the exception.
        QCOMPARE(QString::fromUtf8(FirmwareUpdateError(FirmwareUpdateErrorKind::networkError, QStringLiteral("m")).what()),
                 QStringLiteral("FirmwareUpdateError(networkError): m"));
        QCOMPARE(QString::fromUtf8(FirmwareUpdateError::cancelled().what()), QStringLiteral("FirmwareUpdateError(cancelled): "));
        QCOMPARE(QString::fromUtf8(FirmwareUpdateException(QStringLiteral("x")).what()), QStringLiteral("FirmwareUpdateException: x"));
    }

    void settingsFromOptionsEnvironmentAndDefaults()
    {
        // A default-constructed QProcessEnvironment is empty, so variables of the process running
        // the test cannot change the defaults read below.
        QProcessEnvironment environment;
        QCommandLineParser parser;
        FirmwareServiceSettings::addOptions(parser);
        QVERIFY(parser.parse({"app"}));
        const auto defaults = FirmwareServiceSettings::fromCommandLine(parser, environment);
        QCOMPARE(defaults.baseUrl, FirmwareServiceSettings::defaultBaseUrl);
        QVERIFY(defaults.baseUrl.endsWith(QLatin1String("/production")));
        QCOMPARE(defaults.supportContact, FirmwareServiceSettings::defaultSupportContact);
        // validate() returns an optional error, so an empty result means the default settings are
        // accepted.
        QVERIFY(!defaults.validate());

        // Environment variables replace the defaults when no option is given.
        environment.insert("VANTOR_FIRMWARE_URL", "https://env.example/production");
        environment.insert("VANTOR_SUPPORT_CONTACT", "env@example.org");
        const auto fromEnvironment = FirmwareServiceSettings::fromCommandLine(parser, environment);
        QCOMPARE(fromEnvironment.baseUrl, QStringLiteral("https://env.example/production"));
        QCOMPARE(fromEnvironment.supportContact, QStringLiteral("env@example.org"));

        QCommandLineParser withOptions;
        FirmwareServiceSettings::addOptions(withOptions);
        // Options on the command line win over the environment, which still holds the values
        // inserted above.
        QVERIFY(withOptions.parse({"app", "--firmware-url", "https://opt.example/production", "--support-contact", "o@example.org"}));
        const auto fromOptions = FirmwareServiceSettings::fromCommandLine(withOptions, environment);
        QCOMPARE(fromOptions.baseUrl, QStringLiteral("https://opt.example/production"));
        QCOMPARE(fromOptions.supportContact, QStringLiteral("o@example.org"));
    }

    void settingsRefuseAnythingButHttps_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("accepted");
        // The scheme must be https in any letter case and a host must be present; a port is
        // allowed, but http, file, a missing scheme and a query string are refused.
        QTest::newRow("https") << "https://firmware.example/production" << true;
        QTest::newRow("https with port") << "https://127.0.0.1:8443/production" << true;
        QTest::newRow("http") << "http://firmware.example/production" << false;
        QTest::newRow("upper-case scheme") << "HTTPS://firmware.example/production" << true;
        QTest::newRow("no scheme") << "firmware.example/production" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("no host") << "https:///production" << false;
        QTest::newRow("query") << "https://firmware.example/production?x=1" << false;
    }
    void settingsRefuseAnythingButHttps()
    {
        QFETCH(QString, url);
        QFETCH(bool, accepted);
        FirmwareServiceSettings settings;
        settings.baseUrl = url;
        QCOMPARE(!settings.validate().has_value(), accepted);
    }

    void settingsCheckTheCaFile()
    {
        FirmwareServiceSettings settings;
        // Both a path that does not exist and a readable file that holds no certificate make
        // validate() return an error.
        settings.caCertificateFile = QStringLiteral("/nonexistent/ca.pem");
        QVERIFY(settings.validate());
        QTemporaryFile notPem;
        QVERIFY(notPem.open());
        notPem.write("not a certificate");
        // Closing flushes the text to disk; the file stays until notPem goes out of scope, so
        // validate() can still read it by name.
        notPem.close();
        settings.caCertificateFile = notPem.fileName();
        QVERIFY(settings.validate());
    }

    void serviceJsonDepthLimit_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("accepted");
        // The depth counts every level, the outer object included; the limit itself passes, one
        // more fails, and a 100000-level body gets the same refusal.
        const int limit = firmware_answer_limits::jsonDepth;
        QTest::newRow("at the limit") << limit << true;
        QTest::newRow("one past the limit") << limit + 1 << false;
        QTest::newRow("100000 deep") << 100000 << false;
    }
    void serviceJsonDepthLimit()
    {
        QFETCH(int, depth);
        QFETCH(bool, accepted);
        // An object holding arrays, depth levels in all.
        const QByteArray body = "{\"a\":" + QByteArray(depth - 1, '[') + QByteArray(depth - 1, ']') + "}";
        // For depth 3 the body is {"a":[[]]}, the object plus two arrays. Only TypeError is
        // caught, so any other exception escapes and fails the test instead of counting as a
        // refusal.
        QString failure;
        try {
            parseServiceJsonObject(body);
        } catch (const TypeError &e) {
            failure = e.message();
        }
        // An empty failure text means parsing succeeded; a refusal must carry exactly this
        // message.
        QCOMPARE(failure.isEmpty(), accepted);
        if (!accepted)
            QCOMPARE(failure, QStringLiteral("Firmware service response is nested too deeply"));
    }

    void answerExcerpts_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("excerpt");
        // Excerpts keep up to 200 characters whole and cut longer bodies to their first 200
        // followed by "...".
        QTest::newRow("short body whole") << QByteArray("{\"message\":\"nope\"}") << "{\"message\":\"nope\"}";
        QTest::newRow("200 characters whole") << QByteArray(200, 'a') << QString(200, QLatin1Char('a'));
        QTest::newRow("201 characters cut") << QByteArray(201, 'a') << QString(200, QLatin1Char('a')) + "...";
        // The two leading bytes form one character, so the 250-byte body holds 249 characters:
        // that character plus 199 "a" make the 200 kept.
        QTest::newRow("characters, not bytes") << QByteArray(250, 'a').replace(0, 2, "\xc3\xa9")
                                               << QString::fromUtf8("\xc3\xa9") + QString(199, QLatin1Char('a')) + "...";
        // Control characters, here escape and newline, and bytes that are not valid UTF-8 each
        // become U+FFFD, while the printable text between them stays.
        QTest::newRow("controls and bad bytes replaced") << QByteArray("a\x1b[31m\nb\xff")
                                                         << QStringLiteral("a\uFFFD[31m\uFFFDb\uFFFD");
        // A 64 MiB body still yields only the 200-character excerpt.
        QTest::newRow("64 MB body") << QByteArray(64 * 1024 * 1024, 'z') << QString(200, QLatin1Char('z')) + "...";
    }
    void answerExcerpts()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, excerpt);
        QCOMPARE(quotedAnswerExcerpt(body), excerpt);
    }

    void errorCodesComeOnlyFromOurOwnWords()
    {
        // The second constructor argument is quoted text that what() appends after the first,
        // giving the full line compared below.
        const FirmwareUpdateException quoting(QStringLiteral("Firmware download failed (HTTP 502): "), QStringLiteral("RSLT=7"));
        QCOMPARE(QString::fromUtf8(quoting.what()), QStringLiteral("FirmwareUpdateException: Firmware download failed (HTTP 502): RSLT=7"));
        // Built from trustedText(), the third argument is the text codes are taken from: the
        // result is 502 from "HTTP 502", not 7 from the quoted "RSLT=7", which in the shown
        // message would win.
        const FirmwareUpdateError error(FirmwareUpdateErrorKind::networkError, QStringLiteral("Step: ") + QString::fromUtf8(quoting.what()),
                                        QStringLiteral("Step: ") + quoting.trustedText());
        QCOMPARE(extractErrorCodeAndMessage(std::make_exception_ptr(error)).code, 502);
        // Here the digits appear only in the shown message; the third argument has none, so
        // networkError's default 1003 is used.
        const FirmwareUpdateError quotedOnly(FirmwareUpdateErrorKind::networkError, QStringLiteral("Step: parse_error.101"),
                                             QStringLiteral("Step: "));
        QCOMPARE(extractErrorCodeAndMessage(std::make_exception_ptr(quotedOnly)).code, 1003);
    }
};

VANTOR_TEST_GUILESS_MAIN(FirmwareRulesTest)
#include "tst_firmware_rules.moc"
