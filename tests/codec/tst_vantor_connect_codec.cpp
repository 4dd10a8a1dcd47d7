/*
 * Drives the Connect settings reader and writer against a simulated hub, over a real repository
 * and transport, and checks both the resulting model and the exact JSON requests sent. Each test
 * builds a fresh SimLink and may edit the simulator state or install faults. It then runs one
 * reader or writer call through runAsync and compares the outcome through the summary and describe
 * helpers, which flatten actions and tracers into strings. The reader tests fix request order,
 * value validation, and which faults abort a full read versus skip one item. The writer tests are
 * table driven through WriteCall lambdas; the last two cover a write-then-compare round trip and
 * stopping after a failed write.
 */
#include <QSignalSpy>
#include <QtTest>

#include "model_edits.h"
#include "errors.h"
#include "sim_link.h"
#include "vantor_connect_reader.h"
#include "vantor_connect_writer.h"
#include "test_suite.h"

using namespace vantor;
using vantor::test::runAsync;
using vantor::test::base64;
using vantor::test::SimLink;
using Fault = vantor::sim::SimSettingsFault;

using WriteCall = std::function<QCoro::Task<bool>(VantorConnectWriter &, VantorConnectModel &)>;
// Registers the lambda type so writers_data can store one per row in a QTest column and writers
// can QFETCH it back.
Q_DECLARE_METATYPE(WriteCall)

namespace {

// Hub name given to every SimLink; each test builds its own link, so simulator edits made in one
// test do not reach another.
const QString hub = QStringLiteral("Vantor Connect");

// One action as a line: name | source | input | input id | key | counter | cursor option.
QString summary(const ActionConfig &a)
{
    // QString::arg with several strings fills %1 to %5 in one pass; the counter is an int, so it
    // and the cursor option need separate arg calls for %6 and %7. An absent index, key or option
    // prints as '-', so 'Switch 1|Tracer B|Single Gesture|30|A|0|-' has a key but no cursor
    // option.
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
            .arg(a.actionName, a.source, a.inputName, a.inputIndex ? QString::number(*a.inputIndex) : QStringLiteral("-"),
                 a.keyboardKey.value_or(QStringLiteral("-")))
            .arg(a.counter)
            .arg(a.cursorOption.value_or(QStringLiteral("-")));
}

// Keeps the model's action order, so each list comparison also checks the order the reader
// produced.
QStringList summaries(const QList<ActionConfig> &actions)
{
    QStringList lines;
    for (const ActionConfig &a : actions)
        lines << summary(a);
    return lines;
}

// Flattens every tracer field the reader can set: the mode as its raw value, the other
// enumerations as their index, the gesture speed as a number, and the six limits in the order tilt
// up, down, left, right, yaw negative, yaw positive. One comparison therefore catches any field
// changed by mistake.
QString describe(const TracerConfig &t)
{
    const RangeOfMotion &r = t.rangeOfMotion;
    return QStringLiteral("TT%1 TL%2 SL%3 TM%4 ST%5 GP%6 P%7 ROM%8,%9,%10,%11,%12,%13")
            .arg(t.mode.rawValue())
            .arg(t.location.index())
            .arg(t.sensitivity.index())
            .arg(t.gestureSpeed)
            .arg(t.motionType.index())
            .arg(t.gestureProcessing.index())
            .arg(t.presetThreshold.index())
            .arg(r.tiltUp)
            .arg(r.tiltDown)
            .arg(r.tiltLeft)
            .arg(r.tiltRight)
            .arg(r.yawNegative)
            .arg(r.yawPositive);
}


// Builds a mapping cell with the members the writer emits, in the same order: IDI, RC and RP fixed
// at 0 and C defaulting to 0. A cell(1, 30, 22) here is the same JSON a written cell with SI 1, II
// 30 and OI 22 would be.
Json cell(int si, int ii, int oi, int c = 0)
{
    return Json{{"IDI", 0}, {"SI", si}, {"II", ii}, {"OI", oi}, {"C", c}, {"RC", 0}, {"RP", 0}};
}

} // namespace

// The Connect's settings codec against the simulated hub, through the real
// repository and transport.
class TestVantorConnectCodec : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each _data slot fills rows that QtTest feeds, one run per row, into the slot of the same
    // name without the suffix.
    void readAllTakesTheFactoryState();
    void readsTheIndicatorLight_data();
    void readsTheIndicatorLight();
    void claimsMouseCursorCells_data();
    void claimsMouseCursorCells();
    void readsMappingCells_data();
    void readsMappingCells();
    void readsTracerGroups_data();
    void readsTracerGroups();
    void readsOutputDevices();
    void typeErrorEndsReadAll_data();
    void typeErrorEndsReadAll();
    void missingItemIsSkipped();
    void writers_data();
    void writers();
    void writtenMappingsReadBackUnchanged();
    void writeAllTracerMetadataStopsAtFirstFailure();
};

