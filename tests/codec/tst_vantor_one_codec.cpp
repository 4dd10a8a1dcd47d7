/*
 * Runs the One's settings reader and writer against a simulated One through SimLink, which
 * supplies the repository, a log of the requests the device received, and the settings state whose
 * values and per-group faults each test sets. A read test seeds one group or fault, runs a reader
 * call to completion with runAsync, and checks what reached VantorOneModel. A write test sets up
 * the model, runs one writer call, then compares the exact request text and the state the
 * simulated device kept. Data-driven rows carry enum values as ints and model setups as ModelSetup
 * callables.
 */
#include <QSignalSpy>
#include <QtTest>

#include "model_edits.h"
#include "errors.h"
#include "sim_link.h"
#include "vantor_one_reader.h"
#include "vantor_one_writer.h"
#include "test_suite.h"

using namespace vantor;
using vantor::test::runAsync;
using vantor::test::base64;
using vantor::test::SimLink;
using Fault = vantor::sim::SimSettingsFault;

using ModelSetup = std::function<void(vantor::VantorOneModel &)>;
// Registering ModelSetup as a metatype lets QTest::addColumn<ModelSetup> store the setup lambdas
// that writers_data passes to writers.
Q_DECLARE_METATYPE(ModelSetup)

namespace {


// Every member of the request is in the device state with the same value.
bool stateHolds(const Json &state, const Json &sent)
{
    // Non-object values are compared by their dumped text, so arrays must match element by element
    // in the same form as the request.
    if (!sent.is_object())
        return state.dump() == sent.dump();
    // Only keys present in the request are checked, so extra members the device keeps in that
    // group do not make the check fail.
    for (const auto &[key, value] : sent.items()) {
        if (!state.contains(key) || !stateHolds(state[key], value))
            return false;
    }
    return true;
}

// The single, double, triple order matches the order of every expected action list in these tests.
QStringList actionsOf(const BluetoothDeviceConfig &device)
{
    return {device.actions.singleAction, device.actions.doubleAction, device.actions.tripleAction};
}

} // namespace

// The One's settings codec against the simulated One, through the real
// repository and transport.
class TestVantorOneCodec : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readAllTakesTheFactoryState();
    void readGestureSettings_data();
    void readGestureSettings();
    void readBtActions_data();
    void readBtActions();
    void readJackSettings();
    void unreadableGroupIsLeftAlone();
    void typeErrorEndsReadAllKeepingGroupsRead();
    void timeoutReachesTheCaller();
    void writers_data();
    void writers();
    void writeBtActionsRejectsBadIndex();
    void writeAllBtActionsStopsAtFirstFailure();
    void rejectedWriteIsADeviceError();
};

void TestVantorOneCodec::readAllTakesTheFactoryState()
{
    SimLink link(QStringLiteral("Vantor One"));
    VantorOneModel model;
    VantorOneReader reader(link.repository.get());
    // A fresh model read from the simulator's factory state, so every expectation below is a
    // factory value.
    runAsync(reader.readAll(&model));

    QStringList sent;
    for (const Json &request : link.device->receivedRequests())
        sent << QString::fromStdString(request.dump());
    // Each group is queried with its own "?" request, in a fixed order: H, C and DC at top level,
    // then BT0, BT1, BT2 and JCK each nested under OD.
    QCOMPARE(sent, QStringList({R"({"H":"?"})", R"({"C":"?"})", R"({"DC":"?"})", R"({"OD":{"BT0":"?"}})",
                                R"({"OD":{"BT1":"?"}})", R"({"OD":{"BT2":"?"}})", R"({"OD":{"JCK":"?"}})"}));

    QCOMPARE(model.bodyPart(), BodyPart::head);
    QCOMPARE(model.gestureSpeed(), 250.0);
    QCOMPARE(model.getMotionType(BodyPart::head), MotionType::rotational);
    QCOMPARE(model.gestureSensitivity(), PresetThreshold::medium);
    QCOMPARE(model.gestureBehavior(), std::optional<GestureBehavior>(GestureBehavior::simple));
    const auto &bt = model.bluetoothDevices();
    QCOMPARE(bt[0].name, std::optional<QString>(QStringLiteral("Office PC")));
    QCOMPARE(actionsOf(bt[0]), QStringList({"Left Click", "Right Click", "Enter"}));
    QCOMPARE(bt[1].name, std::optional<QString>(QStringLiteral("Tablet")));
    QCOMPARE(actionsOf(bt[1]), QStringList({"Space", "Enter", "None"}));
    QCOMPARE(bt[1].singleClickDuration, 75.0);
    QCOMPARE(bt[2].name, std::nullopt); // empty DN keeps the name
    QCOMPARE(model.jackSingleActivation(), JackActivation::shortPress);
    QCOMPARE(model.jackDoubleActivation(), JackActivation::longPress);
    QCOMPARE(model.jackTripleActivation(), JackActivation::none);
    QCOMPARE(model.jackLongSwitchDuration(), 1000.0);
}

