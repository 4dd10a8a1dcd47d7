/*
 * Unit tests for VantorConnectModel pin down its built-in tracers and output devices, which
 * configured actions count as active, which edits and copies between outputs emit the changed
 * signal, how hub info sets output statuses and display texts, and what resetToDefaults restores
 * or keeps. Each slot builds a fresh model, so no state passes between tests, and QSignalSpy
 * counts changed or infoChanged to prove a call notifies once or, when nothing differs, not at
 * all. Data-driven slots pair a _data function that adds columns and rows with a body that
 * QFETCHes them.
 */
#include <QSignalSpy>
#include <QtTest>

#include "model_edits.h"
#include "vantor_connect_model.h"
#include "vconnect_counter_value.h"
#include "vconnect_output_device_state.h"
#include "vconnect_processing_state.h"
#include "test_suite.h"

using namespace vantor;

namespace {

// Builds an ActionConfig from C strings with designated initializers, leaving every other field at
// its default; inputIndex stays nullopt unless given, and the Manual Switch 1 row below shows a
// given index outranks the input name.
ActionConfig action(const char *name, const char *source, const char *input, std::optional<int> inputIndex = std::nullopt)
{
    return ActionConfig{.actionName = QString::fromUtf8(name),
                        .source = QString::fromUtf8(source),
                        .inputName = QString::fromUtf8(input),
                        .inputIndex = inputIndex};
}

// Reduces actions to their names in list order, so a whole list, order included, is checked with
// one QCOMPARE.
QStringList names(const QList<ActionConfig> &actions)
{
    QStringList list;
    for (const ActionConfig &a : actions)
        list << a.actionName;
    return list;
}

} // namespace

// QtTest runs each private slot as one test; a slot ending in _data feeds rows to the slot of the
// same name without that suffix.
class TestVantorConnectModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void createdWithItsTracersAndOutputs();
    void activeAndInactiveActions();
    void actionEditing();
    void copyActionsAndOutputSettings();
    void copyThatChangesNothing_data();
    void copyThatChangesNothing();
    void applyDeviceInfo_data();
    void applyDeviceInfo();
    void hubSettersNotifyOnlyOnChange();
    void resetToDefaults();
    void decodeBase64DeviceName_data();
    void decodeBase64DeviceName();
    void deadzoneGetters();
    void enumerationLookups();
};

// A new model has four tracers in a fixed order, four output keys with the Bluetooth ones unpaired
// and system connected, and placeholder texts until hub info arrives.
void TestVantorConnectModel::createdWithItsTracersAndOutputs()
{
    VantorConnectModel model;
    QStringList tracers;
    // Joins name and the display names of location and mode, so one list compare checks order and
    // all three fields of every tracer.
    for (const TracerConfig &t : model.tracers())
        tracers << QStringLiteral("%1/%2/%3").arg(t.name, t.location.displayName(), t.mode.displayName());
    QCOMPARE(tracers, QStringList({"Tracer A/Head/Proportional", "Tracer B/Wrist/Gesture", "Tracer C/Head/Off",
                                   "Controller/Chest/Body Reference"}));
    QCOMPARE(model.outputDeviceKeys(), QStringList({"bt1", "bt2", "bt3", "system"}));
    QCOMPARE(model.getDeviceActions("bt1")->status, ConnectionStatus::notPaired);
    QCOMPARE(model.getDeviceActions("system")->status, ConnectionStatus::connected);
    // Only the three Bluetooth outputs carry keyboard codes; system has no entry.
    QCOMPARE(model.keyboardCodes().keys(), QStringList({"bt1", "bt2", "bt3"}));
    // A new model holds six default-valued codes per output, unlike the 4 to 9 that
    // resetToDefaults writes.
    QCOMPARE(model.keyboardCodes()["bt1"], VantorConnectModel::KeyboardCodes(6));
    QCOMPARE(model.tracers()[0].gestureSpeed, 500.0);
    QCOMPARE(model.tracers()[0].rangeOfMotion.yawPositive, 20.0);
    // An unknown output key yields default durations rather than failing: 100 single click, 200
    // double click, 100 keypress.
    QCOMPARE(model.getSingleClickDuration("nowhere"), 100.0);
    QCOMPARE(model.getDoubleClickDuration("nowhere"), 200.0);
    QCOMPARE(model.getKeypressDuration("nowhere"), 100.0);
    QCOMPARE(model.batteryLevelDisplay(), QStringLiteral("--"));
    QCOMPARE(model.firmwareVersionDisplay(), QStringLiteral("--"));
    QCOMPARE(model.serialNumberDisplay(), QStringLiteral("0"));
}

