/*
 * Checks the mapping between action display names and the One's action codes (type, key, mouse) in
 * both directions. It also checks rounding and clamping of doubles to integer ranges, and how
 * writeSettings judges a device's reply. VantorSettingsWriter::resolveActionCodes turns names into
 * codes, and VantorOneReader::resolveAction turns codes back into names. roundTrips checks that
 * the two agree. FixedReplySender lets writeSettings run against a canned reply with no Bluetooth
 * link.
 */
#include <QtTest>

#include "async_test.h"
#include "ble_value_constraints.h"
#include "vantor_one_reader.h"
#include "vantor_settings_writer.h"
#include "test_suite.h"

using namespace vantor;

Q_DECLARE_METATYPE(std::optional<vantor::Json>)

namespace {

// A sender that answers every request with a fixed reply.
class FixedReplySender : public BleRequestSender {
public:
    explicit FixedReplySender(std::optional<Json> reply) : m_reply(std::move(reply)) {}
    // The request and the optional argument are ignored. An empty m_reply stands for a device that
    // gave no reply.
    QCoro::Task<std::optional<Json>> sendJsonRequest(Json, std::optional<int>) override { co_return m_reply; }

private:
    std::optional<Json> m_reply;
};

} // namespace

// Action display names <-> the One's action codes, duration clamping and
// write results: pure functions, no device.
class TestActionCodes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void resolveActionCodes_data();
    void resolveActionCodes();
    void resolveAction_data();
    void resolveAction();
    void roundTrips();
    void clampInt_data();
    void clampInt();
    void writeSettingsResult_data();
    void writeSettingsResult();
};

// Unrecognised names give all zeros. Letters map case-insensitively from A=4, so "z" is 4+25=29.
// Digits 1 to 9 give 30 to 38 and 0 gives 39. F1 to F12 give 58 to 69, F13 to F16 give 104 to 107,
// and F0 and F17 are unknown. "Key 0x" takes hex with leading zeros allowed, so 0x65 and 0x0065
// both give 101.
void TestActionCodes::resolveActionCodes_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mouse");

    const auto row = [](const char *action, int type, int key, int mouse) {
        // An empty name is given the row label "(empty)".
        QTest::newRow(*action ? action : "(empty)") << QString::fromUtf8(action) << type << key << mouse;
    };
    row("None", 0, 0, 0);
    row("", 0, 0, 0);
    row("F17", 0, 0, 0);
    row("F0", 0, 0, 0);
    row("Key 0xZZ", 0, 0, 0);
    row("Key 0x", 0, 0, 0);
    row("Hello", 0, 0, 0);
    row("left click", 0, 0, 0); // mouse names are case-sensitive
    row("Left Click", 1, 0, 0);
    row("Right Double Click", 1, 0, 8);
    row("Middle Hold", 1, 0, 4);
    row("A", 2, 4, 0);
    row("z", 2, 29, 0);
    row("1", 2, 30, 0);
    row("9", 2, 38, 0);
    row("0", 2, 39, 0);
    row("Enter", 2, 40, 0);
    row("Space", 2, 44, 0);
    row("F1", 2, 58, 0);
    row("F12", 2, 69, 0);
    row("F13", 2, 104, 0);
    row("F16", 2, 107, 0);
    row("Arrow Right", 2, 79, 0);
    row("Arrow Up", 2, 82, 0);
    row("Key 0x65", 2, 101, 0);
    row("Key 0x0065", 2, 101, 0);
    row("Key 0xff", 2, 255, 0);
    row("-", 0, 0, 0);
}

void TestActionCodes::resolveActionCodes()
{
    QFETCH(QString, action);
    QFETCH(int, type);
    QFETCH(int, key);
    QFETCH(int, mouse);
    QCOMPARE(VantorSettingsWriter::resolveActionCodes(action), (ActionCodes{type, key, mouse}));
}

void TestActionCodes::resolveAction_data()
{
    QTest::addColumn<int>("type");
    // The -1 in these two columns becomes std::nullopt through the lambda in resolveAction.
    QTest::addColumn<int>("mouse"); // -1 absent
    QTest::addColumn<int>("key"); // -1 absent
    QTest::addColumn<QString>("name");

    // Type 1 with mouse 6 reads as Right Click, while mouse 9 and no mouse code both read as Left
    // Click. Types 0 and 3 read as None whatever the codes. A key code with no name is shown in
    // upper-case hex, as 45 gives "Key 0x2D" and 108 gives "Key 0x6C". A type 2 with no key gives
    // "Key 0x0".
    QTest::newRow("mouse 6") << 1 << 6 << 0 << "Right Click";
    QTest::newRow("mouse 9") << 1 << 9 << 0 << "Left Click";
    QTest::newRow("mouse absent") << 1 << -1 << -1 << "Left Click";
    QTest::newRow("key absent") << 2 << -1 << -1 << "Key 0x0";
    QTest::newRow("type 3") << 3 << 0 << 4 << "None";
    QTest::newRow("type 0") << 0 << 2 << 4 << "None";
    QTest::newRow("key 4") << 2 << 0 << 4 << "A";
    QTest::newRow("key 38") << 2 << 0 << 38 << "9";
    QTest::newRow("key 39") << 2 << 0 << 39 << "0";
    QTest::newRow("key 42") << 2 << 0 << 42 << "Backspace";
    QTest::newRow("key 45") << 2 << 0 << 45 << "Key 0x2D";
    QTest::newRow("key 58") << 2 << 0 << 58 << "F1";
    QTest::newRow("key 70") << 2 << 0 << 70 << "Key 0x46";
    QTest::newRow("key 80") << 2 << 0 << 80 << "Arrow Left";
    QTest::newRow("key 103") << 2 << 0 << 103 << "Key 0x67";
    QTest::newRow("key 107") << 2 << 0 << 107 << "F16";
    QTest::newRow("key 108") << 2 << 0 << 108 << "Key 0x6C";
}

