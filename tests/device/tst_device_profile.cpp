/*
 * Checks the device profile the transport relies on: the fixed BLE transport settings, how a PnP
 * ID value sets the device kind, how result codes map to VantorErrorCode, and the rules that turn
 * a reply body into an error, a ReplyResult or a skipped log line. Each data-driven slot pairs one
 * body shape with its exact expected outcome, so the rows document the parsing rules directly.
 */
#include <QtTest>

#include "bluetooth_constants.h"
#include "errors.h"
#include "reply_result.h"
#include "sim_fixture.h"
#include "vantor_error_code.h"
#include "test_suite.h"

using namespace vantor;
using namespace vantor::test;

class TestDeviceProfile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void transportConfigurationValues()
    {
        const BleTransportConfig c = vantorTransportConfig();
        QCOMPARE(c.serviceUuid, QStringLiteral("97efbcdd-0ab2-4869-86bd-7b142ac63d73"));
        QCOMPARE(c.maxRetries, 3);
        QCOMPARE(c.responseTimeout, 1000ms);
        QCOMPARE(c.interPartDelay, 250ms);
        QCOMPARE(c.requestedMtu, 512);
        QCOMPARE(c.defaultMtu, 244);
        QCOMPARE(c.batteryServiceUuid, QStringLiteral("0000180f-0000-1000-8000-00805f9b34fb"));
        QCOMPARE(c.batteryLevelCharacteristicUuid, QStringLiteral("00002a19-0000-1000-8000-00805f9b34fb"));
        QCOMPARE(c.deviceInfoServiceUuid, QStringLiteral("0000180a-0000-1000-8000-00805f9b34fb"));
        QCOMPARE(c.pnpIdCharacteristicUuid, QStringLiteral("00002a50-0000-1000-8000-00805f9b34fb"));
        QCOMPARE(c.deviceNamePrefixes, QStringList{"Vantor"});
        // Message types 0 to 4 are tried; only 2 and 3 are skipped.
        for (int type = 0; type < 5; ++type) {
            MessageHeader h;
            h.messageType = type;
            QCOMPARE(c.shouldSkipMessage(h), type == 2 || type == 3);
        }
    }

    void pnpId_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("type");
        QTest::newRow("Connect") << QByteArray::fromHex("02000022F10001") << int(VantorDeviceType::vantorConnect);
        QTest::newRow("One, five bytes") << QByteArray::fromHex("02000021F1") << int(VantorDeviceType::vantorOne);
        QTest::newRow("other product") << QByteArray::fromHex("0200003412") << int(VantorDeviceType::unknown);
        // A value shorter than five bytes is ignored and the device type from the previous parse
        // stays.
        QTest::newRow("too short: unchanged") << QByteArray::fromHex("02000021") << int(VantorDeviceType::vantorConnect);
    }

    void pnpId()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, type);
        sim::SimulatedCentral central;
        BluetoothManager manager(&central, fastTransportConfig());
        // A first parse sets the type that the too-short row expects to remain.
        manager._parsePnpId(QByteArray::fromHex("02000022F1"));
        manager._parsePnpId(value);
        QCOMPARE(int(manager.deviceType()), type);
    }

    // Codes outside the table, such as 11, 99 and -1, all map to invalidData.
    void errorCodes()
    {
        QCOMPARE(VantorErrorCode::fromCode(0), VantorErrorCode::success);
        QCOMPARE(VantorErrorCode::fromCode(8).text(), QStringLiteral("Invalid parameter"));
        QCOMPARE(VantorErrorCode::fromCode(6).text(), QStringLiteral("Communication error"));
        QCOMPARE(VantorErrorCode::fromCode(11), VantorErrorCode::invalidData);
        QCOMPARE(VantorErrorCode::fromCode(99), VantorErrorCode::invalidData);
        QCOMPARE(VantorErrorCode::fromCode(-1), VantorErrorCode::invalidData);
    }

    void responseValidator_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        // The message reads "Device error: <text> (RSLT=<code>)", the text coming from
        // VantorErrorCode.
        QTest::newRow("invalid parameter") << QByteArray("{\"RSLT\":8}") << "Device error: Invalid parameter (RSLT=8)";
        QTest::newRow("unknown code") << QByteArray("{\"X\":1,\"RSLT\":99}") << "Device error: Invalid data (RSLT=99)";
        QTest::newRow("success") << QByteArray("{\"RSLT\":0}") << QString();
        // Only an integer RSLT counts: a string, a real, a missing RSLT, a non-object or a
        // non-JSON body gives no error.
        QTest::newRow("code as text") << QByteArray("{\"RSLT\":\"8\"}") << QString();
        QTest::newRow("real number") << QByteArray("{\"RSLT\":8.5}") << QString();
        QTest::newRow("no RSLT") << QByteArray("{\"A\":1}") << QString();
        QTest::newRow("array") << QByteArray("[8]") << QString();
        QTest::newRow("not JSON") << QByteArray("INFO: RSLT 8") << QString();
        QTest::newRow("binary") << QByteArray("\xff\x00\x01", 3) << QString();
    }

    void responseValidator()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        // An empty exception_ptr means the body is accepted.
        const std::exception_ptr result = _vantorResponseValidator(body);
        if (error.isEmpty()) {
            QVERIFY(!result);
            return;
        }
        QVERIFY(result);
        try {
            std::rethrow_exception(result);
        } catch (const DeviceError &e) {
            QCOMPARE(e.message(), error);
        }
    }

    // replyResultOf returns accepted, refused with the code, or malformed; code stays 0 except for
    // refusals.
    void replyResult_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("code");
        const int accepted = int(ReplyResult::Kind::accepted);
        const int refused = int(ReplyResult::Kind::refused);
        const int malformed = int(ReplyResult::Kind::malformed);
        QTest::newRow("no code") << QByteArray("{\"A\":1}") << accepted << qint64(0);
        QTest::newRow("zero") << QByteArray("{\"RSLT\":0}") << accepted << qint64(0);
        // A real equal to zero is accepted like the integer 0.
        QTest::newRow("real zero") << QByteArray("{\"RSLT\":0.0}") << accepted << qint64(0);
        QTest::newRow("refused") << QByteArray("{\"X\":1,\"RSLT\":8}") << refused << qint64(8);
        // Any non-zero integer is a refusal, negative ones included.
        QTest::newRow("negative") << QByteArray("{\"RSLT\":-1}") << refused << qint64(-1);
        // A body with a byte that is not valid UTF-8 still yields its RSLT from the raw bytes; the
        // JSON branch below skips it because the parse fails.
        QTest::newRow("Latin-1 body") << QByteArray("{\"N\":\"\xe9\",\"RSLT\":3}") << refused << qint64(3);
        QTest::newRow("code as text") << QByteArray("{\"RSLT\":\"0\"}") << malformed << qint64(0);
        // Unlike the validator, which ignores 8.5, replyResultOf marks a fractional or other
        // non-integer RSLT as malformed.
        QTest::newRow("fraction") << QByteArray("{\"RSLT\":8.5}") << malformed << qint64(0);
        QTest::newRow("real non-zero") << QByteArray("{\"RSLT\":1.0}") << malformed << qint64(0);
        QTest::newRow("null") << QByteArray("{\"RSLT\":null}") << malformed << qint64(0);
        // Bodies that are not a JSON object carry no result and count as accepted.
        QTest::newRow("array") << QByteArray("[{\"RSLT\":8}]") << accepted << qint64(0);
        QTest::newRow("not JSON") << QByteArray("INFO: RSLT 8") << accepted << qint64(0);
    }

    // One rule for bodies and parsed replies alike.
    void replyResult()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, kind);
        QFETCH(qint64, code);
        const ReplyResult fromBody = replyResultOf(body);
        QCOMPARE(int(fromBody.kind), kind);
        QCOMPARE(fromBody.code, code);
        QCOMPARE(fromBody.isAccepted(), kind == int(ReplyResult::Kind::accepted));
        QCOMPARE(fromBody.refusalCode().has_value(), kind == int(ReplyResult::Kind::refused));

        // Parsing with exceptions disabled yields a discarded value for non-JSON bodies, so those
        // rows are checked only from the body.
        const Json parsed = Json::parse(body.constBegin(), body.constEnd(), nullptr, false);
        if (!parsed.is_discarded()) {
            const ReplyResult fromJson = replyResultOf(parsed);
            QCOMPARE(int(fromJson.kind), kind);
            QCOMPARE(fromJson.code, code);
        }
    }

    // A body is skipped when it contains an upper-case level tag followed by a colon anywhere,
    // even after a prefix or binary bytes; lower case is not matched.
    void logLineFilter_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("skip");
        QTest::newRow("INFO") << QByteArray("INFO: erase done") << true;
        QTest::newRow("WARN in the middle") << QByteArray("[12] WARN: low battery") << true;
        QTest::newRow("ERROR") << QByteArray("ERROR: x") << true;
        QTest::newRow("DEBUG") << QByteArray("DEBUG: y") << true;
        QTest::newRow("reply") << QByteArray("{\"RSLT\":0}") << false;
        QTest::newRow("lower case") << QByteArray("info: no") << false;
        // The explicit length keeps the leading NUL byte that a C string would cut off.
        QTest::newRow("binary") << QByteArray("\x00\xffINFO:", 7) << true;
    }

    void logLineFilter()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, skip);
        QCOMPARE(_vantorShouldSkipBody(body), skip);
    }
};

VANTOR_TEST_GUILESS_MAIN(TestDeviceProfile)
#include "tst_device_profile.moc"