void TestVantorConnectModel::activeAndInactiveActions()
{
    VantorConnectModel model;
    // Replaces bt1's whole action list through the edit helper before anything is checked.
    test::editOutput(model, "bt1", [](OutputDeviceConfig &o) {
        o.actions = {
        action("Mouse Cursor", "Tracer A", "Joystick"), // proportional: active
        action("Mouse Left Click", "Tracer A", "Right Tilt Single Gesture"), // gesture input on proportional
        action("Switch 1", "Tracer B", "Single Gesture"), // gesture, multi
        action("Switch 2", "Tracer C", "Single Gesture"), // tracer off
        action("Switch 3", "Controller", "Right Tilt Hold"), // body reference
        action("Switch 4", "Tracer Z", "Single Gesture"), // no such tracer
        action("Switch 5", "Tracer A", "Left Tilt Hold"),
        action("Switch 6", "Tracer B", "Wiggle"), // no such input
        action("Manual Switch 1", "Tracer B", "Wiggle", 33), // id wins over the name: hold & release needs pressHold
    };
    });
    // Three survive: a joystick input on proportional Tracer A, a single gesture on Tracer B, and
    // Left Tilt Hold on Tracer A; both lists keep the order the actions were added.
    QCOMPARE(names(model.getActiveActions("bt1")), QStringList({"Mouse Cursor", "Switch 1", "Switch 5"}));
    QCOMPARE(names(model.getInactiveActions("bt1")),
             QStringList({"Mouse Left Click", "Switch 2", "Switch 3", "Switch 4", "Switch 6", "Manual Switch 1"}));
    // Unknown action names and unknown output keys give false or an empty list instead of failing.
    QVERIFY(!model.isActionActive("bt1", "Nothing"));
    QVERIFY(!model.isActionActive("bt9", "Switch 1"));
    QVERIFY(model.getActiveActions("bt9").isEmpty());

    // Switching Tracer B to pressHold flips both of its actions, so activity follows the tracer's
    // current processing mode: the index-33 action turns active and the plain single gesture turns
    // inactive.
    model.updateTracer("Tracer B", [](TracerConfig &t) { t.gestureProcessing = GestureProcessing::pressHold; });
    QVERIFY(model.isActionActive("bt1", "Manual Switch 1"));
    QVERIFY(!model.isActionActive("bt1", "Switch 1"));
}

// Counts changed signals: adding, updating and removing on a known output notify once each, while
// unknown outputs, action names or tracers, and values equal to the current one, emit nothing.
void TestVantorConnectModel::actionEditing()
{
    VantorConnectModel model;
    QSignalSpy changed(&model, &VantorConnectModel::changed);
    model.addAction("bt2", action("Switch 1", "Tracer B", "Single Gesture"));
    model.addAction("bt2", action("Switch 2", "Tracer B", "Double Gesture"));
    // bt9 is no output, so this add is dropped without a signal and the count stays at 2.
    model.addAction("bt9", action("Switch 3", "Tracer B", "Double Gesture"));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(model.getAssignedActionNames("bt2"), QSet<QString>({"Switch 1", "Switch 2"}));
    QVERIFY(model.getAssignedActionNames("bt9").isEmpty());

    model.updateAction("bt2", "Switch 2", [](ActionConfig &a) { a.counter = 80; });
    // Switch 9 does not exist on bt2, so only the first update raises the count, to 3.
    model.updateAction("bt2", "Switch 9", [](ActionConfig &a) { a.counter = 40; });
    QCOMPARE(changed.count(), 3);
    // Actions keep insertion order, so index 1 is Switch 2.
    QCOMPARE(model.getDeviceActions("bt2")->actions[1].counter, 80);

    model.removeAction("bt2", "Switch 1");
    QCOMPARE(names(model.getDeviceActions("bt2")->actions), QStringList({"Switch 2"}));
    QCOMPARE(changed.count(), 4);

    model.updateTracer("Tracer Q", [](TracerConfig &t) { t.gestureSpeed = 1; });
    QCOMPARE(changed.count(), 4);
    // An unknown tracer is neither created by updateTracer nor returned; getTracer gives nullptr.
    QCOMPARE(model.getTracer("Tracer Q"), nullptr);

    // 100 equals the single click default and "nowhere" is no output, so neither setter notifies;
    // 250 differs from the default 200 and does.
    model.setSingleClickDuration("bt2", 100.0);
    model.setKeypressDuration("nowhere", 50.0);
    QCOMPARE(changed.count(), 4);
    model.setDoubleClickDuration("bt2", 250.0);
    QCOMPARE(changed.count(), 5);
    QCOMPARE(model.getDoubleClickDuration("bt2"), 250.0);
}