// Reads everything from the factory state and checks both the request sequence and the model it
// produces.
void TestVantorConnectCodec::readAllTakesTheFactoryState()
{
    SimLink link(hub);
    VantorConnectModel model;
    runAsync(VantorConnectReader(link.repository.get()).readAll(&model));

    // Every request the simulated device received, in arrival order, dumped as compact JSON so it
    // compares as text.
    QStringList sent;
    for (const Json &request : link.device->receivedRequests())
        sent << QString::fromStdString(request.dump());
    // readAll asks the three top-level records first, then groups M, DC and PR for T0 to T3 each,
    // then the three Bluetooth output records, then the four mapping tables including SYS: 3 + 12
    // + 3 + 4 = 22 requests, one per item.
    QStringList expected = {R"({"A":"?"})", R"({"H":"?"})", R"({"C":"?"})"};
    for (const char *group : {"M", "DC", "PR"}) {
        for (int t = 0; t < 4; ++t)
            expected << QStringLiteral(R"({"%1":{"T%2":"?"}})").arg(QLatin1String(group)).arg(t);
    }
    for (const char *item : {"BT0", "BT1", "BT2"})
        expected << QStringLiteral(R"({"OD":{"%1":"?"}})").arg(QLatin1String(item));
    for (const char *item : {"BT0", "BT1", "BT2", "SYS"})
        expected << QStringLiteral(R"({"OM":{"%1":"?"}})").arg(QLatin1String(item));
    // Compared as one list, so both the order and the number of requests matter.
    QCOMPARE(sent, expected);

    // Volume, output names with none for the third output, and the six stored switch key codes of
    // the second output.
    QCOMPARE(model.volumeLevel(), std::optional<VolumeLevel>(VolumeLevel::medium));
    QCOMPARE(model.getDeviceActions("bt1")->name, std::optional<QString>(QStringLiteral("Desktop")));
    QCOMPARE(model.getDeviceActions("bt2")->name, std::optional<QString>(QStringLiteral("Laptop")));
    QCOMPARE(model.getDeviceActions("bt3")->name, std::nullopt);
    QCOMPARE(model.keyboardCodes()["bt2"], (VantorConnectModel::KeyboardCodes{4, 11, 6, 7, 8, 9}));
    // A cursor group comes back as one Mouse Cursor action carrying its option; other cells come
    // back as single actions with their input index, switch key and counter.
    QCOMPARE(summaries(model.getDeviceActions("bt1")->actions),
             QStringList({"Mouse Cursor|Tracer A|Joystick|-|-|0|Tilt",
                          "Mouse Left Press & Hold|Tracer A|Right Tilt Hold|9|-|0|-",
                          "Switch 1|Tracer B|Single Gesture|30|A|0|-", "Switch 2|Tracer B|Double Gesture|31|B|40|-"}));
    QCOMPARE(summaries(model.getDeviceActions("bt2")->actions),
             QStringList({"Mouse Cursor|Tracer A|Pointer|-|-|0|Gyro", "Switch 2|Tracer B|Single Gesture|30|H|0|-"}));
    QVERIFY(model.getDeviceActions("bt3")->actions.isEmpty());
    QCOMPARE(summaries(model.getDeviceActions("system")->actions),
             QStringList({"Pause/Resume|Tracer B|Triple Gesture|32|-|0|-", "Next Device|Tracer A|Left Tilt Hold|13|-|0|-"}));
    // Every factory action suits its tracer.
    QCOMPARE(model.getInactiveActions("bt1").size(), 0);
}

// Rows pair one mapping table with the actions the reader should produce once cursor cells are
// grouped.
void TestVantorConnectCodec::claimsMouseCursorCells_data()
{
    QTest::addColumn<std::string>("item");
    QTest::addColumn<Json>("cells");
    QTest::addColumn<QStringList>("actions");

    // Tracer 1's cells with input and output (1,3), (0,2), (0,0), (1,1) form a tilt cursor even
    // out of order; the fifth cell stays a separate action and keeps its counter 40.
    QTest::newRow("tilt group and a further cell of its tracer")
            << std::string("BT0") << Json::array({cell(1, 1, 3), cell(1, 0, 2), cell(1, 0, 0), cell(1, 1, 1), cell(1, 9, 10, 40)})
            << QStringList({"Mouse Cursor|Tracer B|Joystick|-|-|0|Tilt",
                            "Mouse Left Press & Hold|Tracer B|Right Tilt Hold|9|-|40|-"});
    // Two of the four tilt cells are not enough for a cursor, and the expected list shows these
    // cells yield no action on their own either.
    QTest::newRow("incomplete group dropped as cells")
            << std::string("BT0") << Json::array({cell(2, 0, 2), cell(2, 0, 0)}) << QStringList();
    // The tilt and gyro groups share the (1,3) and (0,2) cells; tilt claims them, and the cells
    // only the gyro group uses are read on as single actions.
    QTest::newRow("tilt wins over gyro, gyro cells stay")
            << std::string("BT0")
            << Json::array({cell(0, 5, 4), cell(0, 1, 3), cell(0, 4, 5), cell(0, 0, 2), cell(0, 0, 0), cell(0, 1, 1)})
            << QStringList({"Mouse Cursor|Tracer A|Joystick|-|-|0|Tilt",
                            "Mouse Cursor|Tracer A|Up Down Tilt (Gyro)|4|-|0|-"});
    // Cells of tracers 2 and 0 are interleaved; each cursor is listed where its group's first cell
    // appears, so Tracer C comes before Tracer A, and tracer 2's extra cell follows.
    QTest::newRow("interleaved groups in order of first occurrence")
            << std::string("BT1")
            << Json::array({cell(2, 1, 3), cell(0, 1, 3), cell(0, 0, 2), cell(2, 0, 2), cell(0, 5, 4), cell(2, 0, 0),
                            cell(0, 4, 5), cell(2, 1, 1), cell(2, 31, 7)})
            << QStringList({"Mouse Cursor|Tracer C|Joystick|-|-|0|Tilt", "Mouse Cursor|Tracer A|Pointer|-|-|0|Gyro",
                            "Mouse Left Click|Tracer C|Double Gesture|31|-|0|-"});
    // Cells without SI count as tracer 0, so these four form a gyro cursor for Tracer A.
    QTest::newRow("missing SI is tracer 0")
            << std::string("BT0")
            << Json::array({Json{{"II", 1}, {"OI", 3}}, Json{{"II", 0}, {"OI", 2}}, Json{{"II", 5}, {"OI", 4}},
                            Json{{"II", 4}, {"OI", 5}}})
            << QStringList({"Mouse Cursor|Tracer A|Pointer|-|-|0|Gyro"});
    // SI 7 is out of range and falls back to tracer 0, so both tilt groups belong to Tracer A;
    // only one cursor is claimed and the expected list holds nothing else.
    QTest::newRow("one cursor per tracer")
            << std::string("BT0")
            << Json::array({cell(7, 1, 3), cell(7, 0, 2), cell(7, 0, 0), cell(7, 1, 1), cell(0, 1, 3), cell(0, 0, 2),
                            cell(0, 0, 0), cell(0, 1, 1)})
            << QStringList({"Mouse Cursor|Tracer A|Joystick|-|-|0|Tilt"});
    // Without II the second cell matches no group member, so the group stays incomplete.
    QTest::newRow("a cell without II matches nothing")
            << std::string("BT0")
            << Json::array({cell(0, 1, 3), Json{{"SI", 0}, {"OI", 2}}, cell(0, 0, 0), cell(0, 1, 1)}) << QStringList();
    // A number, a string and an array in the table are passed over; only the real cell becomes an
    // action.
    QTest::newRow("elements that are not cells are skipped")
            << std::string("BT0") << Json::array({5, "x", Json::array(), cell(1, 30, 7)})
            << QStringList({"Mouse Left Click|Tracer B|Single Gesture|30|-|0|-"});
    // For SYS the same four cells are not grouped; each is read as a plain action with the system
    // output's own action names.
    QTest::newRow("system output never has a cursor")
            << std::string("SYS") << Json::array({cell(0, 1, 3), cell(0, 0, 2), cell(0, 0, 0), cell(0, 1, 1), cell(0, 30, 1)})
            << QStringList({"Sleep|Tracer A|X Proportional|0|-|0|-", "Pause/Resume|Tracer A|X Proportional|0|-|0|-",
                            "Next Device|Tracer A|Y Proportional|1|-|0|-", "Next Device|Tracer A|Single Gesture|30|-|0|-"});
}