// Enum values travel as their int index; -1 in the behaviour column means the model holds no
// behaviour after the read.
void TestVantorOneCodec::readGestureSettings_data()
{
    QTest::addColumn<std::string>("dc");
    QTest::addColumn<int>("initialSensitivity");
    QTest::addColumn<int>("bodyPart");
    QTest::addColumn<int>("sensitivity");
    QTest::addColumn<int>("motionType"); // of the resulting body part
    QTest::addColumn<int>("behavior"); // -1 absent
    QTest::addColumn<double>("speed");

    using P = PresetThreshold;
    // A BP value of 12 is not taken, so the body part stays at index 0, and with no AT the high
    // initial sensitivity is kept.
    QTest::newRow("BP 12 ignored") << std::string(R"({"BP":12})") << int(P::high) << 0 << int(P::high) << 0 << -1 << 250.0;
    // ST sets the motion type of the body part named by BP, here index 3, to linear.
    QTest::newRow("BP 3 with ST 1 is linear cheek")
            << std::string(R"({"BP":3,"ST":1})") << int(P::high) << 3 << int(P::high) << int(MotionType::linear) << -1 << 250.0;
    // ST 5 leaves the motion type of body part 1 at index 0.
    QTest::newRow("ST 5 is auto") << std::string(R"({"BP":1,"ST":5})") << int(P::high) << 1 << int(P::high) << 0 << -1 << 250.0;
    // When AT and GT both point to medium, the sensitivity changes from the high initial value to
    // medium.
    QTest::newRow("AT and GT agree on medium")
            << std::string(R"({"AT":[0.15,0.05],"GT":[125,25]})") << int(P::high) << 0 << int(P::medium) << 0 << -1 << 250.0;
    // AT points to low and GT to high; disagreement resolves to medium rather than keeping the
    // initial high.
    QTest::newRow("AT low, GT high disagree")
            << std::string(R"({"AT":[0.2,0.1],"GT":[110,10]})") << int(P::high) << 0 << int(P::medium) << 0 << -1 << 250.0;
    // With no GT, a two-element AT decides alone: [0.2,0.1] is the same pair the writer sends for
    // low.
    QTest::newRow("AT alone low") << std::string(R"({"AT":[0.2,0.1]})") << int(P::high) << 0 << int(P::low) << 0 << -1 << 250.0;
    // Starts from low so the move to high is visible; [0.1,0.01] reads as high.
    QTest::newRow("AT alone high") << std::string(R"({"AT":[0.1,0.01]})") << int(P::low) << 0 << int(P::high) << 0 << -1 << 250.0;
    // Values exactly on the thresholds fall on the low side: AT [0.175,0.1] with GT [137.5,50]
    // gives low.
    QTest::newRow("AT at the thresholds")
            << std::string(R"({"AT":[0.175,0.1],"GT":[137.5,50]})") << int(P::high) << 0 << int(P::low) << 0 << -1 << 250.0;
    // AT needs two elements; with one, even a GT present does not change the high initial
    // sensitivity.
    QTest::newRow("one AT element changes nothing")
            << std::string(R"({"AT":[0.2],"GT":[150,50]})") << int(P::high) << 0 << int(P::high) << 0 << -1 << 250.0;
    QTest::newRow("SG 0 multi-switch") << std::string(R"({"SG":0})") << int(P::high) << 0 << int(P::high) << 0
                                       << int(GestureBehavior::multiSwitch) << 250.0;
    // A non-zero SG such as 9 reads as simple, while only 0 gives multi-switch.
    QTest::newRow("SG 9 simple") << std::string(R"({"SG":9})") << int(P::high) << 0 << int(P::high) << 0
                                 << int(GestureBehavior::simple) << 250.0;
    // TM is taken as a real on read: 137.5 stays 137.5, whereas the writer rounds it to 138.
    QTest::newRow("TM real") << std::string(R"({"TM":137.5})") << int(P::high) << 0 << int(P::high) << 0 << -1 << 137.5;
}