// Gives bt1 a full set of output settings and bt3 its own name, status, actions and codes, then
// copies bt1 onto bt3 to show which fields move and which stay with the target.
void TestVantorConnectModel::copyActionsAndOutputSettings()
{
    VantorConnectModel model;
    // getDeviceActions returns a pointer; the config is dereferenced into a local, edited, and
    // written back whole with setOutputDevice.
    OutputDeviceConfig from = *model.getDeviceActions("bt1");
    ActionConfig cursor = action("Mouse Cursor", "Tracer A", "Pointer");
    cursor.cursorOption = QStringLiteral("Gyro");
    cursor.outputIndex = 5;
    from.actions = {cursor, action("Switch 1", "Tracer B", "Single Gesture", 30)};
    from.actions[1].keyboardKey = QStringLiteral("Q");
    from.invertScroll = true;
    from.singleClickDuration = 60;
    from.keypressDuration = 70;
    // xCenter holds two bounds here, so the copy must carry both elements.
    from.deadzones = OutputDeviceDeadzones{.xCenter = {-0.1, 0.2}, .yAxis = 0.4};
    from.name = QStringLiteral("Source host");
    model.setOutputDevice("bt1", from);
    OutputDeviceConfig to = *model.getDeviceActions("bt3");
    to.name = QStringLiteral("Target host");
    to.status = ConnectionStatus::paired;
    to.actions = {action("Switch 6", "Tracer B", "Single Gesture")};
    model.setOutputDevice("bt3", to);
    VantorConnectModel::KeyboardCodes codes = model.keyboardCodes().value("bt3");
    codes[0] = 20;
    model.setKeyboardCodes("bt3", codes);

    QSignalSpy changed(&model, &VantorConnectModel::changed);
    // One copy emits a single changed signal however many fields it moves.
    model.copyActionsAndOutputSettings("bt1", "bt3");
    QCOMPARE(changed.count(), 1);
    to = *model.getDeviceActions("bt3");
    // Actions, invertScroll, durations and deadzones come from the source.
    QCOMPARE(to.actions, from.actions);
    QCOMPARE(to.invertScroll, true);
    QCOMPARE(to.singleClickDuration, 60.0);
    QCOMPARE(to.keypressDuration, 70.0);
    QCOMPARE(to.deadzones, from.deadzones);
    // Name, connection status and keyboard codes belong to the target and survive the copy.
    QCOMPARE(to.name, std::optional<QString>(QStringLiteral("Target host")));
    QCOMPARE(to.status, ConnectionStatus::paired);
    QCOMPARE(model.keyboardCodes()["bt3"][0], std::optional<int>(20));

    // The copy is independent of its source.
    from.deadzones.xCenter[0] = -0.9;
    from.actions[0].source = QStringLiteral("Tracer C");
    QCOMPARE(to.deadzones.xCenter[0], -0.1);
    QCOMPARE(to.actions[0].source, QStringLiteral("Tracer A"));
}

// Each row names a copy the model refuses: onto itself, from or to system, or from an unknown key.
void TestVantorConnectModel::copyThatChangesNothing_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("same output") << "bt1" << "bt1";
    QTest::newRow("from system") << "system" << "bt1";
    QTest::newRow("to system") << "bt1" << "system";
    QTest::newRow("unknown source") << "bt7" << "bt1";
}

void TestVantorConnectModel::copyThatChangesNothing()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    VantorConnectModel model;
    // bt1 and system each get one distinct action first, so any copy that went through would
    // change a name list as well as emit.
    test::editOutput(model, "bt1", [](OutputDeviceConfig &o) { o.actions = {action("Switch 1", "Tracer B", "Single Gesture")}; });
    test::editOutput(model, "system", [](OutputDeviceConfig &o) { o.actions = {action("Sleep", "Tracer B", "Single Gesture")}; });
    QSignalSpy changed(&model, &VantorConnectModel::changed);
    model.copyActionsAndOutputSettings(from, to);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(names(model.getDeviceActions("bt1")->actions), QStringList({"Switch 1"}));
    QCOMPARE(names(model.getDeviceActions("system")->actions), QStringList({"Sleep"}));
}