void TestVantorConnectCodec::claimsMouseCursorCells()
{
    QFETCH(std::string, item);
    QFETCH(Json, cells);
    QFETCH(QStringList, actions);

    SimLink link(hub);
    // Replaces one mapping table before the read, so only that item differs from the factory
    // state.
    link.settings->state()["OM"][item] = cells;
    VantorConnectModel model;
    runAsync(VantorConnectReader(link.repository.get()).readOutputMappings(&model));
    // Wire items BT0 to BT2 map to model keys bt1 to bt3; 'BT1' gives '1' - '0' + 1 = 2, so 'bt2'.
    // SYS maps to 'system'.
    const QString deviceKey = item == "SYS" ? QStringLiteral("system") : QStringLiteral("bt%1").arg(item.back() - '0' + 1);
    QCOMPARE(summaries(model.getDeviceActions(deviceKey)->actions), actions);
}

// The LED column holds the raw FeedbackLed value, or -1 when the model holds no value.
void TestVantorConnectCodec::readsTheIndicatorLight_data()
{
    QTest::addColumn<std::string>("reply");
    QTest::addColumn<int>("led"); // -1: unknown

    QTest::newRow("off") << std::string(R"({"H":{"VL":1,"FL":0}})") << 0;
    QTest::newRow("on") << std::string(R"({"H":{"VL":1,"FL":1}})") << 1;
    // Only the integers 0 and 1 are accepted; a missing FL, the 7 and the string "1" all leave the
    // LED unset.
    QTest::newRow("absent") << std::string(R"({"H":{"VL":1}})") << -1;
    QTest::newRow("another value") << std::string(R"({"H":{"VL":1,"FL":7}})") << -1;
    QTest::newRow("text") << std::string(R"({"H":{"VL":1,"FL":"1"}})") << -1;
}

void TestVantorConnectCodec::readsTheIndicatorLight()
{
    QFETCH(std::string, reply);
    QFETCH(int, led);
    VantorConnectModel model;
    // Setting the LED first shows that an unusable FL clears an earlier value instead of keeping
    // it.
    model.setFeedbackLed(FeedbackLed::on); // an earlier read
    // applyHubSettings is called directly on a parsed reply, with no request through the
    // simulator.
    VantorConnectReader::applyHubSettings(&model, Json::parse(reply));
    QCOMPARE(model.feedbackLed() ? model.feedbackLed()->rawValue() : -1, led);
}

// Rows show how one cell in the second output's table becomes an action, including the fallbacks
// for out-of-range or missing members.
void TestVantorConnectCodec::readsMappingCells_data()
{
    QTest::addColumn<Json>("cell");
    QTest::addColumn<QString>("action"); // empty: dropped

    // Switch 2 takes its key from the stored slot code 11, which prints as H; Manual Switch 2
    // reads the same slot.
    QTest::newRow("switch key from its slot") << cell(1, 30, 22) << "Switch 2|Tracer B|Single Gesture|30|H|0|-";
    QTest::newRow("manual switch shares the slot") << cell(1, 33, 24) << "Manual Switch 2|Tracer B|Hold & Release|33|H|0|-";
    // Slot 6 has no stored code, so Toggle Switch 6 gets no key.
    QTest::newRow("toggle switch 6, slot absent") << cell(1, 30, 35) << "Toggle Switch 6|Tracer B|Single Gesture|30|-|0|-";
    // Slot 3 holds a code that has no key name, so the key prints as '-'.
    QTest::newRow("code without a name") << cell(1, 30, 25) << "Switch 3|Tracer B|Single Gesture|30|-|0|-";
    // SI values outside 0 to 3 fall back to Tracer A.
    QTest::newRow("negative SI") << cell(-1, 9, 7) << "Mouse Left Click|Tracer A|Right Tilt Hold|9|-|0|-";
    QTest::newRow("SI past the tracers") << cell(4, 9, 7) << "Mouse Left Click|Tracer A|Right Tilt Hold|9|-|0|-";
    // SI 3 is the Controller source; the unrecognized input keeps its index 40 and its counter 80.
    QTest::newRow("unknown input kept by id") << cell(3, 40, 15, 80) << "Mouse Right Click|Controller|Single Gesture|40|-|80|-";
    // An output index the reader does not recognize, or a missing OI, drops the cell entirely.
    QTest::newRow("unknown output dropped") << cell(0, 9, 37) << "";
    QTest::newRow("missing OI dropped") << Json{{"SI", 0}, {"II", 9}} << "";
    // A cell with only OI reads SI, II and C as 0.
    QTest::newRow("missing members are 0") << Json{{"OI", 6}} << "Scroll Toggle|Tracer A|X Proportional|0|-|0|-";
}