void TestActionCodes::resolveAction()
{
    QFETCH(int, type);
    QFETCH(int, mouse);
    QFETCH(int, key);
    QFETCH(QString, name);
    const auto optional = [](int v) { return v < 0 ? std::nullopt : std::optional<qint64>(v); };
    QCOMPARE(VantorOneReader::resolveAction(type, optional(mouse), optional(key)), name);
}

void TestActionCodes::roundTrips()
{
    // This converts a name to codes and back. Names listed below must come back unchanged.
    const auto roundTrip = [](const QString &action) {
        const ActionCodes codes = VantorSettingsWriter::resolveActionCodes(action);
        return VantorOneReader::resolveAction(codes.actionType, codes.mouseAction, codes.keyCode);
    };
    QStringList names = {"None", "Left Click", "Left Hold", "Left Double Click", "Middle Click", "Middle Hold",
                         "Middle Double Click", "Right Click", "Right Hold", "Right Double Click", "Enter", "Escape",
                         "Backspace", "Tab", "Space", "Arrow Up", "Arrow Down", "Arrow Left", "Arrow Right", "Key 0x2D"};
    for (char c = 'A'; c <= 'Z'; ++c)
        names << QString(QChar(c));
    for (int d = 0; d <= 9; ++d)
        names << QString::number(d);
    for (int f = 1; f <= 16; ++f)
        names << QStringLiteral("F%1").arg(f);
    for (const QString &name : names)
        QCOMPARE(roundTrip(name), name);

    // Input forms that differ from the canonical name are normalised. "q" reads back as "Q". "Key
    // 0x04" reads back as "A", since 4 is A's code. "Key 0x0065" loses its leading zeros.
    QCOMPARE(roundTrip("q"), QStringLiteral("Q"));
    QCOMPARE(roundTrip("Key 0x04"), QStringLiteral("A"));
    QCOMPARE(roundTrip("Key 0x0065"), QStringLiteral("Key 0x65"));
}

void TestActionCodes::clampInt_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("result");

    // Rounding goes half away from zero (12.5 to 13, -0.5 to -1, 137.5 to 138) before clamping to
    // [minimum, maximum]. Infinity clamps to the maximum and NaN gives the minimum.
    QTest::newRow("half up") << -100 << 100 << 12.5 << 13;
    QTest::newRow("negative half away") << -100 << 100 << -0.5 << -1;
    QTest::newRow("below half") << -100 << 100 << 12.49 << 12;
    QTest::newRow("below range") << 25 << 2000 << 12.5 << 25;
    QTest::newRow("above range") << 25 << 2000 << 2000.4 << 2000;
    QTest::newRow("137.5") << 25 << 2000 << 137.5 << 138;
    QTest::newRow("infinite") << 1 << 15 << std::numeric_limits<double>::infinity() << 15;
    QTest::newRow("NaN") << 1 << 15 << std::numeric_limits<double>::quiet_NaN() << 1;
}

void TestActionCodes::clampInt()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(double, value);
    QFETCH(int, result);
    QCOMPARE(BleValueConstraints::clampInt(minimum, maximum, value), result);
}

void TestActionCodes::writeSettingsResult_data()
{
    QTest::addColumn<std::optional<Json>>("reply");
    QTest::addColumn<bool>("success");
    QTest::addColumn<bool>("unreadable");

    // An empty object and RSLT 0 count as success. A nonzero number fails but is readable. A
    // non-numeric RSLT or no reply at all fails and marks the reply unreadable.
    QTest::newRow("empty object") << std::optional<Json>(Json::object()) << true << false;
    QTest::newRow("RSLT 0") << std::optional<Json>(Json{{"RSLT", 0}}) << true << false;
    QTest::newRow("RSLT 5") << std::optional<Json>(Json{{"RSLT", 5}}) << false << false;
    QTest::newRow("RSLT as text") << std::optional<Json>(Json{{"RSLT", "0"}}) << false << true;
    QTest::newRow("no reply object") << std::optional<Json>() << false << true;
}

void TestActionCodes::writeSettingsResult()
{
    QFETCH(std::optional<Json>, reply);
    QFETCH(bool, success);
    FixedReplySender sender(reply);
    VantorSettingsWriter writer(&sender);
    QFETCH(bool, unreadable);
    // The written settings do not matter, since the sender ignores them. runAsync drives the
    // coroutine to its result.
    QCOMPARE(test::runAsync(writer.writeSettings(Json{{"H", Json{{"VL", 1}}}})), success);
    QCOMPARE(writer.lastReplyUnreadable(), unreadable);
}

VANTOR_TEST_GUILESS_MAIN(TestActionCodes)
#include "tst_action_codes.moc"