// Each row gives the hub's raw Bluetooth status list and the expected statuses of bt1, bt2, bt3
// and system in outputDeviceKeys order; 3 yields connected, 2 paired, 9 notPaired, and system is
// connected in both rows.
void TestVantorConnectModel::applyDeviceInfo_data()
{
    QTest::addColumn<QList<int>>("bluetooth");
    QTest::addColumn<QList<int>>("statuses"); // bt1, bt2, bt3, system

    using S = ConnectionStatus;
    // Statuses are cast to int so the rows can use a plain QList<int> column.
    const int c = int(S::connected), p = int(S::paired), n = int(S::notPaired);
    QTest::newRow("five values") << QList<int>{3, 2, 9, 3, 3} << QList<int>{c, p, n, c};
    QTest::newRow("one value") << QList<int>{2} << QList<int>{p, n, n, c};
}

// One applyDeviceInfo emits infoChanged once, sets each output's status and fills the display
// texts: battery 42 becomes "42 %", serial and firmware show as given.
void TestVantorConnectModel::applyDeviceInfo()
{
    QFETCH(QList<int>, bluetooth);
    QFETCH(QList<int>, statuses);
    VantorConnectModel model;
    DeviceInfo info;
    info.name = QStringLiteral("Hub");
    info.batteryLevel = 42;
    info.serialNumber = 200300456;
    info.firmwareVersion = QStringLiteral("2.1.0");
    info.outputDeviceStatus = 0;
    info.bluetoothStatuses = bluetooth;
    QSignalSpy changed(&model, &VantorConnectModel::infoChanged);
    model.applyDeviceInfo(info);
    QCOMPARE(changed.count(), 1);
    QList<int> actual;
    for (const QString &key : model.outputDeviceKeys())
        actual << int(model.getDeviceActions(key)->status);
    QCOMPARE(actual, statuses);
    QCOMPARE(model.batteryLevelDisplay(), QStringLiteral("42 %"));
    QCOMPARE(model.serialNumberDisplay(), QStringLiteral("200300456"));
    QCOMPARE(model.firmwareVersionDisplay(), QStringLiteral("2.1.0"));
    QCOMPARE(model.deviceName(), std::optional<QString>(QStringLiteral("Hub")));
}

// Setting 8.0, 3.0 and windows emits nothing, so these are a new model's values. Then 9.5 and
// linux each emit, and because NaN never equals itself both NaN calls emit too, making four.
void TestVantorConnectModel::hubSettersNotifyOnlyOnChange()
{
    VantorConnectModel model;
    QSignalSpy changed(&model, &VantorConnectModel::changed);
    model.setMouseSensitivity(8.0);
    model.setScrollSensitivity(3.0);
    model.setOperatingSystem(OperatingSystem::windows);
    QCOMPARE(changed.count(), 0);
    model.setMouseSensitivity(9.5);
    model.setOperatingSystem(OperatingSystem::linux);
    model.setScrollSensitivity(std::numeric_limits<double>::quiet_NaN());
    model.setScrollSensitivity(std::numeric_limits<double>::quiet_NaN());
    QCOMPARE(changed.count(), 4);
    // The hub's own settings notify as well.
    model.setVolumeLevel(VolumeLevel::high);
    model.setFeedbackLed(FeedbackLed::off);
    // Volume and LED changes add one signal each, reaching six.
    QCOMPARE(changed.count(), 6);
}