void TestVantorConnectCodec::readsMappingCells()
{
    QFETCH(Json, cell);
    QFETCH(QString, action);

    SimLink link(hub);
    link.settings->state()["OM"]["BT1"] = Json::array({cell});
    VantorConnectModel model;
    // Stored codes for bt2 that the rows rely on: slot 2 holds 11, slot 3 a code with no key name,
    // slot 6 nothing.
    model.setKeyboardCodes("bt2", {4, 11, 45, 7, 8, std::nullopt});
    // A stale action that the read must replace rather than append to.
    test::editOutput(model, "bt2", [](OutputDeviceConfig &o) { o.actions = {ActionConfig{.actionName = QStringLiteral("Old")}}; });
    runAsync(VantorConnectReader(link.repository.get()).readOutputMappings(&model));
    QCOMPARE(summaries(model.getDeviceActions("bt2")->actions), action.isEmpty() ? QStringList() : QStringList{action});
}

// Each row writes one item into T0 of a tracer group and gives Tracer A's expected description
// after the read.
void TestVantorConnectCodec::readsTracerGroups_data()
{
    QTest::addColumn<std::string>("group");
    QTest::addColumn<Json>("item");
    QTest::addColumn<QString>("tracer");

    // Tracer A before: TT4 TL0 SL2 TM500 ST0 GP1(multi) P1(medium) ROM all 20.
    QTest::newRow("metadata") << std::string("M") << Json{{"TT", 2}, {"TL", 9}} << "TT2 TL9 SL2 TM500 ST0 GP1 P1 ROM20,20,20,20,20,20";
    // TT 9 reads as mode off (raw value 0); the unrecognized location 11 leaves TL at its default
    // index.
    QTest::newRow("TT 9 is off, TL 11 ignored")
            << std::string("M") << Json{{"TT", 9}, {"TL", 11}} << "TT0 TL0 SL2 TM500 ST0 GP1 P1 ROM20,20,20,20,20,20";
    // The gesture group sets sensitivity, speed, motion type, processing and the preset chosen
    // from AT; GT is not read.
    QTest::newRow("gesture") << std::string("DC")
                             << Json{{"SL", 5}, {"TM", 312.5}, {"ST", 2}, {"GP", 1}, {"AT", {0.175, 0.1}}, {"GT", "ignored"}}
                             << "TT4 TL0 SL5 TM312.5 ST2 GP0 P0 ROM20,20,20,20,20,20";
    // 0.1749 sits just below the 0.175 that the row above mapped to preset index 0, so this pair
    // selects no preset and P stays 1.
    QTest::newRow("AT just below low") << std::string("DC") << Json{{"AT", {0.1749, 0.05}}}
                                       << "TT4 TL0 SL2 TM500 ST0 GP1 P1 ROM20,20,20,20,20,20";
    // The pair 0.13 and 0.02 selects preset index 2.
    QTest::newRow("AT high") << std::string("DC") << Json{{"AT", {0.13, 0.02}}}
                             << "TT4 TL0 SL2 TM500 ST0 GP1 P2 ROM20,20,20,20,20,20";
    // A one-element AT, ST 5, SL 6 and GP 7 are each rejected and change nothing.
    QTest::newRow("one AT element, ST 5, SL 6, GP 7")
            << std::string("DC") << Json{{"AT", {0.2}}, {"ST", 5}, {"SL", 6}, {"GP", 7}}
            << "TT4 TL0 SL2 TM500 ST0 GP1 P1 ROM20,20,20,20,20,20";
    QTest::newRow("GP 2 press and hold") << std::string("DC") << Json{{"GP", 2}}
                                         << "TT4 TL0 SL2 TM500 ST0 GP2 P1 ROM20,20,20,20,20,20";
    // Limits are stored as magnitudes whatever the wire sign: RB gives tilt left 35 and right 40,
    // PB tilt up 10 and down 12, YB yaw negative 5 and positive 6.
    QTest::newRow("proportional")
            << std::string("PR") << Json{{"RB", {-35, 40}}, {"PB", {-10, 12}}, {"YB", {5, -6}}}
            << "TT4 TL0 SL2 TM500 ST0 GP1 P1 ROM10,12,35,40,5,6";
    // A limit list needs both elements or it is ignored.
    QTest::newRow("short limit list ignored") << std::string("PR") << Json{{"RB", {-35}}}
                                              << "TT4 TL0 SL2 TM500 ST0 GP1 P1 ROM20,20,20,20,20,20";
}

void TestVantorConnectCodec::readsTracerGroups()
{
    QFETCH(std::string, group);
    QFETCH(Json, item);
    QFETCH(QString, tracer);

    SimLink link(hub);
    // Only T0 is overwritten; the other three tracers keep their factory values.
    link.settings->state()[group]["T0"] = item;
    VantorConnectModel model;
    VantorConnectReader reader(link.repository.get());
    // Each group has its own read call, and every call still asks for all four tracers.
    if (group == "M")
        runAsync(reader.readTracerMetadata(&model));
    else if (group == "DC")
        runAsync(reader.readTracerGestureSettings(&model));
    else
        runAsync(reader.readTracerProportionalSettings(&model));
    QCOMPARE(describe(model.tracers()[0]), tracer);
    QCOMPARE(link.requestCount(), 4); // one request per tracer
}