void TestVantorOneCodec::readGestureSettings()
{
    QFETCH(std::string, dc);
    QFETCH(int, initialSensitivity);
    QFETCH(int, bodyPart);
    QFETCH(int, sensitivity);
    QFETCH(int, motionType);
    QFETCH(int, behavior);
    QFETCH(double, speed);

    SimLink link(QStringLiteral("Vantor One"));
    link.settings->state()["DC"] = Json::parse(dc);
    VantorOneModel model;
    // The initial sensitivity differs from the expected one in the rows where the reader must
    // change it, so an untouched value is caught.
    model.setGestureSensitivity(PresetThreshold::Value(initialSensitivity));
    runAsync(VantorOneReader(link.repository.get()).readGestureSettings(&model));

    QCOMPARE(model.bodyPart().index(), bodyPart);
    QCOMPARE(model.gestureSensitivity().index(), sensitivity);
    // The motion type is looked up for the body part the read produced, not for a fixed part.
    QCOMPARE(model.getMotionType(model.bodyPart()).index(), motionType);
    QCOMPARE(model.gestureBehavior() ? model.gestureBehavior()->index() : -1, behavior);
    QCOMPARE(model.gestureSpeed(), speed);
}

void TestVantorOneCodec::readBtActions_data()
{
    QTest::addColumn<std::string>("bt0");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<double>("clickDuration");

    const QStringList none = {"None", "None", "None"};
    // DN carries the name as Base64; trailing NULs are dropped, so the 10-byte "Kitchen\0\0\0"
    // becomes "Kitchen".
    QTest::newRow("name padded with NULs") << (R"({"DN":")" + base64(QByteArray("Kitchen\0\0\0", 10)) + R"("})")
                                           << "Kitchen" << none << 100.0;
    // A NUL inside the decoded bytes is removed as well, joining "Ki" and "tchen".
    QTest::newRow("NUL inside the name") << (R"({"DN":")" + base64(QByteArray("Ki\0tchen", 8)) + R"("})")
                                         << "Kitchen" << none << 100.0;
    // DN text that does not decode as Base64 is used verbatim as the name.
    QTest::newRow("not Base64 kept") << std::string(R"({"DN":"not base64!"})") << "not base64!" << none << 100.0;
    // When the decoded bytes are not valid UTF-8, the DN text itself becomes the name.
    QTest::newRow("not UTF-8 kept") << std::string(R"({"DN":"//4="})") << "//4=" << none << 100.0;
    // An empty DN leaves the name set before the read ("Old") in place.
    QTest::newRow("empty DN keeps the name") << std::string(R"({"DN":""})") << "Old" << none << 100.0;
    // AT 1 takes the mouse action from MA (6 gives "Right Click"), AT 2 the key from KY (4 gives
    // "A"), AT 0 gives "None"; CD 60 becomes the single-click duration.
    QTest::newRow("actions from codes") << std::string(R"({"AT":[1,2,0],"MA":[6],"KY":[0,4,0],"CD":60})") << "Old"
                                        << QStringList({"Right Click", "A", "None"}) << 60.0;
    // Missing MA and KY read as Left Click and "Key 0x0"; an AT code of 3 gives "None".
    QTest::newRow("missing MA and KY")
            << std::string(R"({"AT":[1,2,3]})") << "Old" << QStringList({"Left Click", "Key 0x0", "None"}) << 100.0;
    // An AT shorter than three entries leaves all three actions as they were, even though MA and
    // KY are present.
    QTest::newRow("short AT changes nothing")
            << std::string(R"({"AT":[1,2],"MA":[6,0],"KY":[0,4]})") << "Old" << none << 100.0;
}

void TestVantorOneCodec::readBtActions()
{
    QFETCH(std::string, bt0);
    QFETCH(QString, name);
    QFETCH(QStringList, actions);
    QFETCH(double, clickDuration);

    SimLink link(QStringLiteral("Vantor One"));
    link.settings->state()["OD"]["BT0"] = Json::parse(bt0);
    VantorOneModel model;
    // Output 0 is named "Old" before the read so rows can show when the name survives.
    test::editBluetoothDevice(model, 0, [](BluetoothDeviceConfig &d) { d.name = QStringLiteral("Old"); });
    QSignalSpy changed(&model, &VantorOneModel::changed);
    runAsync(VantorOneReader(link.repository.get()).readBtActions(&model, 0));

    QCOMPARE(model.bluetoothDevices()[0].name, std::optional<QString>(name));
    QCOMPARE(actionsOf(model.bluetoothDevices()[0]), actions);
    QCOMPARE(model.bluetoothDevices()[0].singleClickDuration, clickDuration);
    QVERIFY(changed.count() <= 1); // the record is replaced once, through its setter
}

void TestVantorOneCodec::readJackSettings()
{
    SimLink link(QStringLiteral("Vantor One"));
    // AT [2,0,7]: 2 reads as long press, 0 as none, and 7 also reads as none.
    link.settings->state()["OD"]["JCK"] = Json::parse(R"({"AT":[2,0,7],"JS":150,"JL":2500})");
    VantorOneModel model;
    // Double activation starts as short press so the read must visibly overwrite it with none.
    model.setJackDoubleActivation(JackActivation::shortPress);
    runAsync(VantorOneReader(link.repository.get()).readJackSettings(&model));
    QCOMPARE(model.jackSingleActivation(), JackActivation::longPress);
    QCOMPARE(model.jackDoubleActivation(), JackActivation::none);
    QCOMPARE(model.jackTripleActivation(), JackActivation::none);
    QCOMPARE(model.jackShortSwitchDuration(), 150.0);
    QCOMPARE(model.jackLongSwitchDuration(), 2500.0);

    // A shorter AT leaves the activations.
    link.settings->state()["OD"]["JCK"] = Json::parse(R"({"AT":[0,0]})");
    // Same model, second read: the first read's single activation must survive the two-element AT.
    runAsync(VantorOneReader(link.repository.get()).readJackSettings(&model));
    QCOMPARE(model.jackSingleActivation(), JackActivation::longPress);
}

void TestVantorOneCodec::unreadableGroupIsLeftAlone()
{
    SimLink link(QStringLiteral("Vantor One"));
    // Non-JSON replies for DC and BT0 leave those groups at their model defaults without ending
    // readAll.
    link.settings->setFault("DC", Fault{Fault::Kind::nonJson});
    link.settings->setFault("OD.BT0", Fault{Fault::Kind::nonJson});
    VantorOneModel model;
    runAsync(VantorOneReader(link.repository.get()).readAll(&model));
    QCOMPARE(model.bodyPart(), BodyPart::auto_);
    QCOMPARE(model.bluetoothDevices()[0].name, std::nullopt);
    // The read went on with the next groups.
    QCOMPARE(model.bluetoothDevices()[1].name, std::optional<QString>(QStringLiteral("Tablet")));
    // The jack group, last in the read order, was still read.
    QCOMPARE(model.jackSingleActivation(), JackActivation::shortPress);
}

void TestVantorOneCodec::typeErrorEndsReadAllKeepingGroupsRead()
{
    SimLink link(QStringLiteral("Vantor One"));
    // A string where BT1 expects a number makes readAll throw TypeError after H, C, DC and BT0
    // were applied.
    link.settings->state()["OD"]["BT1"]["CD"] = "fast";
    VantorOneModel model;
    QVERIFY_THROWS_EXCEPTION(TypeError, runAsync(VantorOneReader(link.repository.get()).readAll(&model)));
    QCOMPARE(model.bodyPart(), BodyPart::head); // gesture group read before
    QCOMPARE(model.bluetoothDevices()[0].name, std::optional<QString>(QStringLiteral("Office PC")));
    QCOMPARE(model.bluetoothDevices()[1].name, std::nullopt); // the faulty record is left whole
    QCOMPARE(actionsOf(model.bluetoothDevices()[1]), QStringList({"None", "None", "None"}));
    QCOMPARE(link.lastRequest(), R"({"OD":{"BT1":"?"}})"); // nothing read after it

    // A reply whose values all have the wrong type.
    link.settings->resetToFactory();
    // A wrongType fault on DC throws while reading the third group, so the body part stays at its
    // default.
    link.settings->setFault("DC", Fault{Fault::Kind::wrongType});
    VantorOneModel fresh;
    QVERIFY_THROWS_EXCEPTION(TypeError, runAsync(VantorOneReader(link.repository.get()).readAll(&fresh)));
    QCOMPARE(fresh.bodyPart(), BodyPart::auto_);
}

void TestVantorOneCodec::timeoutReachesTheCaller()
{
    // A 30 ms response timeout makes the missing JCK reply fail quickly instead of waiting for the
    // normal timeout.
    SimLink link(QStringLiteral("Vantor One"), std::chrono::milliseconds(30));
    link.settings->setFault("OD.JCK", Fault{Fault::Kind::noReply});
    VantorOneModel model;
    // The TimeoutError from the last group propagates out of readAll to the caller.
    QVERIFY_THROWS_EXCEPTION(TimeoutError, runAsync(VantorOneReader(link.repository.get()).readAll(&model)));
    QCOMPARE(model.bluetoothDevices()[2].actions.singleAction, QStringLiteral("None"));
    // Output 0 was read before JCK and keeps its factory name.
    QCOMPARE(model.bluetoothDevices()[0].name, std::optional<QString>(QStringLiteral("Office PC")));
}

namespace {

// Chooses the writer call writers() runs; stored as an int in the data column.
enum class Write { gesture, gestureAdvanced, bt1, jack };

} // namespace

void TestVantorOneCodec::writers_data()
{
    QTest::addColumn<int>("write");
    QTest::addColumn<ModelSetup>("setUp");
    QTest::addColumn<std::string>("request");

    using Setup = ModelSetup;
    // 137.5 rounds half up to 138; with no behaviour set, SG is 1, the same value simple sends.
    QTest::newRow("gesture, speed half rounds up, no behaviour")
            << int(Write::gesture) << Setup([](VantorOneModel &m) { m.setGestureSpeed(137.5); })
            << std::string(R"({"DC":{"BP":0,"TM":138,"SG":1}})");
    // A speed of 12.5 goes out as 25; foot is sent as BP 10 and multi-switch as SG 0.
    QTest::newRow("gesture, speed below range")
            << int(Write::gesture) << Setup([](VantorOneModel &m) {
                   m.setGestureSpeed(12.5);
                   m.setBodyPart(BodyPart::foot);
                   m.setGestureBehavior(GestureBehavior::multiSwitch);
               })
            << std::string(R"({"DC":{"BP":10,"TM":25,"SG":0}})");
    // A speed of 2000.4 goes out as the integer 2000.
    QTest::newRow("gesture, speed above range")
            << int(Write::gesture) << Setup([](VantorOneModel &m) {
                   m.setGestureSpeed(2000.4);
                   m.setGestureBehavior(GestureBehavior::simple);
               })
            << std::string(R"({"DC":{"BP":0,"TM":2000,"SG":1}})");
    // Cheek with no chosen motion type sends its default ST 2; low sends AT [0.2,0.1] and GT as
    // reals [150.0,50.0].
    QTest::newRow("advanced, default motion type of cheek, low")
            << int(Write::gestureAdvanced) << Setup([](VantorOneModel &m) {
                   m.setBodyPart(BodyPart::cheek);
                   m.setGestureSensitivity(PresetThreshold::low);
               })
            << std::string(R"({"DC":{"BP":3,"ST":2,"AT":[0.2,0.1],"GT":[150.0,50.0]}})");
    // The motion type chosen for the default body part is sent as ST 1; high sends AT
    // [0.125,0.025] and GT [110.0,10.0].
    QTest::newRow("advanced, chosen motion type, high")
            << int(Write::gestureAdvanced) << Setup([](VantorOneModel &m) {
                   m.setMotionType(BodyPart::auto_, MotionType::linear);
                   m.setGestureSensitivity(PresetThreshold::high);
               })
            << std::string(R"({"DC":{"BP":0,"ST":1,"AT":[0.125,0.025],"GT":[110.0,10.0]}})");
    // The mouse action is AT 1 with MA 8; "z" is AT 2 with KY 29; "Key 0x65" is AT 2 with KY 101
    // (0x65). CD 600 goes out as 500, DD 99.5 as 100, KD 12.5 as 25, and the name is never sent.
    QTest::newRow("bluetooth output 1")
            << int(Write::bt1) << Setup([](VantorOneModel &m) {
                   m.setGestureAction(1, "single", "Right Double Click");
                   m.setGestureAction(1, "double", "z");
                   m.setGestureAction(1, "triple", "Key 0x65");
                   m.setBtSingleClickDuration(1, 600);
                   m.setBtDoubleClickDuration(1, 99.5);
                   m.setBtKeystrokeDuration(1, 12.5);
                   test::editBluetoothDevice(m, 1, [](BluetoothDeviceConfig &d) { d.name = QStringLiteral("Never sent"); });
               })
            << std::string(R"({"OD":{"BT1":{"AT":[1,2,2],"MA":[8,0,0],"KY":[0,29,101],"CD":500,"DD":100,"KD":25}}})");
    // Short press is 1, long press 2, unset double 0; a short duration of 500 goes out as 475 and
    // a long one of 100 as 500.
    QTest::newRow("jack, durations clamped")
            << int(Write::jack) << Setup([](VantorOneModel &m) {
                   m.setJackSingleActivation(JackActivation::shortPress);
                   m.setJackTripleActivation(JackActivation::longPress);
                   m.setJackShortSwitchDuration(500);
                   m.setJackLongSwitchDuration(100);
               })
            << std::string(R"({"OD":{"JCK":{"AT":[1,0,2],"JS":475,"JL":500}}})");
}

void TestVantorOneCodec::writers()
{
    QFETCH(int, write);
    QFETCH(ModelSetup, setUp);
    QFETCH(std::string, request);

    SimLink link(QStringLiteral("Vantor One"));
    VantorOneModel model;
    setUp(model);
    VantorSettingsWriter settingsWriter(link.repository.get());
    VantorOneWriter writer(&settingsWriter);
    // Starts false so a row whose case reaches no branch fails the check below.
    bool ok = false;
    switch (Write(write)) {
    case Write::gesture: ok = runAsync(writer.writeGestureSettings(&model)); break;
    case Write::gestureAdvanced: ok = runAsync(writer.writeGestureAdvanced(&model)); break;
    case Write::bt1: ok = runAsync(writer.writeBtActions(&model, 1)); break;
    case Write::jack: ok = runAsync(writer.writeJackActions(&model)); break;
    }
    QVERIFY(ok);
    // Each writer call sends exactly one request holding the whole group.
    QCOMPARE(link.requestCount(), 1);
    QCOMPARE(link.lastRequest(), request);

    // The device took it.
    QVERIFY(stateHolds(link.settings->state(), Json::parse(request)));
}

void TestVantorOneCodec::writeBtActionsRejectsBadIndex()
{
    SimLink link(QStringLiteral("Vantor One"));
    VantorOneModel model;
    VantorSettingsWriter settingsWriter(link.repository.get());
    VantorOneWriter writer(&settingsWriter);
    // Index 3 is past the last of the three outputs and -1 is negative; both return false with
    // nothing sent.
    QVERIFY(!runAsync(writer.writeBtActions(&model, 3)));
    QVERIFY(!runAsync(writer.writeBtActions(&model, -1)));
    QCOMPARE(link.requestCount(), 0);
}

void TestVantorOneCodec::writeAllBtActionsStopsAtFirstFailure()
{
    SimLink link(QStringLiteral("Vantor One"));
    // A non-JSON reply to the BT1 write makes the second of the three writes fail.
    link.settings->setFault("OD.BT1", Fault{Fault::Kind::nonJson});
    VantorOneModel model;
    model.resetToDefaults();
    VantorSettingsWriter settingsWriter(link.repository.get());
    VantorOneWriter writer(&settingsWriter);
    // writeAllBtActions writes BT0 then BT1 and returns false there, so BT2 is never sent and two
    // requests are logged.
    QVERIFY(!runAsync(writer.writeAllBtActions(&model)));
    QCOMPARE(link.requestCount(), 2);
    QCOMPARE(link.lastRequest().substr(0, 14), std::string(R"({"OD":{"BT1":{)"));
    QCOMPARE(link.settings->state()["OD"]["BT0"]["KY"].dump(), "[4,0,0]"); // "A" reached output 0

    // Clearing faults and the request log lets the same writer run again and count from zero.
    link.settings->clearFaults();
    link.device->clearLog();
    QVERIFY(runAsync(writer.writeAllBtActions(&model)));
    // With no fault, all three outputs are written, one request each.
    QCOMPARE(link.requestCount(), 3);
}

void TestVantorOneCodec::rejectedWriteIsADeviceError()
{
    SimLink link(QStringLiteral("Vantor One"));
    // The device answers the JCK write with result 9.
    link.settings->setFault("OD.JCK", Fault{Fault::Kind::result, 9});
    VantorOneModel model;
    VantorSettingsWriter settingsWriter(link.repository.get());
    VantorOneWriter writer(&settingsWriter);
    try {
        runAsync(writer.writeJackActions(&model));
        QFAIL("expected a device error");
    } catch (const DeviceError &e) {
        // The refusal code reaches the caller through DeviceError::code().
        QCOMPARE(e.code(), 9);
    }

    // A write the device cannot take is rejected by it, not by the writer.
    link.settings->clearFaults();
    // With JCK removed from the simulated state, the device refuses the write.
    link.settings->state()["OD"].erase("JCK");
    QVERIFY_THROWS_EXCEPTION(DeviceError, runAsync(writer.writeJackActions(&model)));
}

// Builds a main that runs the suite without a GUI application.
VANTOR_TEST_GUILESS_MAIN(TestVantorOneCodec)
#include "tst_vantor_one_codec.moc"