// Changes every kind of setting first, then checks that one reset emits changed once, restores
// defaults and leaves the hub-reported info alone.
void TestVantorConnectModel::resetToDefaults()
{
    VantorConnectModel model;
    DeviceInfo info;
    info.name = QStringLiteral("Hub");
    info.serialNumber = 42;
    // A single status 3 marks bt1 connected, which must survive the reset.
    info.bluetoothStatuses = QList<int>{3};
    model.applyDeviceInfo(info);
    model.setVolumeLevel(VolumeLevel::high);
    model.setFeedbackLed(FeedbackLed::off);
    model.setMouseSensitivity(2);
    model.setOperatingSystem(OperatingSystem::linux);
    model.addAction("bt2", action("Left Click", "Tracer A", "Single"));
    test::editOutput(model, "system", [](OutputDeviceConfig &o) { o.deadzones.xAxis = 0.6; });
    TracerConfig tracer = model.tracers().at(1);
    tracer.gestureSpeed = 900;
    // setTracer takes a position; 1 is Tracer B in the fixed tracer order.
    model.setTracer(1, tracer);
    QSignalSpy changed(&model, &VantorConnectModel::changed);

    model.resetToDefaults();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.volumeLevel(), std::optional<VolumeLevel>(VolumeLevel::medium));
    QCOMPARE(model.feedbackLed(), std::optional<FeedbackLed>(FeedbackLed::on));
    // These match the values the setter test found to emit nothing on a new model.
    QCOMPARE(model.mouseSensitivity(), 8.0);
    QCOMPARE(model.scrollSensitivity(), 3.0);
    QCOMPARE(model.operatingSystem(), OperatingSystem(OperatingSystem::windows));
    QStringList tracers;
    // Reset tracer defaults differ from those at creation: every tracer turns off, sits on head,
    // and gestureSpeed becomes 250 instead of the 500 Tracer A starts with.
    for (const TracerConfig &t : model.tracers()) {
        tracers << t.name;
        QCOMPARE(t.mode, TracerMode(TracerMode::off));
        QCOMPARE(t.location, TracerLocation(TracerLocation::head));
        QCOMPARE(t.sensitivity, SensitivityLevel(SensitivityLevel::mediumHigh));
        QCOMPARE(t.gestureSpeed, 250.0);
        QCOMPARE(t.gestureProcessing, GestureProcessing(GestureProcessing::simple));
        QCOMPARE(t.rangeOfMotion, RangeOfMotion{});
    }
    QCOMPARE(tracers, QStringList({"Tracer A", "Tracer B", "Tracer C", "Controller"}));
    // Every output, system included, loses its actions and deadzones and gets invertScroll on and
    // durations 75, 150 and 75, not the 100, 200 and 100 an unknown key reports.
    for (const QString &key : model.outputDeviceKeys()) {
        const OutputDeviceConfig *output = model.getDeviceActions(key);
        QVERIFY(output->actions.isEmpty());
        QVERIFY(output->invertScroll);
        QCOMPARE(output->deadzones, OutputDeviceDeadzones{});
        QCOMPARE(output->singleClickDuration, 75.0);
        QCOMPARE(output->doubleClickDuration, 150.0);
        QCOMPARE(output->keypressDuration, 75.0);
    }
    for (const QString &key : VantorConnectModel::bluetoothDeviceKeys)
        QCOMPARE(model.keyboardCodes().value(key), (VantorConnectModel::KeyboardCodes{4, 5, 6, 7, 8, 9}));
    // What the hub told about itself stays.
    QCOMPARE(model.deviceNameText(), QStringLiteral("Hub"));
    QCOMPARE(model.serialNumber(), qint64(42));
    QCOMPARE(model.getDeviceActions("bt1")->status, ConnectionStatus::connected);
}

// With fallback "Bluetooth Device 1", the rows show decoding stops at the first NUL, drops control
// characters such as tab, newline and DEL, falls back when nothing printable remains or the text
// starts with NUL, replaces malformed UTF-8 with U+FFFD, and returns text that is not Base64
// unchanged.
void TestVantorConnectModel::decodeBase64DeviceName_data()
{
    QTest::addColumn<QString>("encoded");
    QTest::addColumn<QString>("name");

    // Encodes raw bytes so rows state inputs as readable text; QByteArray with an explicit length
    // of 7 keeps the embedded NUL a C string would cut off.
    const auto b64 = [](const QByteArray &bytes) { return QString::fromLatin1(bytes.toBase64()); };
    QTest::newRow("empty") << "" << "Bluetooth Device 1";
    QTest::newRow("plain") << b64("Laptop") << "Laptop";
    QTest::newRow("cut at NUL") << b64(QByteArray("Lap\0top", 7)) << "Lap";
    QTest::newRow("control characters removed") << b64("\tLap\x7ftop\n") << "Laptop";
    QTest::newRow("only control characters") << b64("\x01\x02\x1f") << "Bluetooth Device 1";
    QTest::newRow("leading NUL") << b64(QByteArray("\0Laptop", 7)) << "Bluetooth Device 1";
    QTest::newRow("malformed UTF-8 replaced") << b64("Caf\xc3") << QStringLiteral("Caf\uFFFD");
    QTest::newRow("not Base64") << "Laptop!" << "Laptop!";
}