void TestVantorConnectCodec::readsOutputDevices()
{
    SimLink link(hub);
    Json &od = link.settings->state()["OD"];
    // DN is base64 of 'Den PC' followed by three zero bytes, which the reader trims. The
    // non-number in XC is skipped, leaving two values, while YC's single value is rejected and the
    // default center stays.
    od["BT0"] = Json{{"DN", base64(QByteArray("Den PC\0\0\0", 9))}, {"SP", 2}, {"XC", {"a", -0.3, 0.4}}, {"YC", {0.1}},
                     {"XA", 0.25}, {"MS", 11}, {"SS", 4}, {"OS", 7}, {"CD", 60}, {"A1", 20}, {"A3", 44}};
    // A DN that is not base64 is taken as plain text; SP 1 turns scroll inversion on.
    od["BT1"] = Json{{"DN", "not base64"}, {"SP", 1}, {"MS", 2}, {"SS", 1}, {"OS", 3}, {"A6", 9}};
    VantorConnectModel model;
    // Starting on Android shows below that the operating system is replaced from BT0.
    model.setOperatingSystem(OperatingSystem::android);
    // Name and inversion set for bt3 beforehand; BT2's empty DN keeps the name, while its SP 0
    // clears the inversion.
    test::editOutput(model, "bt3", [](OutputDeviceConfig &o) { o.name = QStringLiteral("Kept"); });
    test::editOutput(model, "bt3", [](OutputDeviceConfig &o) { o.invertScroll = true; });
    link.settings->state()["OD"]["BT2"]["DN"] = "";
    link.settings->state()["OD"]["BT2"]["SP"] = 0;
    // Created just before the read, so only notifications raised by the read are counted.
    QSignalSpy changed(&model, &VantorConnectModel::changed);
    runAsync(VantorConnectReader(link.repository.get()).readOutputDeviceSettings(&model));

    const OutputDeviceConfig &bt1 = *model.getDeviceActions("bt1");
    QCOMPARE(bt1.name, std::optional<QString>(QStringLiteral("Den PC")));
    QCOMPARE(bt1.invertScroll, false);
    QCOMPARE(bt1.deadzones.xCenter, QList<double>({-0.3, 0.4}));
    QCOMPARE(bt1.deadzones.yCenter, QList<double>({-0.5, 0.5}));
    QCOMPARE(bt1.deadzones.xAxis, 0.25);
    QCOMPARE(bt1.singleClickDuration, 60.0);
    // Switch slots missing from the record read as empty, not as defaults.
    QCOMPARE(model.keyboardCodes()["bt1"], (VantorConnectModel::KeyboardCodes{20, std::nullopt, 44, std::nullopt, std::nullopt, std::nullopt}));
    QCOMPARE(model.getDeviceActions("bt2")->name, std::optional<QString>(QStringLiteral("not base64")));
    QCOMPARE(model.getDeviceActions("bt2")->invertScroll, true);
    QCOMPARE(model.getDeviceActions("bt3")->name, std::optional<QString>(QStringLiteral("Kept")));
    QCOMPARE(model.getDeviceActions("bt3")->invertScroll, false);
    // Hub-wide values come from BT0 only. Each output record, each output's
    // switch keys and each hub-wide value notifies once.
    QCOMPARE(model.mouseSensitivity(), 11.0);
    QCOMPARE(model.scrollSensitivity(), 4.0);
    QCOMPARE(model.operatingSystem(), OperatingSystem::windows);
    QCOMPARE(changed.count(), 9);
}

// Each row spoils one value and gives how many requests readAll sent before the TypeError stopped
// it, and whether tracer metadata had been read.
void TestVantorConnectCodec::typeErrorEndsReadAll_data()
{
    QTest::addColumn<std::function<void(sim::SimulatedSettings &)>>("spoil");
    QTest::addColumn<int>("requests"); // sent before the read stopped
    QTest::addColumn<bool>("tracersRead");

    using Spoil = std::function<void(sim::SimulatedSettings &)>;
    // DC T1 is the ninth request: three top-level items, four of M, then DC T0 and T1.
    QTest::newRow("SL as text") << Spoil([](sim::SimulatedSettings &s) { s.state()["DC"]["T1"]["SL"] = "high"; }) << 9 << true;
    // The hub record is the second request, so the read stops before any tracer group.
    QTest::newRow("hub volume as text") << Spoil([](sim::SimulatedSettings &s) { s.state()["H"]["VL"] = "2"; }) << 2 << false;
    // PR T3 is the 15th request, the last tracer item.
    QTest::newRow("limit list not a list") << Spoil([](sim::SimulatedSettings &s) { s.state()["PR"]["T3"]["YB"] = 20; }) << 15 << true;
    // A real number where an integer is expected also counts as a type error; OD BT0 is request
    // 16.
    QTest::newRow("MS real") << Spoil([](sim::SimulatedSettings &s) { s.state()["OD"]["BT0"]["MS"] = 8.5; }) << 16 << true;
    // The BT1 mapping table is request 20, and the SYS table the last, 22.
    QTest::newRow("cell SI as text") << Spoil([](sim::SimulatedSettings &s) { s.state()["OM"]["BT1"][1]["SI"] = "1"; }) << 20 << true;
    QTest::newRow("cell OI real") << Spoil([](sim::SimulatedSettings &s) { s.state()["OM"]["SYS"][0]["OI"] = 0.0; }) << 22 << true;
    // A wrong-typed reply for the M group ends the read at M T0, the fourth request, before any
    // tracer is updated.
    QTest::newRow("whole group of the wrong type")
            << Spoil([](sim::SimulatedSettings &s) { s.setFault("M", Fault{Fault::Kind::wrongType}); }) << 4 << false;
}

void TestVantorConnectCodec::typeErrorEndsReadAll()
{
    QFETCH(std::function<void(sim::SimulatedSettings &)>, spoil);
    QFETCH(int, requests);
    QFETCH(bool, tracersRead);

    SimLink link(hub);
    spoil(*link.settings);
    link.settings->state()["M"]["T2"]["TL"] = 7; // shows whether tracer metadata was read
    VantorConnectModel model;
    // The TypeError leaves readAll instead of being handled there, and no request follows the bad
    // reply.
    QVERIFY_THROWS_EXCEPTION(TypeError, runAsync(VantorConnectReader(link.repository.get()).readAll(&model)));
    QCOMPARE(link.requestCount(), requests);
    // TL 7 reads as knee only if M T2 was processed before the error.
    QCOMPARE(model.tracers()[2].location == TracerLocation::knee, tracersRead);
}