void TestVantorConnectModel::decodeBase64DeviceName()
{
    QFETCH(QString, encoded);
    QFETCH(QString, name);
    QCOMPARE(VantorConnectModel::decodeBase64DeviceName(encoded, QStringLiteral("Bluetooth Device 1")), name);
}

// Defaults give left -0.5, down 0.5 and xAxis 0.2; with one xCenter element and an empty yCenter,
// left reads that element and each missing bound reads 0.0 instead of failing.
void TestVantorConnectModel::deadzoneGetters()
{
    const OutputDeviceDeadzones defaults;
    QCOMPARE(defaults.leftDeadzone(), -0.5);
    QCOMPARE(defaults.downDeadzone(), 0.5);
    QCOMPARE(defaults.xAxis, 0.2);
    const OutputDeviceDeadzones oneElement{.xCenter = {-0.3}, .yCenter = {}};
    QCOMPARE(oneElement.leftDeadzone(), -0.3);
    QCOMPARE(oneElement.rightDeadzone(), 0.0);
    QCOMPARE(oneElement.upDeadzone(), 0.0);
    QCOMPARE(oneElement.downDeadzone(), 0.0);
}

// Raw-value and display-name lookups fall back to a default on unknown input, such as TracerMode 9
// giving off, GestureProcessing 5 multi, "Elbow" head, "Max" medium and counter 100 immediate,
// while fromIndex and the state lookups return nullopt.
void TestVantorConnectModel::enumerationLookups()
{
    QCOMPARE(OperatingSystem::fromDeviceValue(4), OperatingSystem::android);
    QCOMPARE(OperatingSystem::fromDeviceValue(5), OperatingSystem::windows);
    QCOMPARE(VolumeLevel::fromRawValue(0), VolumeLevel::mute);
    QCOMPARE(VolumeLevel::fromRawValue(4), VolumeLevel::medium);
    QCOMPARE(TracerMode::fromRawValue(2), TracerMode::proportionalAndGesture);
    QCOMPARE(TracerMode::fromRawValue(9), TracerMode::off);
    QCOMPARE(GestureProcessing::fromRawValue(0), GestureProcessing::multi);
    QCOMPARE(GestureProcessing::fromRawValue(1), GestureProcessing::simple);
    QCOMPARE(GestureProcessing::fromRawValue(5), GestureProcessing::multi);
    QCOMPARE(GestureProcessing(GestureProcessing::pressHold).rawValue(), 2);
    QCOMPARE(TracerLocation::fromDisplayName("Mounted"), TracerLocation::mounted);
    QCOMPARE(TracerLocation::fromDisplayName("Elbow"), TracerLocation::head);
    // Index 10 is the last location that resolves; 11 is out of range.
    QCOMPARE(TracerLocation::fromIndex(10), std::optional<TracerLocation>(TracerLocation::other));
    QCOMPARE(TracerLocation::fromIndex(11), std::nullopt);
    QCOMPARE(SensitivityLevel::fromDisplayName("Medium High"), SensitivityLevel::mediumHigh);
    QCOMPARE(SensitivityLevel::fromDisplayName("Max"), SensitivityLevel::medium);
    QCOMPARE(VConnectCounterValue::fromRawValue(120), VConnectCounterValue::sec3);
    QCOMPARE(VConnectCounterValue::fromRawValue(100), VConnectCounterValue::immediate);
    QCOMPARE(VConnectCounterValue(VConnectCounterValue::sec2).displayName(), QStringLiteral("2 Seconds"));
    // State 11 resolves to pwcAsleep and 12 gives nullopt; processing state 3 resolves and -1 does
    // not.
    QCOMPARE(VConnectOutputDeviceState::fromRawValue(11), std::optional<VConnectOutputDeviceState>(VConnectOutputDeviceState::pwcAsleep));
    QCOMPARE(VConnectOutputDeviceState::fromRawValue(12), std::nullopt);
    QCOMPARE(VConnectProcessingState::fromRawValue(3), std::optional<VConnectProcessingState>(VConnectProcessingState::deviceControl));
    QCOMPARE(VConnectProcessingState::fromRawValue(-1), std::nullopt);
}

VANTOR_TEST_GUILESS_MAIN(TestVantorConnectModel)
#include "tst_vantor_connect_model.moc"