// A reply that is not JSON skips only its own item, and the read goes on to the end.
void TestVantorConnectCodec::missingItemIsSkipped()
{
    SimLink link(hub);
    // Non-JSON faults on DC T0 and on the BT0 mapping table.
    link.settings->setFault("DC.T0", Fault{Fault::Kind::nonJson});
    link.settings->setFault("OM.BT0", Fault{Fault::Kind::nonJson});
    // Both tracers are given SL 4, but T0's reply is unusable, so only T1 becomes high and T0
    // keeps its default medium.
    link.settings->state()["DC"]["T1"]["SL"] = 4;
    link.settings->state()["DC"]["T0"]["SL"] = 4;
    VantorConnectModel model;
    // bt1 reads the faulted BT0 table, so this action must survive, while bt2 still gets its two
    // factory actions.
    test::editOutput(model, "bt1", [](OutputDeviceConfig &o) { o.actions = {ActionConfig{.actionName = QStringLiteral("Kept")}}; });
    runAsync(VantorConnectReader(link.repository.get()).readAll(&model));
    QCOMPARE(model.tracers()[0].sensitivity, SensitivityLevel::medium);
    QCOMPARE(model.tracers()[1].sensitivity, SensitivityLevel::high);
    QCOMPARE(model.getDeviceActions("bt1")->actions.size(), 1);
    QCOMPARE(model.getDeviceActions("bt2")->actions.size(), 2);
}

namespace {

// Builds an action from name, source and input only; every other member keeps its default.
ActionConfig action(const char *name, const char *source, const char *input)
{
    return ActionConfig{.actionName = QString::fromUtf8(name), .source = QString::fromUtf8(source), .inputName = QString::fromUtf8(input)};
}

} // namespace

// Each row runs one writer call on a fresh model and link. It gives the expected return value and
// the one request sent, or an empty string when nothing may be sent.
void TestVantorConnectCodec::writers_data()
{
    QTest::addColumn<WriteCall>("call");
    QTest::addColumn<bool>("result");
    QTest::addColumn<std::string>("request"); // empty: nothing sent

    // Out-of-range values are clamped and fractions rounded: 0.4 to 1, 7 to 5, 600 to 500, 99.5 to
    // 100, 24.5 to 25. iOS goes out as 3, and bt2 becomes wire item BT1.
    QTest::newRow("output advanced, clamped")
            << WriteCall([](VantorConnectWriter &w, VantorConnectModel &m) {
                   m.setMouseSensitivity(0.4);
                   m.setScrollSensitivity(7);
                   m.setOperatingSystem(OperatingSystem::iOS);
                   m.setSingleClickDuration("bt2", 600);
                   m.setDoubleClickDuration("bt2", 99.5);
                   m.setKeypressDuration("bt2", 24.5);
                   return w.writeOutputDeviceAdvanced(&m, "bt2");
               })
            << true << std::string(R"({"OD":{"BT1":{"MS":1,"SS":5,"OS":3,"CD":500,"DD":100,"KD":25}}})");
    // The system output has no advanced record, so the call succeeds without a request, while an
    // unrecognized key such as bt4 returns false.
    QTest::newRow("output advanced, system")
            << WriteCall([](VantorConnectWriter &w, VantorConnectModel &m) { return w.writeOutputDeviceAdvanced(&m, "system"); })
            << true << std::string();
    QTest::newRow("output advanced, unknown key")
            << WriteCall([](VantorConnectWriter &w, VantorConnectModel &m) { return w.writeOutputDeviceAdvanced(&m, "bt4"); })
            << false << std::string();
    // Inverted scroll goes out as SP 1; the unset Y deadzones are sent at their defaults, center
    // [-0.5, 0.5] and axis 0.2.
    QTest::newRow("bluetooth output device")
            << WriteCall([](VantorConnectWriter &w, VantorConnectModel &) {
                   OutputDeviceConfig output;
                   output.invertScroll = true;
                   output.deadzones = OutputDeviceDeadzones{.xCenter = {-0.3, 0.25}, .xAxis = 0.125};
                   return w.writeBluetoothOutputDevice(0, output);
               })
            << true << std::string(R"({"OD":{"BT0":{"SP":1,"XC":[-0.3,0.25],"YC":[-0.5,0.5],"XA":0.125,"YA":0.2}}})");
    // Index 3 is past the three Bluetooth outputs, so the call fails without sending.
    QTest::newRow("bluetooth output device 3")
            << WriteCall([](VantorConnectWriter &w, VantorConnectModel &) { return w.writeBluetoothOutputDevice(3, OutputDeviceConfig{}); })
            << false << std::string();
    // Speed 3000 is clamped to 2000, and the low preset writes both AT thresholds and the GT pair.
    QTest::newRow("tracer gesture")
            << WriteCall([](VantorConnectWriter &w, VantorConnectModel &) {
                   TracerConfig t;
                   t.sensitivity = SensitivityLevel::veryHigh;
                   t.gestureSpeed = 3000;
                   t.motionType = MotionType::rotational;
                   t.gestureProcessing = GestureProcessing::simple;
                   t.presetThreshold = PresetThreshold::low;
                   return w.writeTracerGestureSettings(1, t);
               })
            << true << std::string(R"({"DC":{"T1":{"SL":5,"TM":2000,"ST":2,"GP":1,"AT":[0.2,0.1],"GT":[150.0,50.0]}}})");
    // Each limit is rounded and held between 2 and 90, with the negative side sign-flipped: tilt
    // left 1.4 gives -2, tilt right 95 gives 90, tilt up 20.5 gives -21, tilt down 0 gives 2, and
    // yaw positive 89.5 gives 90.
    QTest::newRow("tracer proportional")
            << WriteCall([](VantorConnectWriter &w, VantorConnectModel &) {
                   TracerConfig t;
                   t.rangeOfMotion = RangeOfMotion{20.5, 0, 1.4, 95, 45, 89.5};
                   return w.writeTracerProportionalSettings(0, t);
               })
            << true << std::string(R"({"PR":{"T0":{"RB":[-2,90],"PB":[-21,2],"YB":[-45,90]}}})");
    QTest::newRow("tracer metadata")
            << WriteCall([](VantorConnectWriter &w, VantorConnectModel &) {
                   TracerConfig t;
                   t.mode = TracerMode::proportionalAndGesture;
                   t.location = TracerLocation::mounted;
                   return w.writeTracerMetadata(2, t);
               })
            << true << std::string(R"({"M":{"T2":{"TT":2,"TL":9}}})");
    // A default model sends volume 2 and leaves FL out while the LED is unset.
    QTest::newRow("hub, absent values")
            << WriteCall([](VantorConnectWriter &w, VantorConnectModel &m) { return w.writeHubSettings(&m); }) << true
            << std::string(R"({"H":{"VL":2}})");
    // Mute and off both go out as 0.
    QTest::newRow("hub, mute and dark")
            << WriteCall([](VantorConnectWriter &w, VantorConnectModel &m) {
                   m.setVolumeLevel(VolumeLevel::mute);
                   m.setFeedbackLed(FeedbackLed::off);
                   return w.writeHubSettings(&m);
               })
            << true << std::string(R"({"H":{"VL":0,"FL":0}})");
    // A gyro cursor expands to its four cells for SI 1, in this fixed order.
    QTest::newRow("mappings, gyro cursor of Tracer B")
            << WriteCall([](VantorConnectWriter &w, VantorConnectModel &m) {
                   ActionConfig cursor = action("Mouse Cursor", "Tracer B", "Pointer");
                   cursor.cursorOption = QStringLiteral("Gyro");
                   return w.writeOutputMappings("bt2", {cursor}, &m);
               })
            << true
            << std::string(R"({"OM":{"BT1":[{"IDI":0,"SI":1,"II":1,"OI":3,"C":0,"RC":0,"RP":0},)"
                           R"({"IDI":0,"SI":1,"II":0,"OI":2,"C":0,"RC":0,"RP":0},)"
                           R"({"IDI":0,"SI":1,"II":5,"OI":4,"C":0,"RC":0,"RP":0},)"
                           R"({"IDI":0,"SI":1,"II":4,"OI":5,"C":0,"RC":0,"RP":0}]}})");
    // Tracer C's cursor without an option expands to the four tilt cells. The unknown source and
    // input go out as SI 0 and II 30, and the Controller switch is resolved by name with its
    // counter 120 kept. Explicit indices are used as given, and an unrecognized action name is
    // sent with OI 0.
    QTest::newRow("mappings, fallbacks")
            << WriteCall([](VantorConnectWriter &w, VantorConnectModel &m) {
                   ActionConfig cursor = action("Mouse Cursor", "Tracer C", "Joystick"); // no option: tilt
                   ActionConfig unknown = action("Mouse Right Click", "Nobody", "Wiggle");
                   ActionConfig byName = action("Switch 4", "Controller", "Up Tilt Hold");
                   byName.counter = 120;
                   ActionConfig byIds = action("Sleep", "Tracer B", "Single Gesture");
                   byIds.inputIndex = 12;
                   byIds.outputIndex = 33;
                   ActionConfig noName = action("Jump", "Tracer A", "Hold & Release");
                   return w.writeOutputMappings("bt3", {cursor, unknown, byName, byIds, noName}, &m);
               })
            << true
            << std::string(R"({"OM":{"BT2":[{"IDI":0,"SI":2,"II":1,"OI":3,"C":0,"RC":0,"RP":0},)"
                           R"({"IDI":0,"SI":2,"II":0,"OI":2,"C":0,"RC":0,"RP":0},)"
                           R"({"IDI":0,"SI":2,"II":0,"OI":0,"C":0,"RC":0,"RP":0},)"
                           R"({"IDI":0,"SI":2,"II":1,"OI":1,"C":0,"RC":0,"RP":0},)"
                           R"({"IDI":0,"SI":0,"II":30,"OI":15,"C":0,"RC":0,"RP":0},)"
                           R"({"IDI":0,"SI":3,"II":21,"OI":28,"C":120,"RC":0,"RP":0},)"
                           R"({"IDI":0,"SI":1,"II":12,"OI":33,"C":0,"RC":0,"RP":0},)"
                           R"({"IDI":0,"SI":0,"II":33,"OI":0,"C":0,"RC":0,"RP":0}]}})");
    // An empty list sends an empty array, clearing the table; an unrecognized key such as usb
    // fails without a request.
    QTest::newRow("mappings, none clears the output")
            << WriteCall([](VantorConnectWriter &w, VantorConnectModel &m) { return w.writeOutputMappings("system", {}, &m); })
            << true << std::string(R"({"OM":{"SYS":[]}})");
    QTest::newRow("mappings, unknown key")
            << WriteCall([](VantorConnectWriter &w, VantorConnectModel &m) { return w.writeOutputMappings("usb", {}, &m); })
            << false << std::string();
    // Switch 1 and Manual Switch 1 share slot 1, and the later key, C, is the one sent.
    QTest::newRow("switch keys, later action wins the slot")
            << WriteCall([](VantorConnectWriter &w, VantorConnectModel &) {
                   ActionConfig a = action("Switch 1", "Tracer B", "Single Gesture");
                   a.keyboardKey = QStringLiteral("B");
                   ActionConfig b = action("Manual Switch 1", "Tracer B", "Hold & Release");
                   b.keyboardKey = QStringLiteral("C");
                   return w.writeKeyboardActions("bt1", {a, b});
               })
            << true << std::string(R"({"OD":{"BT0":{"A1":6}}})");
    // Slots go out in the order they were first assigned, A3 before A1. Toggle Switch 3 replaces
    // F1 in slot 3 but keeps its position, while an unrecognized key name and a non-switch action
    // add nothing.
    QTest::newRow("switch keys in order of first assignment, unknown names skipped")
            << WriteCall([](VantorConnectWriter &w, VantorConnectModel &) {
                   ActionConfig s3 = action("Switch 3", "Tracer B", "Single Gesture");
                   s3.keyboardKey = QStringLiteral("F1");
                   ActionConfig s1 = action("Switch 1", "Tracer B", "Single Gesture");
                   s1.keyboardKey = QStringLiteral("A");
                   ActionConfig s3again = action("Toggle Switch 3", "Tracer B", "Single Gesture");
                   s3again.keyboardKey = QStringLiteral("Enter");
                   ActionConfig badKey = action("Switch 5", "Tracer B", "Single Gesture");
                   badKey.keyboardKey = QStringLiteral("Key 0x2D");
                   ActionConfig notSwitch = action("Mouse Left Click", "Tracer B", "Single Gesture");
                   notSwitch.keyboardKey = QStringLiteral("Z");
                   return w.writeKeyboardActions("bt3", {s3, s1, s3again, badKey, notSwitch});
               })
            << true << std::string(R"({"OD":{"BT2":{"A3":40,"A1":4}}})");
    // An action without a key sends nothing yet counts as success, as does the system output; bt0
    // is not a valid key and fails.
    QTest::newRow("switch keys, none to send")
            << WriteCall([](VantorConnectWriter &w, VantorConnectModel &) {
                   return w.writeKeyboardActions("bt1", {action("Switch 1", "Tracer B", "Single Gesture")});
               })
            << true << std::string();
    QTest::newRow("switch keys, system")
            << WriteCall([](VantorConnectWriter &w, VantorConnectModel &) { return w.writeKeyboardActions("system", {}); })
            << true << std::string();
    QTest::newRow("switch keys, unknown key")
            << WriteCall([](VantorConnectWriter &w, VantorConnectModel &) { return w.writeKeyboardActions("bt0", {}); })
            << false << std::string();
    // Defaults fill all six slots of the given output index; index 3 fails without sending.
    QTest::newRow("default switch keys")
            << WriteCall([](VantorConnectWriter &w, VantorConnectModel &) { return w.writeKeyboardActionDefaults(2); }) << true
            << std::string(R"({"OD":{"BT2":{"A1":4,"A2":5,"A3":6,"A4":7,"A5":8,"A6":9}}})");
    QTest::newRow("default switch keys, index 3")
            << WriteCall([](VantorConnectWriter &w, VantorConnectModel &) { return w.writeKeyboardActionDefaults(3); }) << false
            << std::string();
}

void TestVantorConnectCodec::writers()
{
    QFETCH(WriteCall, call);
    QFETCH(bool, result);
    QFETCH(std::string, request);

    SimLink link(hub);
    VantorConnectModel model;
    // The writer goes through a settings writer on the same repository, so each call reaches the
    // simulator.
    VantorSettingsWriter settingsWriter(link.repository.get());
    VantorConnectWriter writer(&settingsWriter);
    QCOMPARE(runAsync(call(writer, model)), result);
    // Exactly one request or none is allowed; when one is sent, its JSON text must match the row.
    if (request.empty()) {
        QCOMPARE(link.requestCount(), 0);
        return;
    }
    QCOMPARE(link.requestCount(), 1);
    QCOMPARE(link.lastRequest(), request);
}

// Reads the factory tables, empties them in the simulator, then writes bt1 and system back from
// the model; the tables must match the factory dump exactly, cell order included.
void TestVantorConnectCodec::writtenMappingsReadBackUnchanged()
{
    SimLink link(hub);
    const Json factory = link.settings->state()["OM"];
    VantorConnectModel model;
    runAsync(VantorConnectReader(link.repository.get()).readAll(&model));
    // Emptied first, so the comparison can pass only if the writes recreate the tables.
    link.settings->state()["OM"] = Json::object({{"BT0", Json::array()}, {"BT1", Json::array()}, {"BT2", Json::array()}, {"SYS", Json::array()}});

    VantorSettingsWriter settingsWriter(link.repository.get());
    VantorConnectWriter writer(&settingsWriter);
    for (const QString &key : QStringList{"bt1", "system"})
        QVERIFY(runAsync(writer.writeOutputMappings(key, model.getDeviceActions(key)->actions, &model)));
    // bt1 is stored as BT0, so these are the two tables that were written.
    QCOMPARE(link.settings->state()["OM"]["BT0"].dump(), factory["BT0"].dump());
    QCOMPARE(link.settings->state()["OM"]["SYS"].dump(), factory["SYS"].dump());
}

// writeAllTracerMetadata writes T0 to T3 in turn and returns false at the first failed write.
void TestVantorConnectCodec::writeAllTracerMetadataStopsAtFirstFailure()
{
    SimLink link(hub);
    // A non-JSON reply for T1 makes the second write fail, so T2 and T3 are never sent.
    link.settings->setFault("M.T1", Fault{Fault::Kind::nonJson});
    VantorConnectModel model;
    VantorSettingsWriter settingsWriter(link.repository.get());
    VantorConnectWriter writer(&settingsWriter);
    QVERIFY(!runAsync(writer.writeAllTracerMetadata(&model)));
    QCOMPARE(link.requestCount(), 2);

    // With faults cleared and the log emptied, all four writes go out; a default model's tracer 3
    // is sent as TT 1 and TL 8.
    link.settings->clearFaults();
    link.device->clearLog();
    QVERIFY(runAsync(writer.writeAllTracerMetadata(&model)));
    QCOMPARE(link.requestCount(), 4);
    QCOMPARE(link.lastRequest(), std::string(R"({"M":{"T3":{"TT":1,"TL":8}}})"));
}

VANTOR_TEST_GUILESS_MAIN(TestVantorConnectCodec)
#include "tst_vantor_connect_codec.moc"
